#include "htmlengine/block.h"

#include "htmlengine/cells.h"

namespace htmlengine {

TBlock::TBlock(TSectionDocument* document, TCellBasic* ownerCell)
    : TSectionBase(document), MyCell(std::make_unique<TBlockCell>(document)), OwnerCell(ownerCell) {
  MyCell->OwnerBlock = this;
}

TBlock::~TBlock() = default;

}  // namespace htmlengine
