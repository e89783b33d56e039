// The block-level box as the cells around and inside it see it: its
// content cell, its converted box values, its positioning, the automatic
// bottom margin and the overflow clipping. Block layout builds the box
// model on this.
#pragma once

#include <cstdint>
#include <memory>

#include "htmlengine/section_base.h"
#include "htmlengine/style_convert.h"

namespace htmlengine {

class TBlockCell;
class TCellBasic;

// Positioning codes.
enum : uint8_t { posStatic = 0, posAbsolute = 1, posRelative = 2 };

class TBlock : public TSectionBase {
 public:
  // Makes the content cell (owner block: this block).
  TBlock(TSectionDocument* document, TCellBasic* ownerCell);
  ~TBlock() override;
  // A list item (TBlockLI) says so.
  virtual bool IsListItem() const { return false; }
  // A box value by its property index (MarginTop ... LeftPos).
  int32_t& Box(int propIndex) { return MargArray[static_cast<std::size_t>(propIndex - kBoxFirst)]; }

  std::unique_ptr<TBlockCell> MyCell;
  TCellBasic* OwnerCell;
  TMarginArray MargArray{};  // box values 9 to 36 in pixels
  uint8_t Positioning = posStatic;
  bool BottomAuto = false;    // the bottom margin was the automatic paragraph margin
  bool HideOverflow = false;  // overflow hidden, with a width over 20 pixels
};

}  // namespace htmlengine
