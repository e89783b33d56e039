// Left and right indents of floating objects in a cell, by vertical range.
#pragma once

#include <cstdint>
#include <vector>

namespace htmlengine {

struct IndentRec {
  int32_t X;                // relative to the left edge
  int32_t YT;               // top
  int32_t YB;               // bottom, open until the float's height is known
  const void* ID;           // the object that placed it, null for the cell's own floats
  bool BlockFloat = false;  // placed by a floating block
};

class IndentManagerBasic {
 public:
  static constexpr int32_t kOpenBottom = 9999999;

  int32_t Width = 0, ClipWidth = 0;
  std::vector<IndentRec> L, R;
  const void* CurrentID = nullptr;
  int32_t LfEdge = 0, RtEdge = 0;

  void Reset();
  void Init(int32_t left, int32_t right);
  int AddLeft(int32_t x, int32_t y);
  int AddRight(int32_t x, int32_t y);
  void DeleteLeft(int index);
  void DeleteRight(int index);
  int32_t LeftIndent(int32_t y) const;
  int32_t RightSide(int32_t y) const;
  int32_t ImageBottom() const;
  void GetClearY(int32_t& clearLeft, int32_t& clearRight) const;
  int32_t GetNextWiderY(int32_t y) const;

 private:
  bool Applies(const IndentRec& r, int32_t y) const {
    return r.YT <= y && y < r.YB && (r.ID == nullptr || r.ID == CurrentID);
  }
};

}  // namespace htmlengine
