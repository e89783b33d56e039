#include "base/list_rows.h"

#include <algorithm>

void rows_flag_span(LinkedList* list, uint16_t flag, int32_t from, int32_t to, RowChanged changed, void* context) {
  if (!list) return;
  if (from > to) std::swap(from, to);
  for (ListNode* p = list->first; p; p = p->next) {
    const bool inside = from > 0 && p->position >= from && p->position <= to;
    const uint16_t flags = inside ? static_cast<uint16_t>(p->flags | flag) : static_cast<uint16_t>(p->flags & ~flag);
    if (flags == p->flags) continue;
    p->flags = flags;
    if (changed) changed(p, context);
  }
}

void rows_flag_only(LinkedList* list, uint16_t flag, ListNode* keep, RowChanged changed, void* context) {
  if (!list) return;
  for (ListNode* p = list->first; p; p = p->next) {
    const uint16_t flags = p == keep ? static_cast<uint16_t>(p->flags | flag) : static_cast<uint16_t>(p->flags & ~flag);
    if (flags == p->flags) continue;
    p->flags = flags;
    if (changed) changed(p, context);
  }
}

RowRun rows_deeper_after(ListNode* node) {
  RowRun run{nullptr, nullptr, 0};
  if (!node) return run;
  for (ListNode* p = node->next; p && p->level > node->level; p = p->next) {
    if (!run.first) run.first = p;
    run.last = p;
    ++run.count;
  }
  return run;
}

int32_t rows_collapse(LinkedList* list, ListNode* node) {
  if (!list || !node) return 0;
  node->flags &= static_cast<uint16_t>(~LIST_NODE_EXPANDED);
  const RowRun run = rows_deeper_after(node);
  if (!run.count) return 0;
  list_remove_range(list, run.first, run.last);
  return run.count;
}

int TreeLayout::line_x(int level) const {
  if (level <= 0) return 6;
  return compact ? 6 + 12 * level + 4 + 2 * (level - 1) : 6 + 20 * level + 4;
}

int TreeLayout::box_left(int level) const { return line_x(level) - 4; }

int TreeLayout::bullet_x(int level) const { return line_x(level + 1); }

int TreeLayout::text_left(const ListNode& node) const {
  const int level = row_level(&node);
  const bool parent = (node.flags & LIST_NODE_CHILDREN) != 0;
  if (compact && (parent || level == 0)) return line_x(level) + 23;
  return line_x(level) + 13;
}

bool TreeLayout::hits_box(int level, int x) const {
  const int left = box_left(level);
  return x >= left && x <= left + 10;
}

void TreeLines::compute(const ListNode* first, int n) {
  flags_.clear();
  offsets_.clear();
  levels_.clear();
  int deepest = 0;
  const ListNode* last = nullptr;
  for (const ListNode* p = first; p && static_cast<int>(levels_.size()) < n; p = p->next) {
    levels_.push_back(row_level(p));
    deepest = std::max(deepest, levels_.back());
    last = p;
  }
  // after[k]: whether the first later row at level k or less is at level k.
  std::vector<uint8_t> after(static_cast<size_t>(deepest) + 1, 0);
  int open = deepest;  // levels 0..open are still unresolved
  for (const ListNode* p = last ? last->next : nullptr; p && open >= 0; p = p->next) {
    const int level = row_level(p);
    if (level > open) continue;
    after[static_cast<size_t>(level)] = 1;
    open = level - 1;
  }
  const size_t rows = levels_.size();
  offsets_.resize(rows);
  size_t total = 0;
  for (size_t i = 0; i < rows; ++i) {
    offsets_[i] = total;
    total += static_cast<size_t>(levels_[i]) + 1;
  }
  flags_.resize(total);
  for (size_t i = rows; i-- > 0;) {
    const int level = levels_[i];
    std::copy(after.begin(), after.begin() + level + 1, flags_.begin() + static_cast<ptrdiff_t>(offsets_[i]));
    after[static_cast<size_t>(level)] = 1;
    std::fill(after.begin() + level + 1, after.end(), 0);
  }
}

bool TreeLines::continues(int i, int level) const {
  if (i < 0 || static_cast<size_t>(i) >= levels_.size() || level < 0 || level > levels_[static_cast<size_t>(i)])
    return false;
  return flags_[offsets_[static_cast<size_t>(i)] + static_cast<size_t>(level)] != 0;
}
