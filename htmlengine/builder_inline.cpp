// The element routine: text, font-style and phrase elements, FONT,
// anchors, pictures and panels, NOBR and WBR, and the dispatch of the
// other inline-level symbols; and the preformatted reader of PRE.
#include <algorithm>

#include "htmlengine/block_kinds.h"
#include "htmlengine/builder_internal.h"
#include "htmlengine/cells.h"
#include "htmlengine/charsets.h"
#include "htmlengine/colors.h"
#include "htmlengine/engine_platform.h"
#include "htmlengine/font_info.h"
#include "htmlengine/panel_obj.h"
#include "htmlengine/section_list.h"
#include "htmlengine/style_convert.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {

namespace ReadHTML {

// The tables hold points for a default size of 12 and are scaled from there. Size 5 with a default
// of 10 gives 10 * 18 / 12 = 15 points, or 12.5 for fixed pitch. Sizes outside 1 to 7 are clamped,
// so 9 counts as 7.
double FontSizeOf(int htmlSize, bool fixedPitch, double defaultPoints) {
  static constexpr int kProportional[7] = {8, 10, 12, 14, 18, 24, 36};
  static constexpr int kFixed[7] = {7, 8, 10, 12, 15, 20, 30};
  int i = std::clamp(htmlSize, 1, 7) - 1;
  return defaultPoints * (fixedPitch ? kFixed[i] : kProportional[i]) / 12;
}

}  // namespace ReadHTML

namespace {

// A link's runs when no section is open.
class TNoRuns : public TLinkRuns {
 public:
  int Count() const override { return 0; }
  TUrlTarget* Link(int) const override { return nullptr; }
};

// Must list the same elements as IsStyleEndTag. A start tag without its partner there would push a
// style that its end tag does not pop.
bool IsStyleTag(Symbol sy) {
  switch (sy) {
    case BSy:
    case ISy:
    case EmSy:
    case StrongSy:
    case USy:
    case CiteSy:
    case VarSy:
    case SSy:
    case StrikeSy:
    case TTSy:
    case CodeSy:
    case KbdSy:
    case SampSy:
    case SpanSy:
    case LabelSy:
    case SubSy:
    case SupSy:
    case BigSy:
    case SmallSy: return true;
    default: return false;
  }
}

bool IsStyleEndTag(Symbol sy) {
  switch (sy) {
    case BEndSy:
    case IEndSy:
    case EmEndSy:
    case StrongEndSy:
    case UEndSy:
    case CiteEndSy:
    case VarEndSy:
    case SEndSy:
    case StrikeEndSy:
    case TTEndSy:
    case CodeEndSy:
    case KbdEndSy:
    case SampEndSy:
    case SpanEndSy:
    case LabelEndSy:
    case SubEndSy:
    case SupEndSy:
    case BigEndSy:
    case SmallEndSy: return true;
    default: return false;
  }
}

// DoPre uses this pair to pass over these tags; in normal text they are ordinary style tags.
bool IsFixedPitchTag(Symbol sy) { return sy == TTSy || sy == CodeSy || sy == KbdSy || sy == SampSy; }
bool IsFixedPitchEndTag(Symbol sy) { return sy == TTEndSy || sy == CodeEndSy || sy == KbdEndSy || sy == SampEndSy; }
// These open a section at once if there is none. The other style tags just push their style and
// leave it to later content to open one.
bool OpensSection(Symbol sy) { return sy == SubSy || sy == SupSy || sy == BigSy || sy == SmallSy; }

}  // namespace

// Call it after the push or pop, so that Top() is already the style the following text should
// have.
void THtmlBuilder::ChangeFont() {
  if (section_) section_->ChangeFont(Top());
}

void THtmlBuilder::PushInline(const std::string& tag) {
  Push(tag, PushWith::All, "");
  Top().CacheBackgroundColor();
  if (Top().BorderStyleNotBlank()) doc_.MarkInlineBorder(tok_.SourcePos, Top(), true);
}

// Handles one symbol and moves on. DoFont, DoAnchor, DoPicture, DoText and DoScript do not read
// past their own element, because DoPre shares them and must go on by character, so Next follows
// them here. DoMap, DoObject and DoFormControl do their own reading ahead.
void THtmlBuilder::DoCommon() {
  Symbol sy = Sy();
  if (IsStyleTag(sy)) {
    if (OpensSection(sy) && !section_) NewSection(cell_->Count() == 0);
    PushInline(ReadHTML::StartSymbolName(sy));
    ChangeFont();
    Next();
    return;
  }
  if (IsStyleEndTag(sy)) {
    PopNamed(ReadHTML::EndSymbolName(sy));
    ChangeFont();
    Next();
    return;
  }
  switch (sy) {
    case FontSy:
    case BaseFontSy:
      DoFont(false);
      ChangeFont();
      Next();
      break;
    case FontEndSy:
      PopNamed("font");
      ChangeFont();
      Next();
      break;
    case BRSy: DoLineBreak(SymbolSet{}); break;
    case HeadingSy: DoHeading(); break;
    case HRSy: DoHorizontalRule(); break;
    case PageSy:
      AddSection();
      AddPage();
      Next();
      break;
    case PreSy:
      // With WRAP the lines may be broken, so the content goes through the normal element routine
      // with just the "pre" style on the stack. Without it DoPre reads everything up to the end
      // tag itself.
      if (tok_.Attributes.Find(WrapSy)) {
        AddSection();
        Push("pre");
        Next();
      } else {
        DoPre();
      }
      break;
    case PreEndSy:
      PopNamed("pre");
      Next();
      break;
    case ImageSy:
    case PanelSy:
      DoPicture(sy);
      Next();
      break;
    case ASy:
      DoAnchor();
      Next();
      break;
    case AEndSy:
      EndAnchor();
      Next();
      break;
    case TextSy:
      DoText();
      Next();
      break;
    case TableSy: DoTable(); break;
    case InputSy:
    case SelectSy:
    case TextAreaSy: DoFormControl(); break;
    case MapSy: DoMap(); break;
    case ScriptSy:
      DoScript();
      Next();
      break;
    case ObjectSy: DoObject(); break;
    case NoBrSy:
    case NoBrEndSy:
      noBreak_ = sy == NoBrSy;
      Next();
      break;
    case WbrSy:
      if (section_) section_->AllowBreakAtEnd();
      Next();
      break;
    // Unknown symbols are skipped, which also guarantees progress. The end tag that DoObject
    // leaves behind is passed here too.
    default: Next(); break;
  }
}

void THtmlBuilder::DoText() {
  const TokenObj& t = tok_.Token;
  if (section_) {
    // Inside an open section even a single space is kept, since it separates words.
    section_->AddTokenObj(t);
  } else if (t.Count() > 0 && !(t.Count() == 1 && t.Chars()[0] == u' ')) {
    // White space between blocks makes no section.
    NewSection(cell_->Count() == 0);
    section_->AddTokenObj(t);
  }
}

// Collects the attributes first and pushes the element afterwards. The preformatted flag selects
// the fixed-pitch size table.
void THtmlBuilder::DoFont(bool preformatted) {
  bool baseFont = Sy() == BaseFontSy;
  int size = 0;
  uint32_t color = 0;
  bool haveColor = false, haveCharset = false;
  int charset = 0;
  std::string face;
  TAttributeList& attributes = tok_.Attributes;
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    switch (a.Which) {
      case SizeSy: {
        int32_t v = a.Value;
        // A signed size is relative to the base size: "+2" on a base of 3 gives 5, and on a base
        // of 6 it gives 8, clamped to 7. The length test keeps a lone sign from counting as
        // relative.
        if (a.Name.size() > 1 && (a.Name[0] == '+' || a.Name[0] == '-')) v += baseFontSize_;
        size = std::clamp<int32_t>(v, 1, 7);
        // BASEFONT moves the base for the relative sizes that follow it.
        if (baseFont) baseFontSize_ = size;
        break;
      }
      case ColorSy: haveColor = StyleUn::ParseColor(a.Name, false, color); break;
      case FaceSy:
        if (!baseFont && !a.Name.empty()) face = a.Name;
        break;
      case CharSetSy:
        if (!tok_.BOMFound) haveCharset = TranslateCharset(a.Name, charset, [this] { tok_.ConvertEucJp(); });
        break;
      default: break;
    }
  }
  // The push comes before the assignments, because the attributes only fill in what the pushed
  // style leaves unset.
  PushInline("font");
  TProperties& top = Top();
  if (haveColor) top.AssignIfUnset(Color, TStyleValue::Color(color | ScreenFacts().paletteFlag));
  // Zero means that no SIZE was given; the clamp above cannot produce it.
  if (size)
    top.AssignIfUnset(FontSize,
                      TStyleValue::Real(ReadHTML::FontSizeOf(size, preformatted, StyleUn::DefaultFontSize())));
  if (!face.empty()) {
    std::string installed = StyleUn::FirstInstalledFont(face);
    // If none of the listed faces is installed, the inherited family stays.
    if (!installed.empty()) top.AssignIfUnset(FontFamily, TStyleValue::Text(installed));
  }
  if (haveCharset) top.AssignCharSet(charset);
}

// ---- Anchors

void THtmlBuilder::DoAnchor() {
  TAttributeList& attributes = tok_.Attributes;
  const TAttribute* href = attributes.Find(HrefSy);
  std::string pseudo;
  if (href) {
    // Links do not nest, so a new HREF first closes the one still open. An anchor with only a NAME
    // leaves the open link alone.
    if (inLink_) EndAnchor();
    inLink_ = true;
    const TAttribute* target = attributes.Find(TargetSy);
    link_.Assign(href->Name, target ? target->Name : std::string(), attributes, tok_.SourcePos);
    if (const TAttribute* tab = attributes.Find(TabIndexSy)) link_.TabIndex = tab->Value;
    // Named anchors keep an empty pseudo class and so do not get link styling.
    pseudo = "link";
    SettleTabLinks();
  }
  Push("a", PushWith::All, pseudo);
  Top().CacheBackgroundColor();
  if (Top().BorderStyleNotBlank()) doc_.MarkInlineBorder(tok_.SourcePos, Top(), true);
  // From here on a section exists, which the name and link steps below rely on.
  if (section_) ChangeFont();
  else NewSection(cell_->Count() == 0);
  if (const TAttribute* name = attributes.Find(NameSy)) {
    std::string n = UpperCase(name->Name);
    // NAME="#top" and NAME="top" are both stored as "TOP".
    if (!n.empty() && n[0] == '#') n.erase(0, 1);
    doc_.IDNames.AddChPosObject(n, tok_.SourcePos);
    section_->AnchorName = true;
  }
  if (href) section_->ChangeLink(HrefSy, Top(), &link_);
}

void THtmlBuilder::EndAnchor() {
  if (inLink_) {
    // SetLast needs the runs of the open section. If a block has closed it meanwhile, an empty
    // list stands in. Both must happen before Clear empties the link.
    if (section_) link_.SetLast(section_->Fonts, tok_.SourcePos);
    else link_.SetLast(TNoRuns(), tok_.SourcePos);
    link_.Clear();
    inLink_ = false;
  }
  // Outside the test above, because an anchor with only a NAME has pushed an "a" entry as well.
  PopNamed("a");
  // After the pop Top() is the style around the anchor, which the following text returns to.
  if (section_) section_->ChangeLink(AEndSy, Top(), nullptr);
}

// Unlike EndAnchor, this leaves the stack alone when no link is open, so the entry of a named
// anchor survives.
void THtmlBuilder::EndLink() {
  if (inLink_) EndAnchor();
}

// ---- Pictures and panels

void THtmlBuilder::DoPicture(Symbol sy) {
  if (!section_) NewSection(cell_->Count() == 0);
  std::string name = sy == ImageSy ? "img" : "panel";
  Push(name);
  if (Top().BorderStyleNotBlank()) doc_.MarkInlineBorder(tok_.SourcePos, Top(), true);
  TFloatingObj* object = nullptr;
  if (sy == ImageSy) object = section_->AddImage(tok_.Attributes, cell_, tok_.TagStart);
  else object = section_->AddPanel(tok_.Attributes, cell_, tok_.TagStart);
  // The object takes its properties from its own stack entry, so this has to precede PopNamed.
  if (object) object->ProcessProperties(Top());
  PopNamed(name);
}

// ---- Preformatted text

void THtmlBuilder::DoPre() {
  AddSection();
  Push("pre");
  // Index of the PRE entry on the stack. Entries above it were opened inside this element; the
  // FONT end tag and the final PopTo depend on that.
  const int preDepth = stack_.Count() - 1;
  TBlock* block = OpenBlock();
  NewPreSection(true);
  TBlock* paragraph = nullptr;
  TBlock* formBlock = nullptr;
  // Used at paragraph edges, where an empty section would show as an extra blank line. Plain line
  // ends call AddSection directly, so blank lines in the text are kept.
  auto addIfNotEmpty = [this] {
    if (section_ && section_->Len > 0) AddSection();
    else DropSection();
  };
  // The section has to go in before its block is closed. A null paragraph afterwards means that
  // none is open, which the callers test.
  auto endParagraph = [&] {
    addIfNotEmpty();
    PopNamed("p");
    CloseBlock(paragraph);
    paragraph = nullptr;
  };
  auto endForm = [&] {
    AddSection();
    PopNamed("form");
    CloseBlock(formBlock);
    formBlock = nullptr;
    doc_.CurrentFormPtr = nullptr;
  };
  // Swallows a line end right behind a tag that has already started a new line, so that "<br>" at
  // the end of a source line gives one break and not two.
  auto skipLineEnd = [this] {
    if (tok_.Ch() == '\r') tok_.GetChSkipComments();
  };
  auto ensureSection = [this] {
    if (!section_) NewPreSection(false);
  };

  bool ended = false;
  // Reads by character, not by symbol, so that spaces and line ends survive. A branch should
  // therefore leave the tokenizer just behind what it handled. Character 0 is the end of input.
  while (!ended && tok_.Ch() != 0) {
    // Without the cast, bytes from 128 up could be negative where char is signed, and the test for
    // control characters would drop them.
    unsigned char c = static_cast<unsigned char>(tok_.Ch());
    if (c == '\r') {
      // Each line becomes its own section. "a", CR, CR, "b" makes three of them, the middle one
      // empty.
      ensureSection();
      AddSection();
      NewPreSection(false);
      tok_.GetChSkipComments();
      continue;
    }
    if (c < 9) {  // control characters never reach the text
      tok_.GetChSkipComments();
      continue;
    }
    if (c != '<') {
      tok_.NextPreText();
      ensureSection();
      section_->AddTokenObj(tok_.Token);
      continue;
    }
    // A tag is the one thing read with the normal HTML routine here; the loop then returns to
    // characters.
    Next();
    Symbol sy = Sy();
    if (IsFixedPitchTag(sy) || IsFixedPitchEndTag(sy)) continue;  // the text is fixed-pitch already
    if (IsStyleTag(sy)) {
      ensureSection();
      PushInline(ReadHTML::StartSymbolName(sy));
      ChangeFont();
      continue;
    }
    if (IsStyleEndTag(sy)) {
      PopNamed(ReadHTML::EndSymbolName(sy));
      ChangeFont();
      continue;
    }
    switch (sy) {
      case PSy:
        if (paragraph) endParagraph();
        else addIfNotEmpty();
        skipLineEnd();
        Push("p");
        paragraph = OpenBlock();
        NewPreSection(true);
        break;
      case PEndSy:
        // A stray end tag is ignored, since there is no paragraph block to close.
        if (paragraph) {
          endParagraph();
          NewPreSection(true);
        }
        break;
      case BRSy: {
        ensureSection();
        AddSection();
        bool before = false, after = false;
        ReadBreakProperties(before, after);
        // The line has been added by now, so the page break falls after it.
        if (before || after) AddPage();
        NewPreSection(false);
        skipLineEnd();
        break;
      }
      case ImageSy:
      case PanelSy:
        ensureSection();
        DoPicture(sy);
        break;
      case ASy:
        ensureSection();
        DoAnchor();
        break;
      case AEndSy: EndAnchor(); break;
      case TextSy:
        ensureSection();
        section_->AddTokenObj(tok_.Token);
        break;
      case InputSy:
      case SelectSy:
      case TextAreaSy:
        ensureSection();
        // False keeps the control from reading the next symbol as HTML, which would lose the
        // spacing of the text behind it.
        DoFormControl(false);
        break;
      case FormSy:
        // The paragraph lies inside the form's block, so it is closed first; the same order holds
        // at the form's end tag and after the loop.
        if (paragraph) endParagraph();
        if (formBlock) endForm();
        else AddSection();
        Push("form");
        formBlock = OpenBlock();
        doc_.CurrentFormPtr = &ThtmlForm::Create(doc_, &tok_.Attributes);
        NewPreSection(true);
        break;
      case FormEndSy:
        if (paragraph) endParagraph();
        if (formBlock) endForm();
        ensureSection();
        break;
      case FontSy:
      case BaseFontSy:
        ensureSection();
        DoFont(true);
        ChangeFont();
        break;
      case FontEndSy:
        // With nothing opened inside PRE, this end tag would pop a FONT from outside. If PRE has
        // index 4 and the stack holds 5 entries, 4 > 4 fails and the tag is ignored.
        if (stack_.Count() - 1 > preDepth) {
          PopNamed("font");
          ChangeFont();
        }
        break;
      case MapSy: DoMap(); break;
      case ScriptSy: DoScript(); break;
      case PageSy:
        ensureSection();
        AddSection();
        AddPage();
        NewPreSection(false);
        break;
      case ObjectSy: {
        // The object routine reads ahead as HTML; what follows the object
        // tag is read again as preformatted text.
        ensureSection();
        DoObject();
        tok_.Rewind(objectMark_);
        skipLineEnd();
        break;
      }
      case PreEndSy:
      case TableSy:
      case TDEndSy:
      // A table or the end of a cell also ends a PRE that was not closed.
      case THEndSy: ended = true; break;
      default: break;
    }
  }
  if (paragraph) endParagraph();
  if (formBlock) endForm();
  else AddSection();
  // Drops the entries left open inside PRE, such as a B without its end tag, so their style does
  // not leak into what follows.
  PopTo(preDepth);
  CloseBlock(block);
  // The end tag is used up here. TableSy, TDEndSy and THEndSy stay current, because the caller
  // still has to act on them.
  if (!ended || Sy() == PreEndSy) Next();
}

}  // namespace htmlengine
