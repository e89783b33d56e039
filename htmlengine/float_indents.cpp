/*
 * Places floats by reading the free edge at a height and recording a new edge that lasts down to
 * the float's bottom. The old edge is read before the record is added, since the float stands
 * against it. Other alignments than left and right record nothing.
 */
#include "htmlengine/float_indents.h"

#include "htmlengine/int_math.h"

namespace htmlengine {

// Records and Indent are relative to the left edge, as LeftIndent and
// RightSide read them back.
void IndentManager::AddFloatObject(int32_t y, TFloatingObj& o) {
  int64_t total = int64_t{o.ObjWidth} + o.HSpaceL + o.HSpaceR;
  int32_t bottom = Sat(int64_t{y} + o.ObjHeight + o.VSpaceT + o.VSpaceB);
  if (o.ObjAlign == ALeft) {
    int64_t l = LeftIndent(y);
    o.Indent = Sat(l + o.HSpaceL - LfEdge);
    int i = AddLeft(Sat(l + total - LfEdge), y);
    L[static_cast<std::size_t>(i)].YB = bottom;
    L[static_cast<std::size_t>(i)].ID = nullptr;
  } else if (o.ObjAlign == ARight) {
    int64_t r = RightSide(y);
    int i = AddRight(Sat(r - total - LfEdge), y);
    R[static_cast<std::size_t>(i)].YB = bottom;
    R[static_cast<std::size_t>(i)].ID = nullptr;
    // With LfEdge 10, r 310, ObjWidth 100 and side spaces of 5, total is 110: the record stands at
    // 190 and the object at 195.
    o.Indent = Sat(r + o.HSpaceL - total - LfEdge);
  }
}

void IndentManager::AddBlockFloat(int32_t y, int32_t xOrWidth, int side, int32_t height) {
  int32_t bottom = Sat(int64_t{y} + height);
  if (side == ALeft) {
    int i = AddLeft(Sat(int64_t{xOrWidth} - LfEdge), y);
    L[static_cast<std::size_t>(i)].YB = bottom;
    L[static_cast<std::size_t>(i)].ID = nullptr;
    L[static_cast<std::size_t>(i)].BlockFloat = true;
  } else if (side == ARight) {
    int i = AddRight(Sat(int64_t{RightSide(y)} - xOrWidth - LfEdge), y);
    R[static_cast<std::size_t>(i)].YB = bottom;
    R[static_cast<std::size_t>(i)].ID = nullptr;
    R[static_cast<std::size_t>(i)].BlockFloat = true;
  }
}

}  // namespace htmlengine
