#include "htmlengine/select_controls.h"

#include <algorithm>

#include "htmlengine/border_drawing.h"
#include "htmlengine/html_text.h"
#include "htmlengine/int_math.h"
#include "htmlengine/style_props.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

constexpr uint32_t kBlack = 0;

// The value of the name=value line named name (any case); empty when none.
std::string LineValue(const std::vector<std::string>& lines, std::string_view name) {
  for (const std::string& line : lines) {
    std::size_t eq = line.find('=');
    if (eq != std::string::npos && SameTextAscii(std::string_view(line).substr(0, eq), name))
      return line.substr(eq + 1);
  }
  return {};
}

// Prints rows of text from the top of a box, clipped inside it.
void PrintLines(IEngineCanvas& canvas, IRealisedFont& font, uint32_t color, const std::vector<std::u16string>& lines,
                int32_t lineHeight, int32_t x, int32_t y, int32_t x2, int32_t y2, int32_t margin) {
  TRect clip{Sat(int64_t{x} + margin), Sat(int64_t{y} + margin), Sat(int64_t{x2} - 2 * margin),
             Sat(int64_t{y2} - 2 * margin)};
  int64_t ty = int64_t{y} + margin;
  for (const std::u16string& line : lines) {
    canvas.TextOut(clip.Left, Sat(ty), clip, font, color, line);
    ty += lineHeight;
  }
}

// A printed list box or memo: a framed box (sunken) or a flat one.
int32_t PrintBox(IEngineCanvas& canvas, bool framed, int32_t x, int32_t y, int32_t x2, int32_t y2, uint32_t color) {
  if (framed) {
    HTMLUn2::FormControlRect(canvas, x, y, x2, y2, false, true, false, color);
    return 4;
  }
  HTMLUn2::FillRectColor(canvas, x, y, x2, y2, color);
  return 2;
}

}  // namespace

std::string ThtOptionStringList::Value(int i) const {
  return i >= 0 && i < Count() ? items_[static_cast<std::size_t>(i)].option->Value : std::string();
}

bool ThtOptionStringList::Selected(int i) const {
  return i >= 0 && i < Count() && items_[static_cast<std::size_t>(i)].option->Selected;
}

// ---- list box

TListBoxFormControlObj::TListBoxFormControlObj(TFormDocument* document, TProperties& properties,
                                               const TAttributeList& attributes, int32_t position, bool combo)
    : TFormControlObj(document, attributes, position) {
  CodePage = properties.CodePage;
  font_ = properties.GetFont();
  Multiple = attributes.Find(MultipleSy) != nullptr;
  if (const TAttribute* size = attributes.Find(SizeSy)) LBSize = size->Value;
}

TListBoxFormControlObj::TListBoxFormControlObj(TFormDocument* document, TProperties& properties,
                                               const TAttributeList& attributes, int32_t position)
    : TListBoxFormControlObj(document, properties, attributes, position, false) {
  IControlFactory* factory = document->ControlFactory();
  if (!factory) return;
  auto list = factory->CreateListBox(Multiple);
  list_ = list.get();
  AdoptWindow(std::move(list));
  list_->SetFramed(properties.BorderStyleNotBlank() == 0);
}

void TListBoxFormControlObj::AddOption(const std::u16string& text, bool selected, int32_t codePage,
                                       const std::vector<std::string>* attributeLines) {
  std::string narrow = HTMLUn2::WideToMultibyte(codePage, text);
  if (narrow.empty()) narrow = " ";
  auto option = std::make_unique<TOptionObj>();
  if (attributeLines) option->Attributes = *attributeLines;
  option->Value = LineValue(option->Attributes, "Value");
  if (option->Value.empty()) option->Value = narrow;
  option->Selected = selected;
  if (font_) {
    std::unique_ptr<ITextCanvas> screen = EngineFonts().ScreenCanvas();
    std::u16string shown = HTMLUn2::MultibyteToWide(codePage, narrow);
    LongestOption = std::max(LongestOption, TextWidth(*screen, shown));
  }
  TheOptions.Add(std::move(narrow), std::move(option));
}

void TListBoxFormControlObj::FillItems() {
  std::vector<std::u16string> items;
  items.reserve(static_cast<std::size_t>(TheOptions.Count()));
  for (int i = 0; i < TheOptions.Count(); ++i) items.push_back(Wide(TheOptions.Strings(i)));
  list_->SetItems(items);
}

void TListBoxFormControlObj::ResetToValue() {
  if (!list_) return;
  FillItems();
  int32_t index = -1;
  for (int i = 0; i < TheOptions.Count(); ++i) {
    if (Multiple) list_->SetSelected(i, TheOptions.Selected(i));
    if (TheOptions.Selected(i)) index = i;
  }
  if (!Multiple || index < 0) list_->SetItemIndex(index >= 0 ? index : 0);
  list_->SetTopIndex(0);
}

bool TListBoxFormControlObj::GetSubmission(int index, std::string& s) {
  if (!list_ || index < 0 || index >= list_->ItemCount()) return false;
  bool chosen = Multiple ? list_->Selected(index) : list_->ItemIndex() == index;
  s = chosen ? Name + "=" + TheOptions.Value(index) : std::string();
  return true;
}

void TListBoxFormControlObj::SetData(int index, const std::string& value) {
  if (!list_) return;
  if (index == 0) list_->SetItemIndex(0);
  for (int i = 0; i < TheOptions.Count(); ++i) {
    if (index == 0 && Multiple) list_->SetSelected(i, false);
    if (!SameTextAscii(TheOptions.Value(i), value)) continue;
    if (Multiple) list_->SetSelected(i, true);
    else list_->SetItemIndex(i);
  }
  list_->SetTopIndex(0);
}

void TListBoxFormControlObj::SaveContents() {
  if (!list_) return;
  SaveItems = list_->ItemCount();
  int32_t index = Multiple ? -1 : list_->ItemIndex();
  for (int i = 0; i < static_cast<int>(SaveSelected.size()); ++i)
    SaveSelected[static_cast<std::size_t>(i)] = i < SaveItems && (Multiple ? list_->Selected(i) : i == index);
}

void TListBoxFormControlObj::NotifyChange() {
  if (!list_) return;
  bool changed = list_->ItemCount() != SaveItems;
  int32_t index = Multiple ? -1 : list_->ItemIndex();
  for (int i = 0; !changed && i < static_cast<int>(SaveSelected.size()) && i < SaveItems; ++i)
    changed = SaveSelected[static_cast<std::size_t>(i)] != (Multiple ? list_->Selected(i) : i == index);
  if (changed) FireChange();
}

void TListBoxFormControlObj::ProcessProperties(TProperties& properties) {
  TFormControlObj::ProcessProperties(properties);
  ApplyColor();
}

void TListBoxFormControlObj::SetHeightWidth(ITextCanvas& canvas) {
  if (!list_) return;
  Rows = LBSize >= 1 ? std::min(LBSize, kMaxControlSide) : std::clamp(TheOptions.Count(), 1, 8);
  list_->SetClientHeight(FHeight >= 10 ? Side(FHeight) : Side(int64_t{Rows} * TextHeight()));
  int32_t height = list_->Height();
  if (PercentWidth) list_->SetBounds(kParkedX, list_->Top(), 10, height);
  else if (FWidth >= 10) list_->SetBounds(list_->Left(), list_->Top(), Side(FWidth), height);
  else
    list_->SetBounds(list_->Left(), list_->Top(),
                     Side(int64_t{document_->ControlFactory()->ScrollBarWidth()} + LongestOption + 10), height);
}

void TListBoxFormControlObj::Draw(IEngineCanvas& canvas, int32_t x, int32_t y) {
  if (!list_) return;
  int32_t x2 = Sat(int64_t{x} + list_->Width()), y2 = Sat(int64_t{y} + list_->Height());
  int32_t margin = PrintBox(canvas, list_->Framed(), x, y, x2, y2, BoxColor());
  std::vector<std::u16string> lines;
  for (int i = std::max(0, list_->TopIndex()); i < TheOptions.Count() && static_cast<int>(lines.size()) < Rows; ++i)
    lines.push_back(Wide(TheOptions.Strings(i)));
  IRealisedFont& font = font_->Realised();
  uint32_t color = MonochromePrint(canvas) ? kBlack : HTMLUn2::ResolveColor(font_->Color);
  PrintLines(canvas, font, color, lines, font.Metrics().Height, x, y, x2, y2, margin);
}

// ---- combo box

TComboFormControlObj::TComboFormControlObj(TFormDocument* document, TProperties& properties,
                                           const TAttributeList& attributes, int32_t position)
    : TListBoxFormControlObj(document, properties, attributes, position, true) {
  Multiple = false;
  IControlFactory* factory = document->ControlFactory();
  if (!factory) return;
  auto combo = factory->CreateComboBox();
  list_ = combo.get();
  AdoptWindow(std::move(combo));
}

void TComboFormControlObj::ResetToValue() {
  if (!list_) return;
  FillItems();
  int32_t index = 0;
  for (int i = 0; i < TheOptions.Count(); ++i)
    if (TheOptions.Selected(i)) index = i;
  list_->SetItemIndex(TheOptions.Count() > 0 ? index : -1);
}

bool TComboFormControlObj::GetSubmission(int index, std::string& s) {
  if (!list_ || index != 0) return false;
  int32_t i = list_->ItemIndex();
  s = i >= 0 ? Name + "=" + TheOptions.Value(i) : std::string();
  return true;
}

void TComboFormControlObj::SetData(int index, const std::string& value) {
  if (!list_) return;
  for (int i = 0; i < TheOptions.Count(); ++i)
    if (SameTextAscii(TheOptions.Value(i), value)) list_->SetItemIndex(i);
}

void TComboFormControlObj::SaveContents() {
  if (list_) SaveItemIndex = list_->ItemIndex();
}

void TComboFormControlObj::NotifyChange() {
  if (list_ && list_->ItemIndex() != SaveItemIndex) FireChange();
}

void TComboFormControlObj::SetHeightWidth(ITextCanvas& canvas) {
  if (!list_) return;
  int32_t height = FHeight > 9 ? Side(FHeight) : list_->Height();
  if (PercentWidth) list_->SetBounds(kParkedX, list_->Top(), 10, height);
  else if (FWidth >= 10) list_->SetBounds(list_->Left(), list_->Top(), Side(FWidth), height);
  else {
    list_->SetBounds(list_->Left(), list_->Top(), list_->Width(), height);
    list_->SetClientWidth(Side(int64_t{document_->ControlFactory()->ScrollBarWidth()} + LongestOption + 10));
  }
}

void TComboFormControlObj::Draw(IEngineCanvas& canvas, int32_t x, int32_t y) {
  if (!list_) return;
  int32_t x2 = Sat(int64_t{x} + list_->Width()), y2 = Sat(int64_t{y} + list_->Height());
  HTMLUn2::FormControlRect(canvas, x, y, x2, y2, false, true, false, BoxColor());
  int32_t i = list_->ItemIndex();
  if (i < 0 || i >= TheOptions.Count()) return;
  uint32_t color = MonochromePrint(canvas) ? kBlack : HTMLUn2::ResolveColor(font_->Color);
  canvas.TextOut(x + 4, y + 4, {x + 4, y + 4, x2 - 8, y2 - 3}, font_->Realised(), color, Wide(TheOptions.Strings(i)));
}

// ---- text area

TTextAreaFormControlObj::TTextAreaFormControlObj(TFormDocument* document, TProperties& properties,
                                                 const TAttributeList& attributes, int32_t position)
    : TFormControlObj(document, attributes, position) {
  CodePage = properties.CodePage;
  font_ = properties.GetFont();
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    if (a.Which == RowsSy && a.Value >= 1) Rows = std::min(a.Value, kMaxControlSide);
    if (a.Which == ColsSy && a.Value >= 1) Cols = std::min(a.Value, kMaxControlSide);
    if (a.Which == WrapSy) {
      if (SameTextAscii(a.Name, "off")) Wrap = wrOff;
      else if (SameTextAscii(a.Name, "hard")) Wrap = wrHard;
    }
  }
  IControlFactory* factory = document->ControlFactory();
  if (!factory) return;
  TMemoStyle style;
  style.WordWrap = Wrap != wrOff;
  style.HorizontalBar = Wrap == wrOff;
  style.ReadOnly = ReadOnly;
  auto memo = factory->CreateMemo(style);
  memo_ = memo.get();
  AdoptWindow(std::move(memo));
  memo_->SetFramed(properties.BorderStyleNotBlank() == 0);
  TControlEvents e = BaseEvents();
  e.OnKeyPress = [this](char16_t& key) { MyForm->ControlKeyPress(*this, key); };
  memo_->SetEvents(std::move(e));
}

void TTextAreaFormControlObj::ResetToValue() {
  if (!memo_) return;
  memo_->SetText(TheText);
  memo_->SetSelection(0, 0);
}

bool TTextAreaFormControlObj::GetSubmission(int index, std::string& s) {
  if (!memo_ || index != 0) return false;
  std::u16string text;
  if (Wrap == wrHard) {
    std::vector<std::u16string> lines = memo_->VisualLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text += u"\r\n";
      text += lines[i];
    }
  } else {
    text = memo_->Text();
  }
  s = Name + "=" + Narrow(text);
  return true;
}

void TTextAreaFormControlObj::SetData(int index, const std::string& value) {
  if (memo_) memo_->SetText(Wide(value));
}

void TTextAreaFormControlObj::SaveContents() {
  if (memo_) EnterContents = memo_->Text();
}

void TTextAreaFormControlObj::NotifyChange() {
  if (memo_ && memo_->Text() != EnterContents) FireChange();
}

void TTextAreaFormControlObj::ProcessProperties(TProperties& properties) {
  TFormControlObj::ProcessProperties(properties);
  ApplyColor();
}

void TTextAreaFormControlObj::SetHeightWidth(ITextCanvas& canvas) {
  if (!memo_) return;
  if (FHeight >= 10) memo_->SetBounds(memo_->Left(), memo_->Top(), memo_->Width(), Side(FHeight));
  else memo_->SetClientHeight(Side(int64_t{TextHeight()} * Rows + 5));
  if (PercentWidth) memo_->SetBounds(kParkedX, memo_->Top(), 50, memo_->Height());
  else if (FWidth >= 10) memo_->SetBounds(memo_->Left(), memo_->Top(), Side(FWidth), memo_->Height());
  else memo_->SetClientWidth(Side(int64_t{TextWidth(canvas, u"s")} * Cols + 5));
}

void TTextAreaFormControlObj::Draw(IEngineCanvas& canvas, int32_t x, int32_t y) {
  if (!memo_) return;
  int32_t x2 = Sat(int64_t{x} + memo_->Width()), y2 = Sat(int64_t{y} + memo_->Height());
  int32_t margin = PrintBox(canvas, memo_->Framed(), x, y, x2, y2, BoxColor());
  std::vector<std::u16string> lines = memo_->VisualLines();
  if (static_cast<int32_t>(lines.size()) > Rows) lines.resize(static_cast<std::size_t>(Rows));
  IRealisedFont& font = font_->Realised();
  uint32_t color = MonochromePrint(canvas) ? kBlack : HTMLUn2::ResolveColor(font_->Color);
  PrintLines(canvas, font, color, lines, font.Metrics().Height, x, y, x2, y2, margin);
}

}  // namespace htmlengine
