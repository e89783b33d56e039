// What the list control does to its rows that needs no window: selection
// spans, the collapse of a tree row, and the tree's geometry and lines.
// Every walk over the rows is one pass, so a selection over a long list
// costs its length once.
#pragma once

#include <cstdint>
#include <vector>

#include "base/linked_list.h"

// Told of every row whose flags a walk changed.
using RowChanged = void (*)(ListNode* node, void* context);

// Rows from..to (positions, in either order; 0 and 0 for none) get the
// flag, every other row loses it.
void rows_flag_span(LinkedList* list, uint16_t flag, int32_t from, int32_t to, RowChanged changed, void* context);
// Only this row (NULL: none) keeps the flag.
void rows_flag_only(LinkedList* list, uint16_t flag, ListNode* keep, RowChanged changed, void* context);

// The rows after node that are deeper than it: the first and last of them,
// NULL when none.
struct RowRun {
  ListNode* first;
  ListNode* last;
  int32_t count;
};
RowRun rows_deeper_after(ListNode* node);
// Clears the expanded flag and removes the deeper rows after the node;
// returns how many were removed.
int32_t rows_collapse(LinkedList* list, ListNode* node);

// Tree geometry in pixels from the row's left edge.
struct TreeLayout {
  bool compact;
  int line_x(int level) const;    // the vertical line of that level
  int box_left(int level) const;  // the 9 x 9 box on a row with children
  int text_left(const ListNode& node) const;
  int bullet_x(int level) const;  // compact trees: centre of the bullet
  // Whether x hits the box of a row at that level (its start to 10 pixels beyond).
  bool hits_box(int level, int x) const;
};
constexpr int TREE_BOX = 9;
constexpr int TREE_LEAF_STUB = 9;

// Which tree lines continue through rows: for each of n consecutive rows
// from first, whether the row's ancestor (or, at its own level, the row
// itself) has a later sibling. One pass over the rows below the last one,
// ending at the first row of level 0.
class TreeLines {
 public:
  void compute(const ListNode* first, int n);
  // Row index i of the computed rows, level 0 up to the row's own.
  bool continues(int i, int level) const;

 private:
  std::vector<uint8_t> flags_;  // row i's entries start at offsets_[i]
  std::vector<size_t> offsets_;
  std::vector<int> levels_;
};

inline int row_level(const ListNode* node) { return node && node->level > 0 ? node->level : 0; }
