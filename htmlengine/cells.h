// The cells around sections: TCell owns its float bookkeeping (the
// document and every table cell are one), TCellObjCell is a table cell's
// content with its link and title, TBlockCell is a block's content.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "htmlengine/cell_basic.h"
#include "htmlengine/float_indents.h"

namespace htmlengine {

class TCell : public TCellBasic {
 public:
  explicit TCell(TSectionDocument* document);
  TCell(TSectionDocument* document, const TCell& source);
  ~TCell() override;
  // The height is the larger of the sections' and the floats' reach.
  int32_t Layout(TSectionCanvas& canvas, int32_t y, int32_t width, int32_t availableHeight, int32_t blockHeight,
                 int32_t& scrollWidth, int32_t& charPos) override;
  int32_t Draw(TSectionCanvas& canvas, const TRect& clip, int32_t clipWidth, int32_t x, int32_t y, int32_t xRef,
               int32_t yRef) override;

  int32_t DrawYY = 0;  // document Y of the last paint

 private:
  std::unique_ptr<IndentManager> ownIndents_;
};

class TCellObjCell : public TCell {
 public:
  explicit TCellObjCell(TSectionDocument* document) : TCell(document) {}
  TCellObjCell(TSectionDocument* document, const TCellObjCell& source);
  // The cell's title and link answer where the sections found none.
  uint32_t GetURLAt(TSectionCanvas& canvas, int32_t x, int32_t y, std::unique_ptr<TUrlTarget>& link,
                    TFormControlObj*& control, std::string& title) override;

  TRect CellRect;  // paint coordinates, written by the table cell's painting
  std::string Title, Url, Target;
};

class TBlockCell : public TCellBasic {
 public:
  using TCellBasic::Layout;
  using TCellBasic::TCellBasic;
  // The content layout of a block at (x, y) with the block's references;
  // returns the summed height.
  int32_t Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef, int32_t width,
                 int32_t availableHeight, int32_t blockHeight, int32_t& scrollWidth, int32_t& charPos);

  int32_t TotalHeight = 0;
};

// Blocks paint from here up: the lowest section top lowers it.
constexpr int32_t kBlockCellDrawTop = 990000;

}  // namespace htmlengine
