// The builder's entry points, its property stack and the block-level
// elements of the body: paragraphs, headings, divisions, rules, breaks.
#include <algorithm>
#include <exception>

#include "htmlengine/block_kinds.h"
#include "htmlengine/builder_internal.h"
#include "htmlengine/cells.h"
#include "htmlengine/colors.h"
#include "htmlengine/engine_platform.h"
#include "htmlengine/html_builder.h"
#include "htmlengine/section_list.h"
#include "htmlengine/style_convert.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

// Documents with more links than this take their links out of the tab
// order: tabbing through them would be useless and slow.
constexpr int kTabLinkLimit = 400;
// Limits margins given as BODY attributes; those the viewer supplies are taken as they are.
constexpr int32_t kMaxBodyMargin = 200;

}  // namespace

// The builder is its own tokenizer's host: the tokenizer calls back the methods below for code
// pages, IDs, progress and includes.
THtmlBuilder::THtmlBuilder(TSectionList& document, THtmlParseHost* viewer, const TParseEvents& events)
    : doc_(document), viewer_(viewer), events_(events), tok_(*this) {}

THtmlBuilder::~THtmlBuilder() = default;

// ---- Tokenizer host

int32_t THtmlBuilder::InnermostCodePage() { return stack_.Count() ? Top().CodePage : 1252; }
// Entry 0 holds the properties of the document itself. While the stack is empty, both code page
// questions get 1252, Western European.
int32_t THtmlBuilder::DocumentCodePage() { return stack_.Count() ? stack_[0].CodePage : 1252; }

void THtmlBuilder::AddID(const std::string& id, int32_t sourcePos) { doc_.IDNames.AddChPosObject(id, sourcePos); }

// Without a viewer nobody can show progress, and -1 says so.
int THtmlBuilder::ProgressStart() { return viewer_ ? doc_.ProgressStart() : -1; }

void THtmlBuilder::OnProgress(int stage, int percent) {
  if (viewer_) viewer_->OnProgress(stage, percent);
}

// With no handler installed, an include command yields empty text.
std::string THtmlBuilder::Include(const std::string& command, std::vector<std::string> params) {
  return events_.Include ? events_.Include(command, params) : std::string();
}

// ---- Entry points

void THtmlBuilder::Initialize(std::string_view text) {
  // A document that was never given fonts gets defaults here, because the base entry below is
  // copied from DefProp.
  if (!doc_.Styles->DefProp)
    doc_.SetFonts("Times New Roman", "Courier New", 10, 10, 1, true, false, 0xFFFFFF, 0xFF, 0x800080, 0xFF0000, 0, 12);
  cell_ = &doc_;
  stack_.Clear();
  // A copy, so that the character set chosen below for this text does not change the document's
  // defaults.
  auto base = std::make_unique<TProperties>();
  base->CopyFrom(*doc_.Styles->DefProp);
  stack_.Push(std::move(base));
  // The base entry has to be on the stack already, since what the tokenizer finds out about the
  // encoding is written to it. A byte order mark takes precedence over converted Japanese text.
  tok_.SetDocumentView(text);
  if (tok_.BOMFound) stack_[0].AssignUTF8();
  else if (tok_.JapaneseConverted) stack_[0].AssignCharSet(128);
  if (viewer_) viewer_->SetCodePage(stack_[0].CodePage);
  // A body block exists before any BODY tag is read, so that content of pages without one has
  // somewhere to go. DoBodyTag replaces it when the tag comes.
  auto body = std::make_unique<TBodyBlock>(&doc_, nullptr, &doc_, stack_[0]);
  bodyBlock_ = body.get();
  doc_.AddSection(std::move(body), tok_.TagStart);
  cell_ = bodyBlock_->MyCell.get();
  link_.Clear();
  inLink_ = false;
  baseFontSize_ = 3;
  bodySeen_ = false;
  result_ = TParseResult{};
  doc_.CurrentFormPtr = nullptr;
  // Comes after the stack, cell and link have been set, because the new section is built from
  // them.
  NewSection(true);
  tok_.Attributes.Clear();
  tok_.InScript = tok_.InComment = false;
  noBreak_ = false;
  listLevel_ = tableDepth_ = 0;
  doc_.NoTabLinks = false;
}

// Also runs after a failed parse. The last open section is added first, the body colour needs the
// stack before it is cleared, and the tokenizer lets go of the text last because AddSection still
// reads TagStart.
void THtmlBuilder::Cleanup() {
  tok_.Attributes.Clear();
  AddSection();
  if (!bodySeen_) ApplySheetBodyBackground();
  stack_.Clear();
  link_.Clear();
  inLink_ = false;
  tok_.ReleaseDocument();
}

TParseResult THtmlBuilder::ParseHtml(std::string_view text) {
  Initialize(text);
  // Includes are honoured only while the body is being read.
  includeOn_ = true;
  try {
    tok_.Start();
    Next();
    // An empty terminator set makes this loop run to the end of the document.
    DoBody(SymbolSet{});
  } catch (const std::exception&) {
    // Malformed input never gets here; a failure (an open comment at the
    // end, memory) keeps what was built.
    result_.Ended = true;
  }
  includeOn_ = false;
  Cleanup();
  // Follows Cleanup, which may still put the last section into the document.
  SettleTabLinks();
  return result_;
}

// A page without a BODY tag still takes its colour from a sheet's rules
// for the body, wherever in the document the sheet stood.
void THtmlBuilder::ApplySheetBodyBackground() {
  // Tags left open at the end must not colour the body, so it inherits from the base entry alone.
  PopTo(1);
  if (stack_.Count() != 1) return;
  TProperties body;
  body.Inherit("body", stack_[0]);
  body.ApplyStyleRules(*doc_.Styles, stack_, "body", nullptr, nullptr, "", "", "");
  if (uint32_t c = body.GetBackgroundColor(); c != kNoColor) doc_.SetBackground(c);
}

// Links are counted as the tokenizer reads them: the links built before the
// count passed the limit give their tab stops back.
void THtmlBuilder::SettleTabLinks() {
  // With 400 links the tab stops stay; with 401 every run in the link list loses its focus
  // control.
  if (doc_.NoTabLinks || tok_.LinkTags <= kTabLinkLimit) return;
  doc_.NoTabLinks = true;
  for (TFontObj* run : doc_.LinkList()) run->DropFocusControl();
}

namespace ReadHTML {

TParseResult ParseHtmlDocument(std::string_view text, TSectionList& document, THtmlParseHost* viewer,
                               const TParseEvents& events) {
  THtmlBuilder builder(document, viewer, events);
  return builder.ParseHtml(text);
}

// Plain text is parsed with empty events, so no include handler is called.
TParseResult ParseTextDocument(std::string_view text, TSectionList& document, THtmlParseHost* viewer) {
  THtmlBuilder builder(document, viewer, TParseEvents{});
  return builder.ParseText(text);
}

}  // namespace ReadHTML

// ---- Property stack

TProperties& THtmlBuilder::Push(const std::string& tag, PushWith with, const std::string& pseudo,
                                TAttributeList* attributes) {
  // At the depth limit nothing is pushed and the caller gets the enclosing entry, so whatever it
  // then assigns lands there.
  if (stack_.Count() >= kMaxStackDepth) return Top();
  TAttributeList& a = attributes ? *attributes : tok_.Attributes;
  // Used again after PushNew, so the stack must not move its existing entries when it grows.
  TProperties& parent = Top();
  TProperties& top = stack_.PushNew();
  top.Inherit(tag, parent);
  std::string classes, id, title;
  // Stays null when there is no title attribute, which keeps a missing title apart from an empty
  // one.
  const std::string* titleOf = nullptr;
  std::shared_ptr<const TProperties> style;
  // None applies the rules for the tag alone, ClassStyle adds the class and inline style, and All
  // adds the ID and title as well.
  if (with != PushWith::None) {
    classes = a.GetClass();
    style = a.GetStyle(inlineStyles_);
  }
  if (with == PushWith::All) {
    id = a.GetID();
    if (a.Find(TitleSy)) {
      title = a.GetTitle();
      titleOf = &title;
    }
  }
  top.ApplyStyleRules(*doc_.Styles, stack_, tag, std::move(style), titleOf, pseudo, id, classes);
  return top;
}

// Closes the innermost entry of that tag, even with others still open above it. Without a match
// nothing happens, and entry 0, the document's own, is not searched.
void THtmlBuilder::PopNamed(const std::string& tag) {
  int i = stack_.Count() - 1;
  while (i >= 1 && stack_[i].PropTag != tag) --i;
  if (i < 1) return;
  // Has to come before the removal, because the mark is made from the entry's properties.
  if (stack_[i].BorderStyleNotBlank()) doc_.MarkInlineBorder(tok_.SourcePos, stack_[i], false);
  stack_.Remove(i);
  // Entries above keep what they set themselves and take the rest from
  // below again: a style closed out of order stops applying (also when it
  // was the first one pushed).
  for (int j = i; j < stack_.Count(); ++j) stack_[j].MergeUnset(stack_[j - 1], *doc_.Styles, stack_, j);
}

// Entry 0 survives even a count of 0.
void THtmlBuilder::PopTo(int count) {
  while (stack_.Count() > std::max(count, 1)) stack_.Pop();
}

// ---- Sections and blocks

void THtmlBuilder::AddSection() {
  // The move leaves section_ empty, so a second call in a row does nothing, and callers can use it
  // without asking whether a section is open.
  if (section_) cell_->AddSection(std::move(section_), tok_.TagStart);
}

void THtmlBuilder::DropSection() {
  if (!section_) return;
  // The section must leave the document's lists before it is destroyed, or they would keep
  // pointing at it.
  section_->RemoveFromDocumentLists();
  section_.reset();
}

// An open section is thrown away, not added: callers that want to keep its text call AddSection
// first. Properties, link and cell are those current at this moment.
void THtmlBuilder::NewSection(bool firstInBlock, bool withAttributes) {
  DropSection();
  section_ = std::make_unique<TSection>(&doc_, withAttributes ? &tok_.Attributes : nullptr, Top(), CurrentLink(), cell_,
                                        firstInBlock, this);
}

void THtmlBuilder::NewPreSection(bool firstInBlock) {
  DropSection();
  section_ = std::make_unique<TPreFormated>(&doc_, nullptr, Top(), CurrentLink(), cell_, firstInBlock, this);
}

// Adds the block to the current cell, then makes the block's own cell current, so sections made
// from here on go inside it. Push comes first, since the block takes its properties from the top
// entry. The plain pointer stays valid while the owning cell keeps the block.
TBlock* THtmlBuilder::OpenBlock(TAttributeList* attributes) {
  auto block = std::make_unique<TBlock>(&doc_, attributes ? attributes : &tok_.Attributes, cell_, Top());
  TBlock* raw = block.get();
  cell_->AddSection(std::move(block), tok_.TagStart);
  cell_ = raw->MyCell.get();
  return raw;
}

// The last section inside must have been added before this, or it would end up in the outer cell.
void THtmlBuilder::CloseBlock(TBlock* block) { cell_ = block->OwnerCell; }

// Called between Push and OpenBlock, so that the block is built with the result. A style rule that
// already set the alignment wins over the attribute, and unknown values are ignored.
void THtmlBuilder::ApplyAlignment(const TAttributeList& attributes) {
  const TAttribute* a = attributes.Find(AlignSy);
  if (!a) return;
  std::string v = LowerCase(a->Name);
  if (v == "middle") v = "center";
  if (v == "left" || v == "center" || v == "right" || v == "justify")
    Top().AssignIfUnset(TextAlign, TStyleValue::Text(v));
}

// The space below the last block of a container moves out to the
// container, where it collapses with what follows.
void THtmlBuilder::LastBottomMarginRule(TBlock* block) {
  // Needs the last section already in the block's cell, so callers run AddSection first.
  if (!Htmlsubs::ClearLastBlockBottomMargin(*block->MyCell)) return;
  block->Box(MarginBottom) = 14;
  block->BottomAuto = true;
}

void THtmlBuilder::AddPage() { cell_->AddSection(std::make_unique<TPage>(&doc_), tok_.TagStart); }

// ---- Body loop

void THtmlBuilder::DoBody(const SymbolSet& terminators) {
  // Returns with the terminator still current, leaving it to the caller that owns it. Nested
  // elements add their end tag to the terminators they were given, so a DIV without an end tag
  // inside a CENTER stops at the end of the CENTER, which then finds its own tag. Every other
  // branch must move the tokenizer on, or the loop would not end.
  for (;;) {
    Symbol sy = Sy();
    if (terminators.Contains(sy)) return;
    if (sy == EofSy) break;
    switch (sy) {
      case TitleSy: DoTitle(); break;
      case BodySy:
        // Text already read counts as content too: it would be lost. The
        // line ends between the head's tags are no content.
        if (!bodySeen_ && bodyBlock_->MyCell->Count() == 0 && !OpenSectionHasContent() && tableDepth_ == 0) DoBodyTag();
        // Set even when the tag was not applied: a second BODY is ignored, and Cleanup no longer
        // looks for a sheet colour.
        bodySeen_ = true;
        Next();
        break;
      case PSy: DoParagraph(terminators); break;
      case OLSy:
      case ULSy:
      case DirSy:
      case MenuSy:
      case DLSy:
        // Beyond the nesting limit only the list tag is skipped; its contents are read by this
        // loop.
        if (TooDeep()) {
          Next();
          break;
        }
        DoLists(sy, terminators);
        if (!terminators.Contains(Sy())) Next();
        break;
      case LISy: DoListItem(LIAloneSy, sy, 1, terminators, false, '1'); break;
      case DDSy:
      case DTSy: DoListItem(DLSy, sy, 1, terminators, false, '1'); break;
      case AddressSy:
      case BlockQuoteSy:
      case CenterSy:
      case FormSy:
      case DivSy: DoDivision(sy, terminators); break;
      case BaseSy: DoBase(); break;
      case LinkSy: DoLink(); break;
      case MetaSy: DoMeta(); break;
      case BgSoundSy: DoSound(); break;
      case StyleSy: DoStyle(); break;
      case FormEndSy:
        // Also reached when the form was cut short by an outer end tag and so is still the current
        // one.
        doc_.CurrentFormPtr = nullptr;
        Next();
        break;
      default:
        if (CommonSet().Contains(sy)) DoCommon();
        else Next();
        break;
    }
  }
  Next();
}

// A section of nothing but spaces counts as empty, so blanks between head tags do not keep a BODY
// tag from being applied.
bool THtmlBuilder::OpenSectionHasContent() const {
  if (!section_) return false;
  const std::u16string& text = section_->Buff;
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c != u' '; });
}

void THtmlBuilder::DoBodyTag() {
  DropSection();
  doc_.ClearControlLists();
  // Not popped here: the entry stays on the stack, so what is parsed afterwards inherits from the
  // body.
  Push("body");
  int32_t marginWidth = viewer_ ? viewer_->MarginWidth() : 10;
  int32_t marginHeight = viewer_ ? viewer_->MarginHeight() : 10;
  const uint32_t palette = ScreenFacts().paletteFlag;
  TAttributeList& attributes = tok_.Attributes;
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    uint32_t c;
    switch (a.Which) {
      case TextSy:
        // Style rules were applied by Push, so an attribute fills in only what they left unset.
        if (StyleUn::ParseColor(a.Name, false, c)) Top().AssignIfUnset(Color, TStyleValue::Color(c | palette));
        break;
      case BGColorSy:
        if (StyleUn::ParseColor(a.Name, false, c))
          Top().AssignIfUnset(BackgroundColor, TStyleValue::Color(c | palette));
        break;
      case LinkSy:
      case VLinkSy:
      case OLinkSy:
        if (StyleUn::ParseColor(a.Name, false, c)) {
          const char* state = a.Which == LinkSy ? "link" : a.Which == VLinkSy ? "visited" : "hover";
          // Link colours go into the style sheet as states, not onto the stack, and so apply to
          // links wherever they stand.
          doc_.Styles->SetPseudoColor(state, c | palette);
        }
        if (a.Which == OLinkSy) doc_.LinksActive = true;
        break;
      case BackgroundSy: Top().AssignIfUnset(BackgroundImage, TStyleValue::Text("url(" + a.Name + ")")); break;
      case MarginWidthSy:
      // The attributes are read in order, so the last one naming the same margin wins. 500 becomes
      // 200 and -5 becomes 0.
      case LeftMarginSy: marginWidth = std::clamp(a.Value, 0, kMaxBodyMargin); break;
      case MarginHeightSy:
      case TopMarginSy: marginHeight = std::clamp(a.Value, 0, kMaxBodyMargin); break;
      case BGPropertiesSy:
        if (SameTextAscii(a.Name, "fixed")) Top().AssignIfUnset(BackgroundAttachment, TStyleValue::Text("fixed"));
        break;
      default: break;
    }
  }
  // Assigned after the loop, when the attributes have had their say over the viewer's margins.
  Top().AssignIfUnset(MarginLeft, TStyleValue::Int(marginWidth));
  Top().AssignIfUnset(MarginRight, TStyleValue::Int(marginWidth));
  Top().AssignIfUnset(MarginTop, TStyleValue::Int(marginHeight));
  Top().AssignIfUnset(MarginBottom, TStyleValue::Int(marginHeight));
  // The new body takes the old one's place.
  TCellBasic* owner = bodyBlock_->OwnerCell;
  auto& sections = owner->Sections();
  // The old body block must be among its owner's sections, since the search result is erased
  // unchecked. Erasing destroys the block together with the cell that cell_ points to, so cell_ is
  // set anew below before a section is opened.
  sections.erase(std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return s.get() == bodyBlock_; }));
  auto body = std::make_unique<TBodyBlock>(&doc_, &tok_.Attributes, owner, Top());
  bodyBlock_ = body.get();
  owner->AddSection(std::move(body), tok_.TagStart);
  cell_ = bodyBlock_->MyCell.get();
  NewSection(true);
}

// ---- Paragraphs, headings, divisions

void THtmlBuilder::DoParagraph(const SymbolSet& terminators) {
  // A caller that stops at P handles the tag itself.
  if (terminators.Contains(PSy)) return;
  AddSection();
  tok_.SkipWhiteSpace();
  // Empty paragraphs collapse into one; the last one's attributes count.
  TAttributeList attributes = tok_.Attributes;
  // Next replaces the tokenizer's attributes, hence the copy above. Two P tags in a row before any
  // text give one paragraph with the attributes of the second.
  Next();
  while (Sy() == PSy || Sy() == PEndSy) {
    if (Sy() == PSy) attributes = tok_.Attributes;
    tok_.SkipWhiteSpace();
    Next();
  }
  Push("p", PushWith::All, "", &attributes);
  ApplyAlignment(attributes);
  TBlock* block = OpenBlock(&attributes);
  const SymbolSet& inside = ParagraphSet();
  // Any symbol outside the paragraph set ends the paragraph without an end tag and is left for the
  // caller.
  while (!terminators.Contains(Sy()) && inside.Contains(Sy())) {
    if (Sy() == OtherSy) Next();
    else DoCommon();
  }
  // A table directly after the paragraph follows without a gap.
  if (Sy() == TableSy) block->Box(MarginBottom) = 0;
  AddSection();
  // The section was added before its properties are popped and its block closed; the other
  // elements keep the same order.
  PopNamed("p");
  CloseBlock(block);
  if (Sy() == PEndSy) Next();
}

void THtmlBuilder::DoHeading() {
  // Kept in a local, because reading on may change the tokenizer's level before the name is used
  // to pop the entry.
  int level = tok_.HeadingLevel;
  if (level < 1 || level > 6) {
    Next();
    return;
  }
  AddSection();
  std::string name = "h" + std::to_string(level);
  Push(name);
  ApplyAlignment(tok_.Attributes);
  tok_.SkipWhiteSpace();
  TAttributeList attributes = tok_.Attributes;
  Next();
  // A CENTER directly after the heading tag becomes the heading's alignment and opens no division.
  if (Sy() == CenterSy) {
    Top().AssignIfUnset(TextAlign, TStyleValue::Text("center"));
    Next();
  }
  TBlock* block = OpenBlock(&attributes);
  // Built directly, since NewSection would read the tokenizer's attributes, which Next has already
  // replaced. No section is lost: AddSection emptied section_ above.
  section_ = std::make_unique<TSection>(&doc_, &attributes, Top(), CurrentLink(), cell_, true, this);
  const SymbolSet& inside = HeadingSet();
  for (;;) {
    Symbol sy = Sy();
    if (sy == PSy) DoParagraph(SymbolSet{});
    else if (inside.Contains(sy)) DoCommon();
    else if (sy == OtherSy) Next();
    else if (sy == DivSy) DoDivision(sy, SymbolSet{HeadingEndSy});
    else break;
  }
  AddSection();
  PopNamed(name);
  CloseBlock(block);
  if (Sy() == HeadingEndSy) Next();
}

void THtmlBuilder::DoDivision(Symbol sy, const SymbolSet& terminators) {
  if (TooDeep()) {
    Next();
    return;
  }
  TNestLevel level(*this);
  switch (sy) {
    case AddressSy:
    case BlockQuoteSy:
      AddSection();
      // Both end tags are accepted for either element, so a mismatched pair still closes.
      DoLists(sy, terminators + SymbolSet{AddressEndSy, BlockQuoteEndSy});
      if (Sy() == AddressEndSy || Sy() == BlockQuoteEndSy) Next();
      break;
    case CenterSy:
      AddSection();
      // CENTER opens no block: only the properties of its entry centre what follows, and its
      // attributes are not read.
      Push("center", PushWith::None);
      Next();
      DoBody(terminators + SymbolSet{CenterEndSy});
      AddSection();
      PopNamed("center");
      if (Sy() == CenterEndSy) Next();
      break;
    case FormSy:
      // FORM is among the terminators, so a form without an end tag ends where the next one
      // starts, and this loop opens that one beside it, not inside it.
      while (Sy() == FormSy) {
        AddSection();
        Push("form");
        TBlock* block = OpenBlock();
        doc_.CurrentFormPtr = &ThtmlForm::Create(doc_, &tok_.Attributes);
        Next();
        DoBody(terminators + SymbolSet{FormSy, FormEndSy});
        AddSection();
        PopNamed("form");
        LastBottomMarginRule(block);
        CloseBlock(block);
        // Only a form end tag clears the current form. When an outer end tag cuts the form short,
        // it stays current.
        if (Sy() == FormEndSy) {
          doc_.CurrentFormPtr = nullptr;
          Next();
        }
      }
      break;
    case DivSy: {
      AddSection();
      Push("div");
      ApplyAlignment(tok_.Attributes);
      TBlock* block = OpenBlock();
      // Opened before reading on, so that the first text lands inside the new block; the section
      // opened after CloseBlock takes text that follows the division.
      NewSection(true);
      Next();
      DoBody(terminators + SymbolSet{DivEndSy});
      AddSection();
      PopNamed("div");
      LastBottomMarginRule(block);
      CloseBlock(block);
      NewSection(false);
      if (Sy() == DivEndSy) Next();
      break;
    }
    default: Next(); break;
  }
}

// ---- Rules, breaks, pages

void THtmlBuilder::DoHorizontalRule() {
  AddSection();
  // The entry lives only while the rule is built: a rule has no content that could inherit from
  // it.
  Push("hr");
  auto block = THRBlock::Create(&doc_, &tok_.Attributes, cell_, Top());
  cell_->AddSection(std::move(block), tok_.TagStart);
  PopNamed("hr");
  Next();
}

void THtmlBuilder::ReadBreakProperties(bool& before, bool& after) {
  // A short-lived entry collects the page breaks that style rules, class or inline style give this
  // BR. It reads the tag's attributes, so callers must not have moved on yet.
  Push("br", PushWith::ClassStyle);
  bool inside = false;
  Top().GetPageBreaks(before, after, inside);
  PopNamed("br");
}

void THtmlBuilder::DoLineBreak(const SymbolSet& terminators) {
  if (terminators.Contains(BRSy)) return;
  bool before = false, after = false;
  // With a CLEAR attribute the new section receives the tag's attributes and no break mark is
  // added. If a page break follows, a further section with the same attributes starts after the
  // page.
  if (tok_.Attributes.Find(ClearSy)) {
    AddSection();
    NewSection(false, true);
    ReadBreakProperties(before, after);
    if (before || after) {
      AddSection();
      AddPage();
      NewSection(false, true);
    }
  } else {
    // The break mark needs a section to stand in, so a BR with none open gets one of its own.
    if (!section_) NewSection(false);
    section_->AddChar(kBreakMark, tok_.TagStart);
    // The text goes in before the page mark, so the break falls behind the line that BR ended.
    AddSection();
    ReadBreakProperties(before, after);
    if (before || after) AddPage();
    NewSection(false, true);
  }
  Next();
}

}  // namespace htmlengine
