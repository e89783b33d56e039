#include "htmlengine/cell_basic.h"

#include <algorithm>

#include "htmlengine/attributes.h"
#include "htmlengine/block.h"
#include "htmlengine/cells.h"
#include "htmlengine/float_indents.h"
#include "htmlengine/int_math.h"
#include "htmlengine/style_props.h"

namespace htmlengine {

TCellBasic::TCellBasic(TSectionDocument* document, const TCellBasic& source) : Document(document) {
  OwnerTag = source.OwnerTag;
  for (const auto& s : source.sections_) AddSection(s->CreateCopy(document), 0);
}

TCellBasic::~TCellBasic() = default;

void TCellBasic::AddSection(std::unique_ptr<TSectionBase> section, int32_t tagPosition) {
  if (!section) return;
  if (auto* text = dynamic_cast<TCellTextSection*>(section.get())) {
    if (text->HoldsSourceIndices()) text->Finish(tagPosition);
    if (section->Len == 0 && !text->IsPreformatted() && text->ClearSetting() == 0 && !text->HasAnchorMark()) {
      text->RemoveFromDocumentLists();
      return;
    }
  }
  section->SetDocument(Document);
  sections_.push_back(std::move(section));
}

int32_t TCellBasic::Layout(TSectionCanvas& canvas, int32_t y, int32_t width, int32_t availableHeight,
                           int32_t blockHeight, int32_t& scrollWidth, int32_t& charPos) {
  TopY = y;
  StartPos = charPos;
  int32_t h = 0;
  scrollWidth = 0;
  for (const auto& s : sections_) {
    int32_t sw = 0;
    h = Sat(int64_t{h} +
            s->Layout(canvas, 0, Sat(int64_t{y} + h), 0, 0, width, availableHeight, blockHeight, *IMgr, sw, charPos));
    scrollWidth = std::max(scrollWidth, sw);
  }
  Len = charPos - StartPos;
  return h;
}

void TCellBasic::GetMinMaxWidth(TSectionCanvas& canvas, int32_t& minWidth, int32_t& maxWidth) {
  minWidth = 0;
  maxWidth = 0;
  for (const auto& s : sections_) {
    int32_t mn = 0, mx = 0;
    s->GetMinMaxWidth(canvas, mn, mx);
    minWidth = std::max(minWidth, mn);
    maxWidth = std::max(maxWidth, mx);
  }
}

int32_t TCellBasic::Draw(TSectionCanvas& canvas, const TRect& clip, int32_t clipWidth, int32_t x, int32_t y,
                         int32_t xRef, int32_t yRef) {
  int32_t result = y;
  for (const auto& s : sections_) result = s->Draw(canvas, clip, *IMgr, x, xRef, yRef);
  return result;
}

uint32_t TCellBasic::GetURLAt(TSectionCanvas& canvas, int32_t x, int32_t y, std::unique_ptr<TUrlTarget>& link,
                              TFormControlObj*& control, std::string& title) {
  link.reset();
  control = nullptr;
  for (const auto& s : sections_) {
    if (!s->Covers(y)) continue;
    if (uint32_t found = s->GetURLAt(canvas, x, y, link, control, title)) return found;
  }
  return 0;
}

bool TCellBasic::FindObjectAt(int32_t x, int32_t y, TIDObject*& object, int32_t& xWithin, int32_t& yWithin) {
  object = nullptr;
  for (const auto& s : sections_)
    if (s->Covers(y) && s->FindObjectAt(x, y, object, xWithin, yWithin)) return true;
  return false;
}

int32_t TCellBasic::FindCursorAt(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t& atX, int32_t& atY,
                                 int32_t& caretHeight, bool& insideText) {
  for (const auto& s : sections_) {
    if (!s->Covers(y)) continue;
    int32_t pos = s->FindCursorAt(canvas, x, y, atX, atY, caretHeight, insideText);
    if (pos >= 0) return pos;
  }
  return -1;
}

int32_t TCellBasic::FindText(int32_t start, const std::u16string& text, bool matchCase) {
  for (const auto& s : sections_)
    if (int32_t pos = s->FindText(start, text, matchCase); pos >= 0) return pos;
  return -1;
}

int32_t TCellBasic::FindTextBackward(int32_t start, const std::u16string& text, bool matchCase) {
  for (auto it = sections_.rbegin(); it != sections_.rend(); ++it)
    if (int32_t pos = (*it)->FindTextBackward(start, text, matchCase); pos >= 0) return pos;
  return -1;
}

int32_t TCellBasic::DocPosToSourcePos(int32_t docPos) {
  for (const auto& s : sections_)
    if (int32_t pos = s->DocPosToSourcePos(docPos); pos >= 0) return pos;
  return -1;
}

int32_t TCellBasic::SourcePosToDocPos(int32_t sourcePos, bool takePreceding) {
  auto ask = [&](TSectionBase& s) { return s.SourcePosToDocPos(sourcePos, takePreceding); };
  if (takePreceding) {
    for (auto it = sections_.rbegin(); it != sections_.rend(); ++it)
      if (int32_t pos = ask(**it); pos >= 0) return pos;
  } else {
    for (const auto& s : sections_)
      if (int32_t pos = ask(*s); pos >= 0) return pos;
  }
  return -1;
}

bool TCellBasic::CursorToXY(TSectionCanvas* canvas, int32_t docPos, int32_t& x, int32_t& y) {
  for (const auto& s : sections_)
    if (s->CursorToXY(canvas, docPos, x, y)) return true;
  return false;
}

bool TCellBasic::GetCharAt(int32_t docPos, char16_t& ch, TIDObject*& object) {
  // Both ends inclusive: the position just past the cell's text is asked too.
  if (docPos < StartPos || docPos > int64_t{StartPos} + Len) return false;
  for (const auto& s : sections_)
    if (s->GetCharAt(docPos, ch, object)) return true;
  return false;
}

void TCellBasic::CopySelectedText() {
  if (!Document) return;
  int32_t selStart = Document->SelectionStart(), selEnd = Document->SelectionEnd();
  if (selStart >= selEnd) return;
  for (const auto& s : sections_) {
    if (s->StartPos >= selEnd) break;
    if (int64_t{s->StartPos} + s->Len > selStart) s->CopySelectedText();
  }
}

void TCellBasic::AddToPositionList() {
  for (const auto& s : sections_) s->AddToPositionList();
}

namespace Htmlsubs {

bool ClearLastBlockBottomMargin(TCellBasic& cell) {
  for (auto it = cell.Sections().rbegin(); it != cell.Sections().rend(); ++it) {
    auto* block = dynamic_cast<TBlock*>(it->get());
    if (!block || block->Positioning == posAbsolute) continue;
    bool cleared = false;
    if (block->BottomAuto) {
      block->Box(MarginBottom) = 0;
      cleared = true;
    }
    if (block->IsListItem()) return ClearLastBlockBottomMargin(*block->MyCell);
    return cleared;
  }
  return false;
}

}  // namespace Htmlsubs
}  // namespace htmlengine
