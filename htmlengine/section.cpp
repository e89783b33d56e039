/*
 * Holds one section of text: filling appends characters, runs and objects, Finish tidies the text,
 * and lookups then serve by position. Buff, Brk and SIndexList run in parallel while filling, one
 * entry a character. A picture, panel or visible control takes one mark character in Buff, and its
 * Pos is the index of that mark, so whatever removes characters must remap runs, images and
 * controls too. Finish comes once, after all filling; it drops SIndexList for the compact SIndex.
 * Copies are born finished.
 */
#include "htmlengine/section.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "htmlengine/html_text.h"
#include "htmlengine/int_math.h"
#include "htmlengine/panel_obj.h"
#include "htmlengine/select_controls.h"
#include "htmlengine/style_props.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

// A longer type attribute is cut to this before it is compared.
constexpr std::size_t kTypeLength = 20;

// Only U+0020 counts; a no-break space is no blank, so Finish neither collapses nor trims it.
bool IsBlank(char16_t c) { return c == u' '; }

// Case mapping one UTF-16 unit for one: positions and break flags are
// counted per character, so a mapping that changes the length is refused.
std::u16string MapCase(const std::u16string& text, bool upper) {
  std::u16string r = upper ? HTMLUn2::WideUpperCase(text) : HTMLUn2::WideLowerCase(text);
  return r.size() == text.size() ? r : text;
}

// An unset or unknown value falls through to left.
uint8_t TextAlignOf(const TProperties& p) {
  const TStyleValue& v = p.Props[TextAlign];
  if (v.IsTextEqual("center")) return jaCenter;
  if (v.IsTextEqual("right")) return jaRight;
  if (v.IsTextEqual("justify")) return jaJustify;
  return jaLeft;
}

// The first item of a list in text order at or after the position.
template <class List>
int FirstFrom(const List& list, int32_t pos) {
  // Binary search, so the list must be sorted by Pos. With items at 2, 5 and 9, position 5 gives
  // index 1, 6 gives 2, and 10 gives 3, the count, meaning none.
  int lo = 0, hi = list.Count();
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (list.Items(mid)->Pos < pos) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

uint8_t ScriptOf(const TProperties& p) {
  int align = 0;
  // Alignments other than 8 and 9 are no concern of the run and give 0.
  return p.GetVertAlign(align) && (align == 8 || align == 9) ? static_cast<uint8_t>(align) : 0;
}

}  // namespace

TSection::TSection(TLayoutDocument* document, const TAttributeList* attributes, TProperties& properties,
                   const TUrlTarget* link, TCellBasic* cell, bool firstInBlock, TSectionBuilder* builder)
    : TSectionBase(document), doc_(document), builder_(builder) {
  // The first run starts at 0 even without text, so Fonts is never empty here; StartRun and Finish
  // take the last run without asking.
  auto run = std::make_unique<TFontObj>(this, document, 0, properties.Font());
  run->SetTitle(properties.PropTitle);
  run->SScript = ScriptOf(properties);
  TFontObj& first = *run;
  Fonts.Add(std::move(run));
  if (link && !link->URL.empty()) MakeLinkRun(first, properties, *link, true);
  // Font heights can be negative, so the line height follows from the magnitude.
  LineHeight = properties.GetLineHeight(std::abs(first.TheFont.Height));
  if (firstInBlock) {
    bool percent = false;
    int32_t indent = properties.GetTextIndent(percent);
    // A percentage cannot be resolved before the width is known; it is kept apart from the plain
    // indent and held to 90 at most.
    if (percent) FLPercent = std::min(indent, 90);
    else FirstLineIndent = indent;
  }
  if (attributes) {
    if (const TAttribute* a = attributes->Find(ClearSy)) {
      std::string v = LowerCase(a->Name);
      // Any value other than left and right, even an empty one, clears both sides.
      ClearAttr = v == "left" ? 1 : v == "right" ? 2 : 3;
    }
    const std::string& id = attributes->GetID();
    // The list is given this object itself; RemoveFromDocumentLists takes it out again.
    if (!id.empty() && document && document->IDNameList()) document->IDNameList()->AddObject(id, this);
  }
  int clear = 0;
  // Read after the attribute, so a clear from the style wins over it.
  if (properties.GetClear(clear)) ClearAttr = static_cast<uint8_t>(clear);
  Justify = TextAlignOf(properties);
  BreakWord = properties.Props[WordWrap].IsTextEqual("break-word");
}

// The copy has no builder and counts as finished, so a later Finish returns at once and does not
// trim the text or add a blank a second time.
TSection::TSection(TLayoutDocument* document, const TSection& s)
    : TSectionBase(document, s),
      Buff(s.Buff),
      Brk(s.Brk),
      Images(document, s.Images),
      FormControls(s.FormControls),
      Justify(s.Justify),
      ClearAttr(s.ClearAttr),
      LineHeight(s.LineHeight),
      FirstLineIndent(s.FirstLineIndent),
      FLPercent(s.FLPercent),
      BreakWord(s.BreakWord),
      doc_(document),
      builder_(nullptr),
      finished_(true) {
  Len = s.Len;
  Fonts.CreateCopy(this, document, s.Fonts);
}

TSection::~TSection() = default;

std::unique_ptr<TSectionBase> TSection::CreateCopy(TSectionDocument* document) const {
  // The copied runs and images are tied to a layout document; null or another kind of document
  // fails the cast and throws.
  auto* target = dynamic_cast<TLayoutDocument*>(document);
  if (!target) throw std::invalid_argument("a text section is copied only into a document");
  return std::unique_ptr<TSectionBase>(new TSection(target, *this));
}

// ---- Filling

void TSection::MakeLinkRun(TFontObj& run, TProperties& properties, const TUrlTarget& link, bool tabStop) {
  // Must come before the lines below, which write through FIArray.
  run.EnsureLinkFonts();
  if (properties.CopyFontInfo(*run.FIArray())) run.ApplyFontInfo(run.FIArray()->Ar[LFNormal]);
  run.SetUrlTarget(link);
  if (doc_) {
    std::vector<TFontObj*>& links = doc_->LinkList();
    // StartRun can hand back the run that was entered last, when font and link change at the same
    // position; the test keeps it from being listed twice in a row.
    if (links.empty() || links.back() != &run) links.push_back(&run);
    // Only the run that opens a link gets a focus control. A font change inside the link adds a
    // run to the list but no second tab stop.
    if (tabStop) run.CreateFocusControl(link.TabIndex);
  }
}

TFontObj& TSection::StartRun(TProperties& properties) {
  int32_t len = Len32();
  TFontObj& last = Fonts[Fonts.Count() - 1];
  // The last run has no characters yet, so it takes the new font instead of leaving an empty run
  // behind. At length 5, a run at 5 is reused, while one at 3 keeps characters 3 and 4 and a new
  // run starts at 5.
  if (last.Pos == len) {
    last.ReplaceFont(properties.Font());
    return last;
  }
  auto run = std::make_unique<TFontObj>(this, doc_, len, properties.Font());
  TFontObj& ref = *run;
  Fonts.Add(std::move(run));
  return ref;
}

void TSection::ChangeFont(TProperties& properties) {
  TFontObj& run = StartRun(properties);
  run.SetTitle(properties.PropTitle);
  // A font change inside a link starts a run that knows nothing of the link, so the link is put on
  // it again.
  const TUrlTarget* link = builder_ ? builder_->CurrentLink() : nullptr;
  if (link && !link->URL.empty()) MakeLinkRun(run, properties, *link, false);
  run.SScript = ScriptOf(properties);
}

void TSection::ChangeLink(Symbol sy, TProperties& properties, const TUrlTarget* link) {
  TFontObj& run = StartRun(properties);
  run.SetTitle(properties.PropTitle);
  if (sy == HrefSy && link) {
    MakeLinkRun(run, properties, *link, true);
  } else {
    // The link has ended: a reused run may still carry link fonts from before.
    run.DropLinkFonts();
    if (link) run.SetUrlTarget(*link);
  }
  run.SScript = ScriptOf(properties);
}

void TSection::AppendChars(const std::u16string& text, const int32_t* sources, char flag) {
  // Grows by at least 500 entries or to double the capacity, so that adding single characters does
  // not reallocate each time.
  if (SIndexList.capacity() < SIndexList.size() + text.size() + 3)
    SIndexList.reserve(std::max(SIndexList.size() + text.size() + 500, 2 * SIndexList.capacity()));
  // Text, source positions and break flags must grow by the same count, or a later index would
  // point at the wrong character. sources must hold at least text.size() entries.
  Buff += text;
  SIndexList.insert(SIndexList.end(), sources, sources + text.size());
  Brk.append(text.size(), flag);
  Len = Len32();
}

void TSection::AppendMark(char16_t mark, int32_t sourcePos, char flag) {
  AppendChars(std::u16string(1, mark), &sourcePos, flag);
}

void TSection::AddChar(char16_t c, int32_t sourcePos) {
  TokenObj token;
  // Goes through a token so that text transform, small capitals and the no-break state apply to a
  // single character too.
  token.AddUnicodeChar(c, sourcePos);
  AddTokenObj(token);
}

void TSection::AddTokenObj(const TokenObj& token) {
  if (token.Count() == 0) return;
  TProperties* top = builder_ ? &builder_->TopProperties() : nullptr;
  int transform = top ? top->GetTextTransform() : 0;
  std::u16string mapped;
  // 1 maps to upper case, 2 to lower case; any other value leaves the token's own characters in
  // use. MapCase keeps the length, so the source positions still fit.
  if (transform == 1 || transform == 2) mapped = MapCase(token.Chars(), transform == 1);
  const std::u16string& text = transform == 1 || transform == 2 ? mapped : token.Chars();
  // One flag serves the whole token: no character in it may break inside a no-break stretch or
  // preformatted text.
  char flag = (builder_ && builder_->NoBreak()) || IsPreformatted() ? brNo : brYes;
  const int32_t* sources = token.Indices().data();
  if (!top || !top->Props[FontVariant].IsTextEqual("small-caps")) {
    AppendChars(text, sources, flag);
    return;
  }
  // Small capitals: upper case throughout, the letters that were lower
  // case in a smaller font.
  std::u16string upper = MapCase(text, true);
  bool inSmall = false;
  // Start of the piece not yet appended. "Ab c" appends "A" in the normal font, then "B C" in the
  // small one.
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // Blanks and digits have no case; they stay in the current size instead of starting a run.
    if (IsBlank(c) || (c >= u'0' && c <= u'9')) continue;
    bool lower = upper[i] != c;
    if (lower == inSmall) continue;
    // The finished piece must go in before the font changes, since ChangeFont starts its run at
    // the end of the text.
    AppendChars(upper.substr(from, i - from), sources + from, flag);
    from = i;
    if (lower) builder_->PushSmall();
    else builder_->PopSmall();
    inSmall = lower;
    ChangeFont(builder_->TopProperties());
  }
  AppendChars(upper.substr(from), sources + from, flag);
  // Leaves the builder's properties as they were found, and the text that follows in the normal
  // font.
  if (inSmall) {
    builder_->PopSmall();
    ChangeFont(builder_->TopProperties());
  }
}

void TSection::AllowBreakAtEnd() {
  // Overrides the flag of the last character, even brNo. After Finish the last entry of Brk no
  // longer belongs to a character, so nothing is changed then.
  if (!Brk.empty() && !finished_) Brk.back() = brAfter;
}

TImageObj* TSection::AddImage(const TAttributeList& attributes, TCellBasic* cell, int32_t sourcePos) {
  // The length before the mark is appended is the index the mark will get; ObjectAt relies on the
  // two being equal.
  auto image = std::make_unique<TImageObj>(doc_, attributes, Len32());
  image->MyCell = cell;
  TImageObj* raw = image.get();
  Images.Add(std::move(image));
  AppendMark(kImageMark, sourcePos, brYes);
  return raw;
}

TPanelObj* TSection::AddPanel(const TAttributeList& attributes, TCellBasic*, int32_t sourcePos) {
  auto panel = CreatePanel(attributes, sourcePos);
  TPanelObj* raw = panel.get();
  InsertPanel(std::move(panel), sourcePos);
  return raw;
}

std::unique_ptr<TPanelObj> TSection::CreatePanel(const TAttributeList& attributes, int32_t) {
  return std::make_unique<TPanelObj>(doc_, false, attributes, Len32());
}

void TSection::InsertPanel(std::unique_ptr<TPanelObj> panel, int32_t sourcePos) {
  if (!panel) return;
  // Set anew, since text may have been added between CreatePanel and this call.
  panel->Pos = Len32();
  Images.Add(std::move(panel));
  AppendMark(kImageMark, sourcePos, brYes);
}

TFormControlObj* TSection::AddFormControl(Symbol sy, TProperties& properties, int32_t sourcePos, TCellBasic* cell,
                                          const TAttributeList& attributes) {
  int32_t pos = Len32();
  TFormControlObj* control = nullptr;
  if (sy == InputSy) {
    std::string type = "text";
    // A missing type means text; case does not matter.
    if (const TAttribute* t = attributes.Find(TypeSy)) type = LowerCase(t->Name).substr(0, kTypeLength);
    if (type == "submit" || type == "reset" || type == "button") {
      control = NewFormControl<TButtonFormControlObj>(doc_, properties, type, attributes, pos);
    } else if (type == "radio") {
      control = NewFormControl<TRadioButtonFormControlObj>(doc_, properties, attributes, pos, cell);
    } else if (type == "checkbox") {
      control = NewFormControl<TCheckBoxFormControlObj>(doc_, properties, attributes, pos);
    } else if (type == "hidden") {
      control = NewFormControl<THiddenFormControlObj>(doc_, properties, attributes, pos);
    } else if (type == "image") {
      auto* button = NewFormControl<TImageFormControlObj>(doc_, properties, attributes, pos);
      // The picture takes the place in the line, through its image mark. The button is linked to
      // it both ways and is not put into FormControls.
      TImageObj* image = AddImage(attributes, cell, sourcePos);
      image->MyFormControl = button;
      button->MyImage = image;
      control = button;
    } else if (type == "file") {
      auto* edit = NewFormControl<TEditFormControlObj>(doc_, properties, type, attributes, pos);
      FormControls.Add(edit);
      // The file control takes two places, the edit at pos and the button at pos + 1; brNo on both
      // marks forbids a break after either.
      AppendMark(kControlMark, sourcePos, brNo);
      auto* browse = NewFormControl<TButtonFormControlObj>(doc_, properties, type, attributes, pos + 1);
      browse->MyEdit = edit;
      FormControls.Add(browse);
      AppendMark(kControlMark, sourcePos, brNo);
      const std::string& id = attributes.GetID();
      // The id names the edit, not the button.
      if (!id.empty() && doc_->IDNameList()) doc_->IDNameList()->AddObject(id, edit);
      // A file control starts empty, whatever value the attributes gave it.
      edit->Value.clear();
      if (edit->Edit()) edit->Edit()->SetText(u"");
      control = edit;
    } else {
      // An unknown type becomes a plain text field.
      std::string kind = type == "password" ? type : "text";
      control = NewFormControl<TEditFormControlObj>(doc_, properties, kind, attributes, pos);
    }
  } else if (sy == SelectSy) {
    const TAttribute* size = attributes.Find(SizeSy);
    // Several choices, or more than one visible row, need a list box; otherwise a combo box does.
    if (attributes.Find(MultipleSy) || (size && size->Value > 1))
      control = NewFormControl<TListBoxFormControlObj>(doc_, properties, attributes, pos);
    else control = NewFormControl<TComboFormControlObj>(doc_, properties, attributes, pos);
  } else {
    control = NewFormControl<TTextAreaFormControlObj>(doc_, properties, attributes, pos);
  }
  // The file control and the image button took their places above.
  bool placed = Len32() > pos;
  // A hidden control gets no mark and no place in FormControls, so ControlAt cannot find it; the
  // caller still gets it back.
  if (!placed && !control->IsHidden()) {
    FormControls.Add(control);
    AppendMark(kControlMark, sourcePos, brYes);
  }
  if (properties.BorderStyleNotBlank() != 0 && doc_) doc_->MarkInlineBorder(sourcePos, properties, true);
  return control;
}

void TSection::RemoveFromDocumentLists() {
  if (!doc_) return;
  std::vector<TFontObj*>& links = doc_->LinkList();
  for (int i = 0; i < Fonts.Count(); ++i) {
    // Compares addresses, so only this section's own runs leave the list; a run that was never a
    // link is not found and is passed over.
    auto it = std::find(links.begin(), links.end(), &Fonts[i]);
    if (it != links.end()) links.erase(it);
  }
  if (doc_->IDNameList()) doc_->IDNameList()->RemoveObject(this);
}

// ---- Finishing

void TSection::RemoveChars(const std::vector<char>& drop) {
  if (std::find(drop.begin(), drop.end(), 1) == drop.end()) return;  // the common case
  std::size_t n = Buff.size();
  // Maps old positions to new ones, with one entry more for the end of the text, where a run may
  // start. Dropping the middle of three characters gives 0, 1, 1, 2: a dropped position leads to
  // the next kept character.
  std::vector<int32_t> newIndex(n + 1);
  std::size_t out = 0;
  for (std::size_t i = 0; i < n; ++i) {
    newIndex[i] = static_cast<int32_t>(out);
    if (drop[i]) continue;
    // Moving in place works because out never passes i.
    Buff[out] = Buff[i];
    Brk[out] = Brk[i];
    if (i < SIndexList.size()) SIndexList[out] = SIndexList[i];
    ++out;
  }
  newIndex[n] = static_cast<int32_t>(out);
  if (out == n) return;
  Buff.resize(out);
  Brk.resize(out);
  if (SIndexList.size() > out) SIndexList.resize(out);
  // Everything that holds a position must move with the text; otherwise objects would no longer
  // sit at their marks.
  Fonts.Remap(newIndex, doc_);
  Images.Remap(newIndex);
  FormControls.Remap(newIndex);
  Len = Len32();
}

void TSection::Finish(int32_t trailingSourcePos) {
  if (finished_) return;
  finished_ = true;
  std::size_t n = Buff.size();
  // Each step marks what it drops; a step that drops nothing (the common
  // case) leaves the text alone and needs no marks.
  std::vector<char> drop;
  bool any = false;
  auto mark = [&](std::size_t i) {
    // The marks are sized for the text as it stands now, so they are good only until the next
    // apply.
    if (!any) drop.assign(n, 0);
    drop[i] = 1;
    any = true;
  };
  auto apply = [&] {
    if (!any) return;
    RemoveChars(drop);
    // The steps below index the shortened text, so the length is read again.
    n = Buff.size();
    any = false;
  };

  // 1. Leading blanks.
  for (std::size_t i = 0; i < n && IsBlank(Buff[i]); ++i) mark(i);
  apply();

  // 2. Soft hyphens: the character before may break there.
  if (Buff.find(kSoftHyphen) != std::u16string::npos) {
    // Index of the last character that is no soft hyphen; -1 while there is none, so a leading
    // hyphen just goes.
    std::ptrdiff_t kept = -1;
    for (std::size_t i = 0; i < n; ++i) {
      if (Buff[i] != kSoftHyphen) {
        kept = static_cast<std::ptrdiff_t>(i);
        continue;
      }
      mark(i);
      // A character that may not break keeps that. In "co", soft hyphen, "op" the first o gets the
      // flag.
      if (kept >= 0 && Brk[static_cast<std::size_t>(kept)] != brNo) Brk[static_cast<std::size_t>(kept)] = brSoftHyphen;
    }
    apply();
  }

  // 3. Runs of blanks collapse to one: of two, the second goes, unless the
  // first may not break, which goes instead.
  {
    std::ptrdiff_t lastBlank = -1;  // the kept blank just before, if any
    for (std::size_t i = 0; i < n; ++i) {
      if (!IsBlank(Buff[i])) {
        lastBlank = -1;
        continue;
      }
      if (lastBlank < 0) {
        lastBlank = static_cast<std::ptrdiff_t>(i);
        continue;
      }
      // Dropping the unbreakable blank keeps the chance to break: of brNo then brYes the second
      // stays. If neither may break, one unbreakable blank is left.
      if (Brk[static_cast<std::size_t>(lastBlank)] == brNo) {
        mark(static_cast<std::size_t>(lastBlank));
        lastBlank = static_cast<std::ptrdiff_t>(i);
      } else {
        mark(i);
      }
    }
    apply();
  }

  // 4. A blank after a floating picture.
  if (Images.Count() > 0) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if (Buff[i] != kImageMark || !IsBlank(Buff[i + 1])) continue;
      // Looks the object up by position, which works because the steps before have remapped
      // Images.
      TFloatingObj* o = ObjectAt(static_cast<int32_t>(i));
      if (o && o->Floating()) mark(i + 1);
    }
    apply();
  }

  // 5. Blanks around a line break.
  if (Buff.find(kBreakMark) != std::u16string::npos) {
    for (std::size_t i = 0; i < n; ++i) {
      if (Buff[i] != kBreakMark) continue;
      // Step 3 left no two blanks in a row, so one neighbour on each side is enough.
      if (i > 0 && IsBlank(Buff[i - 1])) mark(i - 1);
      if (i + 1 < n && IsBlank(Buff[i + 1])) mark(i + 1);
    }
    apply();
  }

  // 6. A final line break, then a final blank.
  if (n > 1) {
    // The n > 1 above keeps a section that is nothing but a line break.
    if (Buff[n - 1] == kBreakMark) {
      mark(n - 1);
      apply();
    }
    // n may have shrunk by one since the test above, so it is asked again.
    if (n > 0 && IsBlank(Buff[n - 1])) {
      mark(n - 1);
      apply();
    }
  }

  // 7. One trailing blank, with the source position given.
  if (n > 0 && !(n == 1 && Buff[0] == kBreakMark) && !IsBlank(Buff[n - 1])) {
    TFontObj& last = Fonts[Fonts.Count() - 1];
    // A run that starts at the very end has no characters. It is moved behind the new blank, which
    // then belongs to the run before: at length 5, a run at 5 goes to 6.
    bool moveRun = last.Pos == Len32() && Fonts.Count() > 1;
    Buff += u' ';
    Brk += brYes;
    SIndexList.push_back(trailingSourcePos);
    Len = Len32();
    if (moveRun) last.Pos = Len32();
  }
  FinishCommon();
}

void TSection::FinishCommon() {
  finished_ = true;
  Len = Len32();
  if (Len > 0) {
    // One flag beyond the last character, so in a finished section with text Brk is one longer
    // than Buff.
    Brk += brYes;
    SIndex.clear();
    int32_t previous = 0;
    for (int32_t i = 0; i < Len; ++i) {
      auto at = static_cast<std::size_t>(i);
      int32_t source = at < SIndexList.size() ? SIndexList[at] : previous + 1;
      // Only breaks in the sequence are stored: sources 10, 11, 12, 20, 21 give the pairs 0, 10
      // and 3, 20. The sum is taken in 64 bits so that it cannot overflow.
      if (i == 0 || int64_t{source} != int64_t{previous} + 1) SIndex.push_back({i, source});
      previous = source;
    }
    // A section without text takes no number.
    if (doc_) SectionNumber = doc_->NextSectionNumber();
  }
  // Swapping with an empty vector gives the memory back, which clear would not do.
  std::vector<int32_t>().swap(SIndexList);
  // The text is complete: what growth left spare is given back, a document
  // holding thousands of sections.
  Buff.shrink_to_fit();
  Brk.shrink_to_fit();
  SIndex.shrink_to_fit();
}

// ---- Objects by position

int TSection::FirstObjectFrom(int32_t pos) const { return FirstFrom(Images, pos); }

int TSection::ObjectIndexAt(int32_t pos) const {
  int i = FirstObjectFrom(pos);
  // The search gives the next object when none sits at pos, so the position is compared.
  return i < Images.Count() && Images.Items(i)->Pos == pos ? i : -1;
}

TFloatingObj* TSection::ObjectAt(int32_t pos) const {
  int i = ObjectIndexAt(pos);
  return i >= 0 ? Images.Items(i) : nullptr;
}

int TSection::FirstControlFrom(int32_t pos) const { return FirstFrom(FormControls, pos); }

TFormControlObj* TSection::ControlAt(int32_t pos) const {
  int i = FirstControlFrom(pos);
  return i < FormControls.Count() && FormControls.Items(i)->Pos == pos ? FormControls.Items(i) : nullptr;
}

int32_t TSection::MarkWidth(int32_t i) const {
  if (Buff[i] == kImageMark) {
    TFloatingObj* o = ObjectAt(i);
    // A floating picture stands outside the line and takes no width in it. The sum is formed in 64
    // bits so that large margins cannot overflow before Sat.
    return o && !o->Floating() ? Sat(int64_t{o->ObjWidth} + o->HSpaceL + o->HSpaceR) : 0;
  }
  if (Buff[i] == kControlMark) {
    TFormControlObj* f = ControlAt(i);
    IControlWindow* w = f ? f->GetControl() : nullptr;
    // A control without a window takes no room, not even its margins.
    return w ? Sat(int64_t{w->Width()} + f->HSpaceL + f->HSpaceR) : 0;
  }
  return 0;
}

int32_t TSection::TextPieceEnd(int32_t i, int32_t end, TFontObj*& run) const {
  int index;
  run = Fonts.GetFontAt(i, index);
  int32_t runEnd = index + 1 < Fonts.Count() ? std::min(end, Fonts[index + 1].Pos) : end;
  // Starts one past i, so a caller always moves on, even when i is itself a mark. With runs at 0
  // and 4, a piece from 1 ends at 4, or at 3 if a mark stands there.
  int32_t j = i + 1;
  while (j < runEnd && Buff[j] != kControlMark && Buff[j] != kImageMark && Buff[j] != kBreakMark) ++j;
  return j;
}

TImageRun TSection::RunAt(int32_t pos) const {
  TImageRun r;
  int index;
  TFontObj* run = Fonts.GetFontAt(pos, index);
  // Without a run at the position the defaults of TImageRun are the answer.
  if (!run) return r;
  r.InLink = !run->GetURL().empty();
  r.LinkActive = run->Active;
  r.Color = run->TheFont.Color;
  r.Descent = run->Descent;
  r.TextHeight = run->FontHeight;
  return r;
}

}  // namespace htmlengine
