// Row operations of the list control: selection spans, collapse, tree
// geometry and the tree lines that continue to later siblings.
#include "base/list_rows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Rows without data, since these operations look only at level, flags and position.
struct Levels {
  LinkedList list{};
  explicit Levels(const std::vector<int>& levels) {
    list_init(&list, 4, LIST_MODE_REFERENCE, 0);
    for (int level : levels) {
      list_append(&list, nullptr);
      list.last->level = static_cast<int16_t>(level);
    }
  }
  ~Levels() { list_free_all(&list); }
  std::vector<int> levels() const {
    std::vector<int> out;
    for (const ListNode* p = list.first; p; p = p->next) out.push_back(p->level);
    return out;
  }
  std::vector<int> marked() const {
    std::vector<int> out;
    for (const ListNode* p = list.first; p; p = p->next)
      if (p->flags & LIST_NODE_MARKED) out.push_back(p->position);
    return out;
  }
};

// Notes the position of each row reported, in the order of the calls; the second argument must
// point to a vector of int.
void record(ListNode* node, void* changed) { static_cast<std::vector<int>*>(changed)->push_back(node->position); }

TEST(ListRows, SpansTellOfTheRowsTheyChange) {
  Levels rows({0, 0, 0, 0, 0, 0});
  std::vector<int> changed;
  rows_flag_span(&rows.list, LIST_NODE_MARKED, 2, 4, record, &changed);
  EXPECT_EQ(rows.marked(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(changed, (std::vector<int>{2, 3, 4}));
  changed.clear();
  // From {2, 3, 4} to {3, 4, 5}: row 2 loses the flag and row 5 gains it. Rows 3 and 4 keep it and
  // are not reported, so callers redraw only real changes.
  rows_flag_span(&rows.list, LIST_NODE_MARKED, 5, 3, record, &changed);  // either order
  EXPECT_EQ(rows.marked(), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(changed, (std::vector<int>{2, 5}));
  changed.clear();
  rows_flag_only(&rows.list, LIST_NODE_MARKED, rows.list.first, record, &changed);
  EXPECT_EQ(rows.marked(), std::vector<int>{1});
  EXPECT_EQ(changed, (std::vector<int>{1, 3, 4, 5}));
  // Positions start at 1, so the span 0 to 0 holds no row and clears the flag everywhere. The
  // callback may be null.
  rows_flag_span(&rows.list, LIST_NODE_MARKED, 0, 0, nullptr, nullptr);
  EXPECT_TRUE(rows.marked().empty());
}

// Removal runs from the next row up to the first one at the node's own level or less. From
// position 1 in {0, 1, 2, 1, 0, 1} it takes levels 1, 2, 1 and stops at the second 0. A node with
// nothing below returns 0 but still loses its expanded flag.
TEST(ListRows, CollapseRemovesTheDeeperRowsThatFollow) {
  struct Row {
    std::vector<int> levels;
    int position;
    int removed;
    std::vector<int> left;
  } rows[] = {
      {{0, 1, 2, 1, 0, 1}, 1, 3, {0, 0, 1}},
      {{0, 1, 2, 1, 0, 1}, 2, 1, {0, 1, 1, 0, 1}},
      {{0, 1, 2, 1, 0, 1}, 5, 1, {0, 1, 2, 1, 0}},
      {{0, 1, 0}, 3, 0, {0, 1, 0}},
  };
  for (const Row& row : rows) {
    Levels tree(row.levels);
    ListNode* node = list_node_at(&tree.list, row.position);
    node->flags |= LIST_NODE_EXPANDED;
    EXPECT_EQ(rows_collapse(&tree.list, node), row.removed);
    EXPECT_EQ(tree.levels(), row.left);
    EXPECT_FALSE(node->flags & LIST_NODE_EXPANDED);
    // The rows left must be numbered from 1 without gaps, because lookups and spans go by
    // position.
    int position = 0;
    for (const ListNode* p = tree.list.first; p; p = p->next) EXPECT_EQ(p->position, ++position);
    EXPECT_EQ(tree.list.count, position);
  }
}

TEST(ListRows, TreeGeometry) {
  const TreeLayout wide{false}, compact{true};
  struct Row {
    int level;
    int wide_line, compact_line;
  } rows[] = {{0, 6, 6}, {1, 30, 22}, {2, 50, 36}, {3, 70, 50}};
  for (const Row& row : rows) {
    EXPECT_EQ(wide.line_x(row.level), row.wide_line);
    EXPECT_EQ(compact.line_x(row.level), row.compact_line);
    // The box hit zone: 2 at level 0, else level x 20 + 6; it covers the box drawn.
    const int start = row.level == 0 ? 2 : row.level * 20 + 6;
    // The zone is 11 pixels wide. At level 1 it starts at 26: 25 misses, 26 and 36 hit, 37 misses.
    EXPECT_FALSE(wide.hits_box(row.level, start - 1));
    EXPECT_TRUE(wide.hits_box(row.level, start));
    EXPECT_TRUE(wide.hits_box(row.level, start + 10));
    EXPECT_FALSE(wide.hits_box(row.level, start + 11));
    for (const TreeLayout& layout : {wide, compact})
      for (int x = layout.box_left(row.level); x < layout.box_left(row.level) + TREE_BOX; ++x)
        EXPECT_TRUE(layout.hits_box(row.level, x));
  }
  EXPECT_TRUE(compact.hits_box(1, 18));  // 12 + 6
}

// What a row's lines are, found the slow way: for each level up to the
// row's own, the first later row at that level or less is at that level.
std::vector<bool> slow_lines(const ListNode* row) {
  std::vector<bool> out;
  // For a row at level 1 followed by levels 2 and 0, k = 0 skips the 2 and finds the 0, so that
  // line continues; k = 1 stops at the same 0, so its line ends.
  for (int k = 0; k <= row->level; ++k) {
    const ListNode* p = row->next;
    while (p && p->level > k) p = p->next;
    out.push_back(p && p->level == k);
  }
  return out;
}

TEST(ListRows, TreeLinesOfAWindowMatchEachRowsOwn) {
  // A fixed seed repeats the same trees, so the round printed on failure can be run again.
  std::srand(7);
  for (int round = 0; round < 50; ++round) {
    std::vector<int> levels{0};
    // A level rises by at most one from row to row, as in a real tree, but may fall by two; max
    // keeps it from going below 0.
    for (int i = 1; i < 40; ++i)
      levels.push_back(std::max(0, levels.back() + std::rand() % 3 - 1 - (std::rand() % 4 == 0)));
    Levels tree(levels);
    // The last window possible is rows 30 to 39 of 40, so later siblings often lie outside it and
    // compute has to look beyond its end.
    const int first = 1 + std::rand() % 30, n = 1 + std::rand() % 10;
    TreeLines lines;
    lines.compute(list_node_at(&tree.list, first), n);
    const ListNode* row = list_node_at(&tree.list, first);
    for (int i = 0; i < n && row; ++i, row = row->next) {
      const std::vector<bool> expected = slow_lines(row);
      for (int k = 0; k <= row->level; ++k)
        EXPECT_EQ(lines.continues(i, k), expected[k]) << round << " " << i << " " << k;
      EXPECT_FALSE(lines.continues(i, row->level + 1));
    }
  }
}

}  // namespace
