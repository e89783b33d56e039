// Lists, definition lists, ADDRESS and BLOCKQUOTE share one routine; LI,
// DD and DT one item routine. A missing LI end tag is implied by whatever
// the item does not hold.
#include "htmlengine/block_kinds.h"
#include "htmlengine/builder_internal.h"
#include "htmlengine/cells.h"
#include "htmlengine/section_list.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

bool IsList(Symbol sy) { return sy == OLSy || sy == ULSy || sy == DirSy || sy == MenuSy || sy == DLSy; }
// Lists whose nesting sets the markers.
bool CountsLevel(Symbol sy) { return sy == OLSy || sy == ULSy || sy == DirSy || sy == MenuSy; }

}  // namespace

// Reads from the start tag to the list's end tag, the end of the text or a terminator, and leaves
// that symbol current for the caller. Nested too deep, it drops just the start tag, so the content
// is read by the enclosing element.
void THtmlBuilder::DoLists(Symbol sy, const SymbolSet& terminators) {
  if (TooDeep()) {
    Next();
    return;
  }
  TNestLevel level(*this);
  int32_t number = 1;
  char type = '1';
  bool plain = false;
  TAttributeList& attributes = tok_.Attributes;
  if (sy == OLSy) {
    // A negative START is ignored and counting begins at 1; zero is accepted.
    if (const TAttribute* a = attributes.Find(StartSy); a && a->Value >= 0) number = a->Value;
    if (const TAttribute* a = attributes.Find(TypeSy); a && !a->Name.empty()) type = a->Name[0];
  } else if (sy == ULSy) {
    if (attributes.Find(PlainSy)) plain = true;
    else if (const TAttribute* a = attributes.Find(TypeSy))
      plain = SameTextAscii(a->Name, "none") || SameTextAscii(a->Name, "plain");
  }
  AddSection();
  const std::string name = ReadHTML::StartSymbolName(sy);
  Push(name);
  TBlock* block = OpenBlock();
  Next();
  // An end tag right after the start tag closes the block here, before listLevel_ is raised, so
  // there is nothing to lower again.
  Symbol first = Sy();
  if (first == OLEndSy || first == ULEndSy || first == DirEndSy || first == MenuEndSy || first == DLEndSy ||
      first == BlockQuoteEndSy) {
    PopNamed(ReadHTML::EndSymbolName(first));
    CloseBlock(block);
    return;
  }
  // DL, ADDRESS and BLOCKQUOTE leave the level alone. The same test guards the decrement below,
  // which keeps the two balanced.
  if (CountsLevel(sy)) ++listLevel_;
  const Symbol endSy = ReadHTML::EndSymbolOf(sy);
  // An unclosed DIV, CENTER or FORM has to stop at the next item or list end, otherwise it would
  // swallow the items that follow.
  const SymbolSet divisionEnds =
      terminators + SymbolSet{OLEndSy, LISy, ULEndSy, DirEndSy, MenuEndSy, DLEndSy, DDSy, DTSy, EofSy};
  do {
    Symbol s = Sy();
    if (s == PSy) {
      DoParagraph(terminators);
    } else if (CommonSet().Contains(s)) {
      DoCommon();
    } else if (IsList(s) && TooDeep()) {
      Next();
    } else if (IsList(s)) {
      DoLists(s, terminators);
      // The nested list leaves its own end tag current; unless the caller waits for that symbol,
      // it is passed here.
      if (!terminators.Contains(Sy())) Next();
    } else if (s == LISy || s == DDSy || s == DTSy) {
      // With START 3 the first items get 3 and 4; a VALUE of 10 on the third makes it 10 and the
      // next one 11. A VALUE of 0 changes nothing.
      if (s == LISy)
        if (const TAttribute* v = tok_.Attributes.Find(ValueSy); v && v->Value != 0) number = v->Value;
      DoListItem(sy, s, number, terminators, plain, type);
      ++number;
    } else if (s == AddressSy || s == BlockQuoteSy) {
      DoLists(s, terminators);
    } else if (s == CenterSy || s == FormSy || s == DivSy) {
      DoDivision(s, divisionEnds);
    } else if (!terminators.Contains(s)) {
      Next();
    }
    if (Sy() == EofSy || Sy() == endSy) break;
  } while (!terminators.Contains(Sy()));
  if (CountsLevel(sy)) --listLevel_;
  AddSection();
  LastBottomMarginRule(block);
  PopNamed(name);
  CloseBlock(block);
}

void THtmlBuilder::DoListItem(Symbol listKind, Symbol itemSy, int32_t number, const SymbolSet& terminators, bool plain,
                              char typeLetter) {
  if (TooDeep()) {
    Next();
    return;
  }
  TNestLevel level(*this);
  AddSection();
  const std::string name = ReadHTML::StartSymbolName(itemSy);
  Push(name);
  // Built after Push, since it takes its properties from Top(), and while cell_ is still the
  // enclosing cell.
  auto item = std::make_unique<TBlockLI>(&doc_, &tok_.Attributes, listLevel_, number, typeLetter, plain,
                                         UpperCase(ReadHTML::StartSymbolName(listKind)), cell_, Top());
  TBlockLI* block = item.get();
  cell_->AddSection(std::move(item), tok_.TagStart);
  cell_ = block->MyCell.get();
  NewSection(true);
  // Kept for its identity alone: if this section is still the open one at the end and holds
  // nothing, the item was empty.
  const TSection* first = section_.get();
  tok_.SkipWhiteSpace();
  Next();
  // False for ADDRESS and BLOCKQUOTE, where a P ends the item and is handled by DoLists instead of
  // being read inside it.
  const bool realList = IsList(listKind);
  for (bool more = true; more;) {
    Symbol s = Sy();
    if (s == PSy) {
      if (realList) DoParagraph(SymbolSet{});
      else more = false;
    } else if (s == PEndSy || s == OtherSy) {
      Next();
    } else if (ItemSet().Contains(s)) {
      DoCommon();
    } else if (IsList(s) && TooDeep()) {
      Next();
    } else if (IsList(s)) {
      DoLists(s, terminators);
      Htmlsubs::ClearLastBlockBottomMargin(*block->MyCell);
      if (!terminators.Contains(Sy())) Next();
    } else if (s == AddressSy || s == BlockQuoteSy || s == CenterSy || s == FormSy || s == DivSy) {
      DoDivision(s, terminators);
    } else if (s == TableSy) {
      DoTable();
    } else {
      // The symbol stays unread, and DoLists decides whether it is another item, its own end tag
      // or something to skip.
      more = false;
    }
  }
  // An empty item keeps a line for its marker.
  if (section_ && section_.get() == first && section_->Len == 0) section_->AddChar(kNoBreakSpace, tok_.TagStart);
  // Closes the last section before the margin is cleared, so that the clearing sees the item's
  // final content.
  AddSection();
  Htmlsubs::ClearLastBlockBottomMargin(*cell_);
  PopNamed(name);
  CloseBlock(block);
}

}  // namespace htmlengine
