#include "htmlengine/cells.h"

#include <algorithm>

#include "htmlengine/attributes.h"
#include "htmlengine/block.h"
#include "htmlengine/int_math.h"

namespace htmlengine {

// ---- TCell

TCell::TCell(TSectionDocument* document) : TCellBasic(document), ownIndents_(std::make_unique<IndentManager>()) {
  IMgr = ownIndents_.get();
}

TCell::TCell(TSectionDocument* document, const TCell& source)
    : TCellBasic(document, source), ownIndents_(std::make_unique<IndentManager>()) {
  IMgr = ownIndents_.get();
}

TCell::~TCell() = default;

int32_t TCell::Layout(TSectionCanvas& canvas, int32_t y, int32_t width, int32_t availableHeight, int32_t blockHeight,
                      int32_t& scrollWidth, int32_t& charPos) {
  IMgr->Reset();
  IMgr->Init(0, width);
  IMgr->Width = width;
  const void* savedOwner = IMgr->CurrentID;
  IMgr->CurrentID = this;
  int left = IMgr->AddLeft(0, y);
  int right = IMgr->AddRight(width, y);
  int32_t h = TCellBasic::Layout(canvas, y, width, availableHeight, blockHeight, scrollWidth, charPos);
  // The levels are the first entries after the reset; floats come after.
  IMgr->DeleteRight(right);
  IMgr->DeleteLeft(left);
  IMgr->CurrentID = savedOwner;
  return std::max<int32_t>(h, Sat(int64_t{IMgr->ImageBottom()} - TopY));
}

int32_t TCell::Draw(TSectionCanvas& canvas, const TRect& clip, int32_t clipWidth, int32_t x, int32_t y, int32_t xRef,
                    int32_t yRef) {
  IMgr->Init(x, Sat(int64_t{x} + IMgr->Width));
  IMgr->ClipWidth = clipWidth;
  DrawYY = y;
  return TCellBasic::Draw(canvas, clip, clipWidth, x, y, xRef, yRef);
}

// ---- TCellObjCell

TCellObjCell::TCellObjCell(TSectionDocument* document, const TCellObjCell& source)
    : TCell(document, source), CellRect(source.CellRect), Title(source.Title), Url(source.Url), Target(source.Target) {}

uint32_t TCellObjCell::GetURLAt(TSectionCanvas& canvas, int32_t x, int32_t y, std::unique_ptr<TUrlTarget>& link,
                                TFormControlObj*& control, std::string& title) {
  uint32_t result = TCellBasic::GetURLAt(canvas, x, y, link, control, title);
  int64_t py = int64_t{y} - (Document ? Document->ScrollTop() : 0);
  bool inside = x >= CellRect.Left && x < CellRect.Right && py >= CellRect.Top && py < CellRect.Bottom;
  if (!inside) return result;
  if (!(result & guTitle) && !Title.empty()) {
    title = Title;
    result |= guTitle;
  }
  if (!(result & guUrl) && !Url.empty()) {
    link = std::make_unique<TUrlTarget>();
    link->URL = Url;
    link->Target = Target;
    result |= guUrl;
  }
  return result;
}

// ---- TBlockCell

int32_t TBlockCell::Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef, int32_t width,
                           int32_t availableHeight, int32_t blockHeight, int32_t& scrollWidth, int32_t& charPos) {
  TopY = y;
  StartPos = charPos;
  int32_t h = 0;
  int32_t widest = 0;
  ContentBottom = 0;
  DrawTop = kBlockCellDrawTop;
  DrawBottom = 0;
  for (const auto& s : sections_) {
    int32_t sw = 0;
    h = Sat(int64_t{h} + s->Layout(canvas, x, Sat(int64_t{y} + h), xRef, yRef, width, availableHeight, blockHeight,
                                   *IMgr, sw, charPos));
    widest = std::max(widest, sw);
    auto* block = dynamic_cast<TBlock*>(s.get());
    if (!block || block->Positioning != posAbsolute) ContentBottom = std::max(ContentBottom, s->ContentBottom);
    DrawTop = std::min(DrawTop, s->DrawTop);
    DrawBottom = std::max(DrawBottom, s->DrawBottom);
  }
  scrollWidth = OwnerBlock && OwnerBlock->HideOverflow ? width : widest;
  Len = charPos - StartPos;
  TotalHeight = h;
  return h;
}

}  // namespace htmlengine
