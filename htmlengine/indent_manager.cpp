/*
 * Answers how far floats narrow the text of a cell at a given height. AddLeft and AddRight store a
 * float's offset and top with the bottom open, under the CurrentID of that moment, and return its
 * index. LeftIndent and RightSide consult records of the cell itself and of CurrentID, while the
 * bottom queries count the cell's own floats alone.
 */
#include "htmlengine/indent_manager.h"

namespace htmlengine {

void IndentManagerBasic::Reset() {
  L.clear();
  R.clear();
  CurrentID = nullptr;
}

void IndentManagerBasic::Init(int32_t left, int32_t right) {
  LfEdge = left;
  RtEdge = right;
  CurrentID = nullptr;
}

int IndentManagerBasic::AddLeft(int32_t x, int32_t y) {
  L.push_back({x, y, kOpenBottom, CurrentID});
  return static_cast<int>(L.size()) - 1;
}

int IndentManagerBasic::AddRight(int32_t x, int32_t y) {
  R.push_back({x, y, kOpenBottom, CurrentID});
  return static_cast<int>(R.size()) - 1;
}

// Later records move down by one, so indexes handed out for them no longer match.
void IndentManagerBasic::DeleteLeft(int index) {
  if (index >= 0 && index < static_cast<int>(L.size())) L.erase(L.begin() + index);
}

void IndentManagerBasic::DeleteRight(int index) {
  if (index >= 0 && index < static_cast<int>(R.size())) R.erase(R.begin() + index);
}

// The largest X wins: with LfEdge 10 and floats at 30 and 50 covering y, the result is 60.
int32_t IndentManagerBasic::LeftIndent(int32_t y) const {
  bool any = false;
  int32_t best = 0;
  for (const auto& r : L)
    if (Applies(r, y) && (!any || r.X > best)) {
      best = r.X;
      any = true;
    }
  return any ? best + LfEdge : LfEdge;
}

int32_t IndentManagerBasic::RightSide(int32_t y) const {
  bool any = false;
  int32_t best = 0;
  for (const auto& r : R)
    if (Applies(r, y) && (!any || r.X < best)) {
      best = r.X;
      any = true;
    }
  return any ? best + LfEdge : RtEdge;
}

int32_t IndentManagerBasic::ImageBottom() const {
  int32_t b = 0;
  for (const auto* list : {&L, &R})
    for (const auto& r : *list)
      if (r.ID == nullptr && r.YB > b) b = r.YB;
  return b;
}

// One below the lowest bottom, so a bottom of 40 gives 41 and a side without own floats gives 0.
void IndentManagerBasic::GetClearY(int32_t& clearLeft, int32_t& clearRight) const {
  auto lowest = [](const std::vector<IndentRec>& list) {
    int32_t b = -1;
    for (const auto& r : list)
      if (r.ID == nullptr && r.YB > b) b = r.YB;
    return b + 1;
  };
  clearLeft = lowest(L);
  clearRight = lowest(R);
}

// Returns y itself when no own float ends below it, which callers can take as no further widening.
int32_t IndentManagerBasic::GetNextWiderY(int32_t y) const {
  bool any = false;
  int32_t best = y;
  for (const auto* list : {&L, &R})
    for (const auto& r : *list)
      if (r.ID == nullptr && r.YB > y && (!any || r.YB < best)) {
        best = r.YB;
        any = true;
      }
  return best;
}

}  // namespace htmlengine
