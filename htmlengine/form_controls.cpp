/*
 * Builds the controls of HTML forms, lays them out, paints them on a canvas and gathers what they
 * submit. A control's constructor reads its attributes, joins the document's current form and asks
 * the control factory for a window; InsertControl then hands the object to the form and registers
 * it with the document. Style properties come next, then SetHeightWidth, and Draw relies on sizes
 * found there. Window events come back through the control to its form, which handles submitting,
 * resetting and radio groups. The window holds the live state while the object keeps the initial
 * one for a reset, so without a factory many methods do nothing.
 */
#include "htmlengine/form_controls.h"

#include <algorithm>
#include <charconv>

#include "htmlengine/border_drawing.h"
#include "htmlengine/html_text.h"
#include "htmlengine/int_math.h"
#include "htmlengine/style_props.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

// Colours carrying kSystemColorBit are indexes, not RGB values, and have to go through
// ResolveColor before they reach a canvas. The plain ones below can be passed directly.
constexpr uint32_t kWindowColor = kSystemColorBit | 5;
constexpr uint32_t kBtnFaceColor = kSystemColorBit | 15;
constexpr uint32_t kBtnShadowColor = kSystemColorBit | 16;
constexpr uint32_t kBlack = 0, kWhite = 0xFFFFFF, kSilver = 0xC0C0C0;

// Lengths are converted against a base of 100, so "50%" and "50" both give 50. Only the original
// text tells a percentage from a pixel count.
bool IsPercentText(const TStyleValue& v) { return v.IsText() && Trim(v.AsText()).find('%') != std::string::npos; }

// The whole text as a decimal number.
bool WholeNumber(std::string_view text, int64_t& n) {
  // Fails on empty text, on trailing characters ("12px" stops at the p) and on numbers too large
  // for 64 bits. Negative numbers pass, so callers check the range themselves.
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  return error == std::errc() && end == text.data() + text.size();
}

std::string Pair(const std::string& name, const std::string& value) { return name + "=" + value; }

}  // namespace

// ---- ThtmlForm

ThtmlForm& ThtmlForm::Create(TFormDocument& document, const TAttributeList* attributes) {
  auto form = std::unique_ptr<ThtmlForm>(new ThtmlForm(document));
  if (attributes) {
    for (int i = 0; i < attributes->Count(); ++i) {
      const TAttribute& a = (*attributes)[i];
      switch (a.Which) {
        // Keeps at most four characters, enough for "post" and "get"; the case stays as written.
        case MethodSy: form->Method = a.Name.substr(0, 4); break;
        case ActionSy: form->Action = a.Name; break;
        case TargetSy: form->Target = a.Name; break;
        case EncTypeSy: form->EncType = a.Name; break;
        default: break;
      }
    }
  }
  // Taken before the move, which leaves the local pointer null. The form lives on the heap, so the
  // reference stays valid when the document's list grows.
  ThtmlForm& result = *form;
  document.Forms().push_back(std::move(form));
  return result;
}

// The form becomes the owner, while the document's control list, tab order and ID list receive
// plain pointers that must not outlive it. The reference is taken first because the move empties
// the parameter.
void ThtmlForm::InsertControl(std::unique_ptr<TFormControlObj> control) {
  TFormControlObj& c = *control;
  ControlList.push_back(std::move(control));
  // The group key is lower-cased to agree with SameGroup, which compares names without regard to
  // case. "Size" and "size" therefore form one group.
  if (auto* radio = dynamic_cast<TRadioButtonFormControlObj*>(&c))
    radio->EnterGroup(radioGroups_[LowerCase(radio->Name)]);
  if (!c.IsHidden()) ++NonHiddenCount;
  TFormDocument& doc = *Document;
  doc.FormControlList().push_back(&c);
  // A tab index of 0 or below adds no entry to the tab-order list.
  if (c.tabIndex_ >= 1) doc.TabOrderList().Add(c.tabIndex_, &c);
  if (!c.ID.empty())
    if (TIDNameList* ids = doc.IDNameList()) ids->AddObject(c.ID, &c);
}

void ThtmlForm::ResetControls() {
  for (auto& c : ControlList) c->ResetToValue();
}

// Asks each control for entry 0, 1 and so on until it returns false, since one control can yield
// several pairs. Disabled controls and empty strings are kept here, unlike in SubmitForm. Reading
// an image input's pairs uses up its click.
std::vector<std::string> ThtmlForm::GetFormSubmission() {
  std::vector<std::string> list;
  std::string s;
  for (auto& c : ControlList)
    for (int i = 0; c->GetSubmission(i, s); ++i) list.push_back(s);
  return list;
}

// Hands the collected pairs to the submit handler. The extra pair, if given, names the button that
// was pressed and comes last. With no handler it returns before asking any control, so a pending
// image click is not used up.
void ThtmlForm::SubmitForm(const std::optional<std::string>& extra) {
  auto& handler = Document->FormEvents().OnFormSubmit;
  if (!handler) return;
  std::vector<std::string> results;
  std::string s;
  for (auto& c : ControlList) {
    if (c->Disabled) continue;
    for (int i = 0; c->GetSubmission(i, s); ++i)
      if (!s.empty()) results.push_back(s);
  }
  if (extra) results.push_back(*extra);
  handler(Action, Target, EncType, Method, results);
}

// Unchecks the other radios of the clicked one's group and gives each a chance to report its
// change, before the click itself is reported.
void ThtmlForm::DoRadios(TRadioButtonFormControlObj& radio) {
  for (auto& c : ControlList) {
    auto* other = dynamic_cast<TRadioButtonFormControlObj*>(c.get());
    if (!other || other == &radio || !other->SameGroup(radio)) continue;
    other->Radio()->SetChecked(false);
    other->Radio()->SetTabStop(false);
    other->NotifyChange();
  }
  // The qualified call matters: the radio's own FormControlClick leads back here, so a virtual
  // call would recurse without end.
  radio.TFormControlObj::FormControlClick();
}

void ThtmlForm::ControlKeyPress(TFormControlObj& sender, char16_t& key) {
  // Enter in an edit submits the form without a button's pair. Zeroing the key marks it as used.
  if (key != 13 || !dynamic_cast<TEditFormControlObj*>(&sender)) return;
  key = 0;
  SubmitForm(std::nullopt);
}

// Arrow keys move the focus inside a radio group; other keys, and keys from controls that are not
// radios, go on to the viewer. Codes 37 to 40 are left, up, right and down.
void ThtmlForm::ControlKeyDown(TFormControlObj& sender, uint16_t& key, uint32_t shift) {
  auto* radio = dynamic_cast<TRadioButtonFormControlObj*>(&sender);
  if (!radio || key < 37 || key > 40) {
    Document->ViewerKeyDown(key, shift);
    return;
  }
  bool forward = key == 39 || key == 40;  // right, down
  std::vector<TRadioButtonFormControlObj*> group;
  int at = -1;
  for (auto& c : ControlList)
    if (auto* r = dynamic_cast<TRadioButtonFormControlObj*>(c.get()); r && r->SameGroup(*radio)) {
      if (r == radio) at = static_cast<int>(group.size());
      group.push_back(r);
    }
  // The group is in form order and does not wrap. With three radios and the focus on index 2,
  // right gives 3 and nothing moves; the key is used up all the same.
  int next = forward ? at + 1 : at - 1;
  if (at >= 0 && next >= 0 && next < static_cast<int>(group.size()))
    if (IControlWindow* w = group[static_cast<std::size_t>(next)]->GetControl()) w->SetFocus();
  key = 0;
}

void ThtmlForm::SetSizes(ITextCanvas& canvas) {
  for (auto& c : ControlList) c->SetHeightWidth(canvas);
}

// ---- TFormControlObj

TFormControlObj::TFormControlObj(TFormDocument* document, const TAttributeList& attributes, int32_t position)
    : Pos(position), document_(document) {
  // The current form is held by reference, so a control outside any form creates an unnamed one
  // that also becomes current. Later controls then join it until the current form is changed.
  ThtmlForm*& current = document->CurrentForm();
  if (!current) current = &ThtmlForm::Create(*document, nullptr);
  MyForm = current;
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    switch (a.Which) {
      case TitleSy: Title = a.Name; break;
      case NameSy: Name = a.Name; break;
      case ValueSy: Value = a.Name; break;
      case OnClickSy: OnClickText = a.Name; break;
      case IDSy: ID = a.Name; break;
      case OnFocusSy: OnFocusText = a.Name; break;
      case OnBlurSy: OnBlurText = a.Name; break;
      case OnChangeSy: OnChangeText = a.Name; break;
      case TabIndexSy: tabIndex_ = a.Value; break;
      // The attribute's presence disables the control, whatever its text, except for "no" or "0".
      // Read-only has no such exceptions.
      case DisabledSy: Disabled = !SameTextAscii(a.Name, "no") && a.Name != "0"; break;
      case ReadonlySy: ReadOnly = true; break;
      default: break;
    }
  }
  AttributeLines = attributes.CreateStringList();
}

TFormControlObj::~TFormControlObj() = default;

// Takes 64 bits so that callers can add and multiply sizes without overflow before the result is
// limited to 0 through kMaxControlSide.
int32_t TFormControlObj::Side(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, kMaxControlSide)); }

// Names and values are kept as bytes in CodePage and window text as UTF-16. The derived
// constructors therefore set CodePage before they convert anything.
std::u16string TFormControlObj::Wide(const std::string& s) const { return HTMLUn2::MultibyteToWide(CodePage, s); }

std::string TFormControlObj::Narrow(const std::u16string& s) const { return HTMLUn2::WideToMultibyte(CodePage, s); }

int32_t TFormControlObj::TextHeight() const { return font_ ? font_->Realised().Metrics().Height : 0; }

// Selects the control's font into the canvas and leaves it selected. Without a font the width is
// 0.
int32_t TFormControlObj::TextWidth(ITextCanvas& canvas, const std::u16string& text) const {
  if (!font_) return 0;
  canvas.SelectFont(font_->Realised(), font_->Color, font_->charExtra);
  return canvas.Extent(text.data(), static_cast<int>(text.size()));
}

uint32_t TFormControlObj::BoxColor() const {
  return HTMLUn2::ResolveColor(BkColor != kNoColor ? BkColor : kWindowColor);
}

bool TFormControlObj::MonochromePrint(IEngineCanvas& canvas) const {
  return canvas.Monochrome() && document_->PrintMonochromeBlack();
}

void TFormControlObj::ApplyColor() {
  if (window_ && BkColor != kNoColor) window_->SetColor(HTMLUn2::ResolveColor(BkColor));
}

// The handlers capture this object, which owns the window that holds them. A derived constructor
// that needs a key handler starts from a fresh copy of this set, because its later SetEvents call
// takes the place of the one made in AdoptWindow.
TControlEvents TFormControlObj::BaseEvents() {
  TControlEvents e;
  e.OnEnter = [this] { FormControlEnter(); };
  e.OnExit = [this] { FormControlExit(); };
  e.OnClick = [this] { FormControlClick(); };
  e.OnMouseMove = [this](uint32_t shift, int32_t x, int32_t y) { FormControlMouseMove(shift, x, y); };
  return e;
}

// Takes ownership and parks the window at kParkedX until it is placed. The font is applied only if
// font_ is already set, so constructors fetch it before calling this.
void TFormControlObj::AdoptWindow(std::unique_ptr<IControlWindow> window) {
  window_ = std::move(window);
  if (!window_) return;
  window_->SetBounds(kParkedX, window_->Top(), window_->Width(), window_->Height());
  if (font_) window_->SetFont(*font_);
  window_->SetEnabled(!Disabled);
  window_->SetEvents(BaseEvents());
}

bool TFormControlObj::TakeTabOrder(int order) {
  if (!window_) return false;
  return window_->TakeTabOrder(order);
}

// Turns the style's box values into outer spaces, border widths and a wanted size. Values that are
// unset or auto leave the present setting alone, so defaults from the constructor survive.
void TFormControlObj::ProcessProperties(TProperties& p) {
  TBoxArray box = p.GetBoxArray();
  TMarginArray m{};
  StyleUn::ConvertObjectMargins(box, 100, 100, p.EmSize, p.ExSize, m);
  auto at = [&](int index) { return m[static_cast<std::size_t>(index - kBoxFirst)]; };
  auto given = [&](int index) { return at(index) != IntNull && at(index) != Auto; };
  if (given(MarginLeft)) HSpaceL = at(MarginLeft);
  if (given(MarginRight)) HSpaceR = at(MarginRight);
  if (given(MarginTop)) VSpaceT = at(MarginTop);
  if (given(MarginBottom)) VSpaceB = at(MarginBottom);
  // Border widths are added to the spaces around the control: a left margin of 5 with a border of
  // 2 makes HSpaceL 7. This has to follow the margins, which overwrite the spaces.
  if (p.BorderStyleNotBlank() != 0) {
    if (given(BorderLeftWidth)) HSpaceL = Sat(int64_t{HSpaceL} + at(BorderLeftWidth));
    if (given(BorderRightWidth)) HSpaceR = Sat(int64_t{HSpaceR} + at(BorderRightWidth));
    BordT = given(BorderTopWidth) ? at(BorderTopWidth) : 0;
    BordB = given(BorderBottomWidth) ? at(BorderBottomWidth) : 0;
    VSpaceT = Sat(int64_t{VSpaceT} + BordT);
    VSpaceB = Sat(int64_t{VSpaceB} + BordB);
  }
  if (given(Width) && at(Width) > 0) {
    FWidth = at(Width);
    // For a percentage FWidth holds the percent figure, not pixels: "50%" stores 50 with
    // PercentWidth set. Above 100 it is dropped and the control is sized as if no width were
    // given.
    PercentWidth = IsPercentText(box[static_cast<std::size_t>(Width - kBoxFirst)]);
    if (PercentWidth && FWidth > 100) {
      PercentWidth = false;
      FWidth = 0;
    }
  }
  // The style height is taken to include the borders, so 30 with borders of 2 above and below
  // leaves 26 for the window. This needs BordT and BordB from the step above.
  if (given(Height) && at(Height) > 0) FHeight = Sat(int64_t{at(Height)} - BordT - BordB);
  int align = 0;
  // Without a vertical-align the constructor's choice stays, such as the baseline of a check box.
  if (p.GetVertAlign(align)) FormAlign = static_cast<uint8_t>(align);
  BkColor = p.GetBackgroundColor();
}

void TFormControlObj::FormControlEnter() {
  // A document copy does not react to focus.
  if (document_->IsCopy()) return;
  Active = true;
  document_->RepaintPanel();
  document_->ControlEnter(*this);
  auto& focus = document_->FormEvents().OnObjectFocus;
  if (focus && !OnFocusText.empty()) focus(*this, OnFocusText);
  // Saved after the focus handler has run, so text that the handler sets is part of the starting
  // state and does not count as a change on exit.
  if (!OnChangeText.empty()) SaveContents();
}

void TFormControlObj::FormControlExit() {
  Active = false;
  // The change is reported before the blur. It is tested only when the element has change text,
  // matching the condition under which FormControlEnter saved the contents.
  if (!OnChangeText.empty()) NotifyChange();
  auto& blur = document_->FormEvents().OnObjectBlur;
  if (blur && !OnBlurText.empty()) blur(*this, OnBlurText);
  document_->RepaintPanel();
}

void TFormControlObj::FormControlClick() {
  auto& click = document_->FormEvents().OnObjectClick;
  // Called even when the element has no click text, unlike the focus and blur handlers.
  if (click) click(*this, OnClickText);
}

void TFormControlObj::FormControlMouseMove(uint32_t shift, int32_t x, int32_t y) {
  document_->ControlMouseMove(*this, shift, x, y);
}

// Reached from the NotifyChange methods once they find a difference. The text may be empty, since
// DoRadios notifies without looking at it.
void TFormControlObj::FireChange() {
  auto& change = document_->FormEvents().OnObjectChange;
  if (change) change(*this, OnChangeText);
}

// ---- hidden

THiddenFormControlObj::THiddenFormControlObj(TFormDocument* document, TProperties& properties,
                                             const TAttributeList& attributes, int32_t position)
    : TFormControlObj(document, attributes, position) {
  CodePage = properties.CodePage;
}

bool THiddenFormControlObj::GetSubmission(int index, std::string& s) {
  if (index != 0) return false;
  s = Pair(Name, Value);
  return true;
}

// ---- edit

TEditFormControlObj::TEditFormControlObj(TFormDocument* document, TProperties& properties, const std::string& type,
                                         const TAttributeList& attributes, int32_t position)
    : TFormControlObj(document, attributes, position), edit_(nullptr) {
  CodePage = properties.CodePage;
  font_ = properties.GetFont();
  TmAveCharWidth = font_->tmAveCharWidth;
  Password = SameTextAscii(type, "password");
  int32_t maxLength = 0;
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    if (a.Which == MaxLengthSy) maxLength = a.Value;
    if (a.Which != SizeSy) continue;
    int64_t n = 0;
    std::string text = a.Name;
    // A plain positive number is the width in characters. Otherwise a list with both a blank and a
    // comma is cut at whichever comes first: "20, 4" gives 20 and "x, 4" falls back to 20. Other
    // text, such as "0" or "20,4", leaves EditSize as it was.
    if (WholeNumber(text, n) && n > 0) {
      EditSize = static_cast<int32_t>(std::min<int64_t>(n, kMaxControlSide));
    } else {
      std::size_t blank = text.find(' '), comma = text.find(',');
      if (blank != std::string::npos && comma != std::string::npos) {
        EditSize = WholeNumber(std::string_view(text).substr(0, std::min(blank, comma)), n)
                       ? static_cast<int32_t>(std::clamp<int64_t>(n, 0, kMaxControlSide))
                       : 20;
      }
    }
  }
  IControlFactory* factory = document->ControlFactory();
  // Without a window the control still submits its Value.
  if (!factory) return;
  auto edit = factory->CreateEdit();
  edit_ = edit.get();
  AdoptWindow(std::move(edit));
  edit_->SetBounds(kParkedX, edit_->Top(), 120, edit_->Height());
  // The window's own height is the default until a style height replaces it; the width of 120
  // lasts until SetHeightWidth. The edit draws its own frame only if the style has no border.
  FHeight = edit_->Height();
  edit_->SetFramed(properties.BorderStyleNotBlank() == 0);
  edit_->SetText(Wide(Value));
  if (maxLength > 0) edit_->SetMaxLength(maxLength);
  if (Password) edit_->SetPasswordChar(u'*');
  edit_->SetReadOnly(ReadOnly);
  TControlEvents e = BaseEvents();
  e.OnKeyPress = [this](char16_t& key) { MyForm->ControlKeyPress(*this, key); };
  edit_->SetEvents(std::move(e));
}

void TEditFormControlObj::ProcessProperties(TProperties& properties) {
  TFormControlObj::ProcessProperties(properties);
  // Must follow the base call, which sets BkColor.
  ApplyColor();
}

void TEditFormControlObj::ResetToValue() {
  if (edit_) edit_->SetText(Wide(Value));
}

bool TEditFormControlObj::GetSubmission(int index, std::string& s) {
  if (index != 0) return false;
  // Live text when there is a window, otherwise the value from the markup.
  s = Pair(Name, edit_ ? Narrow(edit_->Text()) : Value);
  return true;
}

void TEditFormControlObj::SetData(int index, const std::string& value) {
  if (edit_) edit_->SetText(Wide(value));
}

void TEditFormControlObj::SaveContents() {
  if (edit_) EnterContents = Narrow(edit_->Text());
}

void TEditFormControlObj::NotifyChange() {
  // Compares with the text saved on entry, so typing something and then restoring it reports
  // nothing.
  if (edit_ && Narrow(edit_->Text()) != EnterContents) FireChange();
}

void TEditFormControlObj::SetHeightWidth(ITextCanvas& canvas) {
  if (!edit_) return;
  // The height is the largest of the wanted height, the font height and 10.
  int32_t h = Side(std::max<int64_t>(FHeight, std::max(TextHeight(), 10)));
  // A percentage has no pixel figure here, so the edit is parked with a width of 10. A pixel width
  // below 10 is ignored in favour of the character count: 20 characters averaging 7 give 7 * 20 +
  // 23 = 163.
  if (PercentWidth) edit_->SetBounds(kParkedX, edit_->Top(), 10, h);
  else if (FWidth >= 10) edit_->SetBounds(edit_->Left(), edit_->Top(), Side(FWidth), h);
  else edit_->SetBounds(edit_->Left(), edit_->Top(), Side(int64_t{TmAveCharWidth} * EditSize + 23), h);
}

void TEditFormControlObj::Draw(IEngineCanvas& canvas, int32_t x, int32_t y) {
  if (!edit_) return;
  int32_t x2 = Sat(int64_t{x} + edit_->Width()), y2 = Sat(int64_t{y} + edit_->Height());
  bool framed = edit_->Framed();
  int32_t margin = framed ? 4 : 2;
  if (framed) HTMLUn2::FormControlRect(canvas, x, y, x2, y2, false, true, false, BoxColor());
  else HTMLUn2::FillRectColor(canvas, x, y, x2, y2, BoxColor());
  std::u16string text = edit_->Text();
  // A printout never shows a password.
  if (Password) text.assign(text.size(), u'*');
  IRealisedFont& font = font_->Realised();
  // Centres the text vertically: a height of 24 and a font height of 16 put it 4 below the top.
  int32_t ty = y + (edit_->Height() - font.Metrics().Height) / 2;
  uint32_t color = MonochromePrint(canvas) ? kBlack : HTMLUn2::ResolveColor(font_->Color);
  canvas.TextOut(x + margin, ty, {x + margin, y + margin, x2 - margin, y2 - margin}, font, color, text);
}

// ---- buttons

TButtonFormControlObj::TButtonFormControlObj(TFormDocument* document, TProperties& properties, const std::string& type,
                                             const TAttributeList& attributes, int32_t position)
    : TFormControlObj(document, attributes, position) {
  CodePage = properties.CodePage;
  font_ = properties.GetFont();
  // The type is matched without regard to case, and an unknown one makes a plain button that only
  // reports its click.
  std::string t = LowerCase(type);
  const char* fallback = "Button";
  if (t == "submit") {
    Which = bkSubmit;
    fallback = "Submit";
  } else if (t == "reset") {
    Which = bkReset;
    fallback = "Reset";
  } else if (t == "file") {
    Which = bkBrowse;
    // The browse button works for a separate edit, MyEdit. Without value, name and ID it gets the
    // standard caption and is not registered under the element's ID by InsertControl.
    Value.clear();
    Name.clear();
    ID.clear();
    fallback = "Browse...";
  } else {
    Which = bkButton;
  }
  // The fallback goes into the caption only. A submit button named "go" with no value shows
  // "Submit" but sends "go=".
  Caption = Value.empty() ? Wide(fallback) : Wide(Value);
  IControlFactory* factory = document->ControlFactory();
  if (!factory) return;
  auto button = factory->CreateButton();
  IButtonWindow* b = button.get();
  AdoptWindow(std::move(button));
  FHeight = b->Height();
  b->SetText(Caption);
}

void TButtonFormControlObj::FormControlClick() {
  // The page's click handler runs before the button's own action.
  TFormControlObj::FormControlClick();
  switch (Which) {
    case bkSubmit:
      MyForm->SubmitForm(Name.empty() ? std::nullopt : std::optional<std::string>(Pair(Name, Value)));
      break;
    case bkReset: MyForm->ResetControls(); break;
    case bkBrowse: {
      auto& browse = document_->FormEvents().OnFileBrowse;
      if (browse && MyEdit && MyEdit->Edit()) {
        // The handler starts from the edit's present text, and what it leaves in the name is
        // written back. Nothing happens unless both the handler and the edit's window exist.
        std::string name = MyEdit->Narrow(MyEdit->Edit()->Text());
        browse(*MyEdit, name);
        MyEdit->Edit()->SetText(MyEdit->Wide(name));
      }
      break;
    }
    default: break;
  }
}

void TButtonFormControlObj::SetHeightWidth(ITextCanvas& canvas) {
  if (!window_) return;
  int32_t h = Side(std::max<int64_t>(FHeight, int64_t{TextHeight()} + 8));
  // Measured here and kept, because Draw centres the caption from this width on a monochrome
  // print. A percentage width is not used for buttons: they take the caption plus 20.
  CaptionWidth = TextWidth(canvas, Caption);
  int32_t w = !PercentWidth && FWidth >= 10 ? Side(FWidth) : Side(int64_t{CaptionWidth} + 20);
  window_->SetBounds(window_->Left(), window_->Top(), w, h);
}

void TButtonFormControlObj::Draw(IEngineCanvas& canvas, int32_t x, int32_t y) {
  if (!window_) return;
  int32_t w = window_->Width(), h = window_->Height();
  int32_t x2 = Sat(int64_t{x} + w), y2 = Sat(int64_t{y} + h);
  if (MonochromePrint(canvas)) {
    HTMLUn2::FormControlRect(canvas, x, y, x2, y2, true, true, false, kWhite);
    IRealisedFont& font = font_->Realised();
    canvas.TextOut(x + (w - CaptionWidth) / 2, y + (h - font.Metrics().Height) / 2, {x, y, x2, y2}, font, kBlack,
                   Caption);
    return;
  }
  // The window's picture is taken once and reused, so later changes to the button do not show in
  // it. If no picture can be had, nothing is drawn.
  if (!PrintPicture) PrintPicture = window_->Snapshot();
  if (!PrintPicture) return;
  TPictureDrawing how;
  how.Dest = {x, y, x2, y2};
  how.Printing = true;
  canvas.DrawPicture(*PrintPicture, nullptr, how);
}

// ---- image input

TImageFormControlObj::TImageFormControlObj(TFormDocument* document, TProperties& properties,
                                           const TAttributeList& attributes, int32_t position)
    : TFormControlObj(document, attributes, position) {
  CodePage = properties.CodePage;
  IControlFactory* factory = document->ControlFactory();
  if (!factory) return;
  AdoptWindow(factory->CreateButton());
  // The button is only 1 by 1 and parked; it gives the image a window that can take the focus. The
  // visible picture belongs to MyImage.
  window_->SetBounds(kParkedX, window_->Top(), 1, 1);
}

void TImageFormControlObj::ProcessProperties(TProperties& properties) {
  // The style goes to the image alone; the base class's handling is not run.
  if (MyImage) MyImage->ProcessProperties(properties);
}

void TImageFormControlObj::ImageClick() {
  if (Disabled) return;
  if (window_) window_->SetFocus();
  TFormControlObj::FormControlClick();
  // The position is set just before submitting, because a non-negative XPos is what makes
  // GetSubmission yield its pairs. Submitting by another control leaves it at -1 and sends no
  // position.
  XPos = XTmp;
  YPos = YTmp;
  MyForm->SubmitForm(std::nullopt);
}

// A click at 12, 7 on an input named "map" gives "map.x=12" and then "map.y=7"; without a name the
// prefix is dropped. Entries must be asked for in order, since the second one clears the click.
bool TImageFormControlObj::GetSubmission(int index, std::string& s) {
  if (XPos < 0 || index > 1) return false;
  std::string prefix = Name.empty() ? "" : Name + ".";
  if (index == 0) {
    s = prefix + "x=" + std::to_string(XPos);
  } else {
    s = prefix + "y=" + std::to_string(YPos);
    XPos = YPos = -1;  // a click is submitted once
  }
  return true;
}

// ---- check box

TCheckBoxFormControlObj::TCheckBoxFormControlObj(TFormDocument* document, TProperties& properties,
                                                 const TAttributeList& attributes, int32_t position)
    : TFormControlObj(document, attributes, position), box_(nullptr) {
  CodePage = properties.CodePage;
  // Set before any submission or SetData, both of which use Value.
  if (Value.empty()) Value = "on";
  FormAlign = ABaseline;
  // The attribute's presence is enough. This is the initial state that a reset returns to; the
  // present one is in the window.
  IsChecked = attributes.Find(CheckedSy) != nullptr;
  IControlFactory* factory = document->ControlFactory();
  if (!factory) return;
  auto box = factory->CreateCheckBox();
  box_ = box.get();
  AdoptWindow(std::move(box));
  box_->SetBounds(kParkedX, box_->Top(), 13, 13);
  box_->SetChecked(IsChecked);
  TControlEvents e = BaseEvents();
  // The form passes a check box's keys on to the viewer, arrows included.
  e.OnKeyDown = [this](uint16_t& key, uint32_t shift) { MyForm->ControlKeyDown(*this, key, shift); };
  box_->SetEvents(std::move(e));
}

void TCheckBoxFormControlObj::ResetToValue() {
  if (box_) box_->SetChecked(IsChecked);
}

bool TCheckBoxFormControlObj::GetSubmission(int index, std::string& s) {
  // An unchecked box sends nothing at all, and neither does one without a window.
  if (index != 0 || !box_ || !box_->Checked()) return false;
  s = Pair(Name, Value);
  return true;
}

void TCheckBoxFormControlObj::SetData(int index, const std::string& value) {
  // Only ever sets the check; ClearChecked is the way to remove it before new data is applied.
  if (box_ && SameTextAscii(value, Value)) box_->SetChecked(true);
}

void TCheckBoxFormControlObj::ClearChecked() {
  if (box_) box_->SetChecked(false);
}

void TCheckBoxFormControlObj::SaveContents() {
  if (box_) WasChecked = box_->Checked();
}

void TCheckBoxFormControlObj::NotifyChange() {
  if (box_ && box_->Checked() != WasChecked) FireChange();
}

void TCheckBoxFormControlObj::Draw(IEngineCanvas& canvas, int32_t x, int32_t y) {
  if (!box_) return;
  int32_t h = box_->Height();
  int32_t x2 = Sat(int64_t{x} + box_->Width()), y2 = Sat(int64_t{y} + h);
  HTMLUn2::FormControlRect(canvas, x, y, x2, y2, false, true, Disabled, kWhite);
  if (!box_->Checked()) return;
  // For a box of height 13 at 0, 0 mid is 6, and the tick runs through 3, 6 then 5, 8 then 9, 4.
  int32_t mid = y + h / 2;
  TPoint mark[] = {{x + 3, mid}, {x + 5, mid + 2}, {x + 9, mid - 2}};
  canvas.Polyline(mark, 3, kBlack);
}

// ---- radio

TRadioButtonFormControlObj::TRadioButtonFormControlObj(TFormDocument* document, TProperties& properties,
                                                       const TAttributeList& attributes, int32_t position,
                                                       TCellBasic* cell)
    : TFormControlObj(document, attributes, position), MyCell(cell), radio_(nullptr) {
  CodePage = properties.CodePage;
  IsChecked = attributes.Find(CheckedSy) != nullptr;
  IControlFactory* factory = document->ControlFactory();
  if (!factory) return;
  auto radio = factory->CreateRadioButton();
  radio_ = radio.get();
  // Stored directly instead of through AdoptWindow, which would bind the click event before the
  // initial check is set. Position, size and enabling are therefore done here.
  window_ = std::move(radio);
  bool small = ScreenFacts().pixelsPerInch <= 100;
  radio_->SetBounds(kParkedX, radio_->Top(), small ? 13 : 16, small ? 14 : 16);
  radio_->SetEnabled(!Disabled);
  // Checked before the events are bound: creation is no click.
  radio_->SetChecked(IsChecked);
  TControlEvents e = BaseEvents();
  e.OnKeyDown = [this](uint16_t& key, uint32_t shift) { MyForm->ControlKeyDown(*this, key, shift); };
  radio_->SetEvents(std::move(e));
}

// Keeps at most one check and one tab stop per group as radios are inserted. With A unchecked, B
// checked and C unchecked, A first gets the tab stop as the first radio, B takes it over, and C
// gets none. If several are marked checked, the last one wins.
void TRadioButtonFormControlObj::EnterGroup(ThtmlForm::TRadioGroup& group) {
  bool first = !group.First;
  if (first) group.First = this;
  // A radio without a window still counts as the group's first but never becomes its holder.
  if (!radio_) return;
  // Of the earlier radios only the holder can have the check or the tab stop.
  if (IsChecked || first) {
    if (group.Holder && group.Holder->radio_) {
      group.Holder->radio_->SetChecked(false);
      group.Holder->radio_->SetTabStop(false);
    }
    group.Holder = this;
  }
  radio_->SetTabStop(IsChecked || first);
}

bool TRadioButtonFormControlObj::SameGroup(const TRadioButtonFormControlObj& other) const {
  // A radio is in the same group as itself, so DoRadios skips the clicked one explicitly while
  // ControlKeyDown relies on finding it.
  return MyForm == other.MyForm && SameTextAscii(Name, other.Name);
}

void TRadioButtonFormControlObj::FormControlClick() { MyForm->DoRadios(*this); }

void TRadioButtonFormControlObj::ResetToValue() {
  if (radio_) radio_->SetChecked(IsChecked);
}

bool TRadioButtonFormControlObj::GetSubmission(int index, std::string& s) {
  if (index != 0 || !radio_ || !radio_->Checked()) return false;
  s = Pair(Name, Value);
  return true;
}

void TRadioButtonFormControlObj::SetData(int index, const std::string& value) {
  // The value must match exactly, including case.
  if (radio_ && value == Value) radio_->SetChecked(true);
}

void TRadioButtonFormControlObj::SaveContents() {
  if (radio_) WasChecked = radio_->Checked();
}

void TRadioButtonFormControlObj::NotifyChange() {
  if (radio_ && radio_->Checked() != WasChecked) FireChange();
}

void TRadioButtonFormControlObj::Draw(IEngineCanvas& canvas, int32_t x, int32_t y) {
  if (!radio_) return;
  bool mono = MonochromePrint(canvas);
  // On a monochrome print even a disabled radio is filled white and outlined in black with a
  // thinner pen. The figure is 14 by 14 whatever the window's size.
  uint32_t fill = Disabled && !mono ? HTMLUn2::ResolveColor(kBtnFaceColor) : kWhite;
  canvas.Ellipse({x, y, x + 14, y + 14}, fill, kWhite);
  int pen = mono ? 1 : 2;
  TRect rim{x + 1, y + 1, x + 13, y + 13};
  // The upper-left half in shadow, the lower-right in silver.
  canvas.Arc(rim, {x + 12, y + 1}, {x + 1, y + 12}, pen, mono ? kBlack : HTMLUn2::ResolveColor(kBtnShadowColor));
  // The same two points in reverse order complete the circle that the first arc began.
  canvas.Arc(rim, {x + 1, y + 12}, {x + 12, y + 1}, pen, mono ? kBlack : kSilver);
  if (radio_->Checked()) canvas.Ellipse({x + 5, y + 5, x + 9, y + 9}, kBlack, kBlack);
}

// ---- TFormControlList

std::size_t TFormControlList::LowerBound(int32_t position) const {
  // Needs the list ascending by position. Gives the index of the first control at or after the
  // position, or the list's size if there is none.
  return static_cast<std::size_t>(std::lower_bound(items_.begin(), items_.end(), position,
                                                   [](const TFormControlObj* c, int32_t p) { return c->Pos < p; }) -
                                  items_.begin());
}

TFormControlObj* TFormControlList::FindControl(int32_t position) const {
  std::size_t i = LowerBound(position);
  return i < items_.size() && items_[i]->Pos == position ? items_[i] : nullptr;
}

int32_t TFormControlList::GetHeightAt(int32_t position, uint8_t& align) const {
  TFormControlObj* c = FindControl(position);
  // Without a control or its window the result is -1 and align keeps the caller's value;
  // GetWidthAt treats its spaces likewise.
  if (!c || !c->GetControl()) return -1;
  align = c->FormAlign;
  return c->GetControl()->Height();
}

int32_t TFormControlList::GetWidthAt(int32_t position, int32_t& hspaceL, int32_t& hspaceR) const {
  TFormControlObj* c = FindControl(position);
  if (!c || !c->GetControl()) return -1;
  hspaceL = c->HSpaceL;
  hspaceR = c->HSpaceR;
  return c->GetControl()->Width();
}

int32_t TFormControlList::GetControlCountAt(int32_t position) const {
  std::size_t i = LowerBound(position);
  // Number of characters before the next control, 0 when one stands at the position. With controls
  // at 4 and 10, position 5 gives 5; after the last control the answer is 9999.
  return i < items_.size() ? items_[i]->Pos - position : 9999;
}

void TFormControlList::Decrement(int32_t position) {
  // Only controls strictly after the position move: from 3, 5 and 8, dropping 5 leaves 3, 5 and 7.
  // The list stays in order.
  for (std::size_t i = LowerBound(position + 1); i < items_.size(); ++i) --items_[i]->Pos;
}

void TFormControlList::Remap(const std::vector<int32_t>& newIndex) {
  // An empty table changes nothing, and it also has no last entry to fall back on below.
  if (newIndex.empty()) return;
  // Positions outside the table are brought to its nearest end. With the table 0, 1, 1, 2 a
  // control at 2 moves to 1, and one at 9 takes the last entry, 2.
  for (TFormControlObj* c : items_)
    c->Pos = newIndex[std::min(static_cast<std::size_t>(std::max(c->Pos, 0)), newIndex.size() - 1)];
}

}  // namespace htmlengine
