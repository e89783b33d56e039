// The indent manager of a cell: the basic bookkeeping and the placing of
// floating pictures, panels and blocks.
#pragma once

#include <cstdint>

#include "htmlengine/image_obj.h"
#include "htmlengine/indent_manager.h"

namespace htmlengine {

class IndentManager : public IndentManagerBasic {
 public:
  // A left (5) or right (6) floating object at y: its Indent is set and an
  // indent record of no owner covers it with its spaces.
  void AddFloatObject(int32_t y, TFloatingObj& object);
  // A floating block: side 5 with the block's right edge, 6 with its
  // width. Like a floating picture it belongs to the cell: it counts for
  // clearing and for the cell's height.
  void AddBlockFloat(int32_t y, int32_t xOrWidth, int side, int32_t height);
};

}  // namespace htmlengine
