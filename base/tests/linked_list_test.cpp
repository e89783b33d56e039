#include "base/linked_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

// Checks the invariants that hold after every operation.
void expect_invariants(const LinkedList& list) {
  int32_t n = 0;
  const ListNode* previous = nullptr;
  for (const ListNode* p = list.first; p; p = p->next) {
    ++n;
    EXPECT_EQ(p->position, n);
    EXPECT_EQ(p->previous, previous);
    previous = p;
  }
  EXPECT_EQ(n, list.count);
  EXPECT_EQ(list.last, previous);
  if (list.first) {
    EXPECT_EQ(list.first->previous, nullptr);
  }
  if (list.last) {
    EXPECT_EQ(list.last->next, nullptr);
  }
}

std::vector<int> values(LinkedList& list) {
  std::vector<int> out;
  for (ListNode* p = list.first; p; p = p->next) out.push_back(*static_cast<int*>(list_node_data(&list, p)));
  return out;
}

// Alloc/free callbacks that count live blocks.
std::map<void*, int32_t> live_blocks;
void* counting_alloc(int32_t size, uint16_t) {
  void* p = std::malloc(static_cast<size_t>(size));
  live_blocks[p] = size;
  return p;
}
void counting_free(void* p) {
  EXPECT_EQ(live_blocks.erase(p), 1u) << "freed a block the list did not allocate";
  std::free(p);
}

int compare_int(void* a, void* b, intptr_t) { return *static_cast<int*>(a) - *static_cast<int*>(b); }

int64_t compare_calls = 0;
int counting_compare(void* a, void* b, intptr_t user) {
  ++compare_calls;
  return compare_int(a, b, user);
}

TEST(LinkedList, AppendInsertRemoveKeepInvariantsInEveryMode) {
  for (uint16_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    static int source[5] = {10, 20, 30, 40, 50};
    LinkedList list;
    list_init(&list, sizeof(int), mode, 0);
    for (int& v : source) ASSERT_EQ(list_append(&list, &v), 1);
    expect_invariants(list);
    EXPECT_EQ(values(list), (std::vector<int>{10, 20, 30, 40, 50}));
    if (mode == 0) {
      EXPECT_EQ(list.first->data, &source[0]);
    } else if (mode == 1) {
      EXPECT_NE(list.first->data, &source[0]);
    }

    int five = 5;
    ListNode* added = list_insert_before(&list, list.first, &five);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(list.first, added);
    EXPECT_EQ(added->position, 1);
    expect_invariants(list);

    int thirty_five = 35;
    list_insert_before(&list, list.first->next->next->next->next, &thirty_five);
    expect_invariants(list);
    EXPECT_EQ(values(list), (std::vector<int>{5, 10, 20, 30, 35, 40, 50}));

    ListNode* after = list_remove(&list, list.first->next);  // 10
    EXPECT_EQ(*static_cast<int*>(list_node_data(&list, after)), 20);
    ListNode* before = list_remove(&list, list.last);  // 50: the one before it comes back
    EXPECT_EQ(before, list.last);
    expect_invariants(list);
    EXPECT_EQ(values(list), (std::vector<int>{5, 20, 30, 35, 40}));
    list_free_all(&list);
    expect_invariants(list);
  }
}

TEST(LinkedList, EdgeCases) {
  LinkedList list;
  int v[4] = {1, 2, 3, 4};

  list_init(&list, sizeof(int), 0, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list_append(&list, &v[i]), 1);
  EXPECT_EQ(list_append(&list, &v[3]), 0);
  EXPECT_EQ(list_error, LIST_ERR_MAXIMUM);
  EXPECT_EQ(list_insert_before(&list, list.first, &v[3]), nullptr);
  EXPECT_EQ(list_error, LIST_ERR_MAXIMUM);
  EXPECT_EQ(list.count, 3);
  list_free_all(&list);

  list_init(&list, sizeof(int), 0, 0);
  list_append(&list, &v[0]);
  EXPECT_EQ(list_remove(&list, list.first), nullptr);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.last, nullptr);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list_remove(&list, nullptr), nullptr);
  EXPECT_EQ(list_error, LIST_ERR_EMPTY);
  EXPECT_EQ(list_insert_before(&list, nullptr, &v[0]), nullptr);
  EXPECT_EQ(list_error, LIST_ERR_EMPTY);

  ListNode* marked = reinterpret_cast<ListNode*>(1);
  list_append(&list, &v[0]);
  EXPECT_EQ(list_count_marked(&list, &marked), 0);
  EXPECT_EQ(marked, nullptr);
  list.first->flags |= LIST_NODE_MARKED;
  EXPECT_EQ(list_count_marked(&list, &marked), 1);
  EXPECT_EQ(marked, list.first);
  EXPECT_EQ(list_first_marked(&list), list.first);
  list_clear_marks(&list);
  EXPECT_EQ(list_first_marked(&list), nullptr);
  EXPECT_EQ(list_data_at(&list, 1), &v[0]);
  EXPECT_EQ(list_data_at(&list, 2), nullptr);
  list_free_all(&list);
}

// The last (size, tag) the list asked of its alloc callback.
int32_t last_alloc_size = -1;
uint16_t last_alloc_tag = 0xFFFF;
void* recording_alloc(int32_t size, uint16_t tag) {
  last_alloc_size = size;
  last_alloc_tag = tag;
  return std::malloc(size > 0 ? static_cast<size_t>(size) : 1);
}

// The sized and tagged forms pass their size or tag on and take the
// element size or tag 0 for the other; in copy mode the data block is the
// list's last allocation.
TEST(LinkedList, SizedAndTaggedFormsPassTheirArguments) {
  enum Call { APPEND_SIZED, APPEND_TAGGED, INSERT_SIZED, INSERT_TAGGED };
  const struct {
    Call call;
    int32_t size_or_tag;
    int32_t block_size;
    uint16_t tag;
  } rows[] = {
      {APPEND_SIZED, 3, 3, 0},
      {APPEND_TAGGED, 7, 8, 7},
      {INSERT_SIZED, 5, 5, 0},
      {INSERT_TAGGED, 9, 8, 9},
  };
  const char data[] = "ABCDEFGH";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.call);
    LinkedList list;
    list_init_alloc(&list, 8, LIST_MODE_COPY, 0, recording_alloc, [](void* p) { std::free(p); });
    ASSERT_EQ(list_append(&list, "12345678"), 1);
    ListNode* added = nullptr;
    switch (row.call) {
      case APPEND_SIZED:
        ASSERT_EQ(list_append_sized(&list, data, row.size_or_tag), 1);
        added = list.last;
        break;
      case APPEND_TAGGED:
        ASSERT_EQ(list_append_tagged(&list, data, static_cast<uint16_t>(row.size_or_tag)), 1);
        added = list.last;
        break;
      case INSERT_SIZED: added = list_insert_before_sized(&list, list.first, data, row.size_or_tag); break;
      case INSERT_TAGGED:
        added = list_insert_before_tagged(&list, list.first, data, static_cast<uint16_t>(row.size_or_tag));
        break;
    }
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(last_alloc_size, row.block_size);
    EXPECT_EQ(last_alloc_tag, row.tag);
    EXPECT_EQ(std::memcmp(added->data, data, static_cast<size_t>(row.block_size)), 0);
    EXPECT_EQ(added->position, row.call == INSERT_SIZED || row.call == INSERT_TAGGED ? 1 : 2);
    expect_invariants(list);
    list_free_all(&list);
  }
}

TEST(LinkedList, FailedAllocationLeavesErrorOneAndListUnchanged) {
  LinkedList list;
  list_init_alloc(
      &list, sizeof(int), 1, 0, [](int32_t, uint16_t) -> void* { return nullptr; }, nullptr);
  int v = 1;
  EXPECT_EQ(list_append(&list, &v), 0);
  EXPECT_EQ(list_error, LIST_ERR_ALLOC);
  EXPECT_EQ(list.count, 0);
}

TEST(LinkedList, FreeAllWithCallbacksBalancesAndResetsHeader) {
  for (uint16_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    LinkedList list;
    list_init_alloc(&list, sizeof(int), mode, 7, counting_alloc, counting_free);
    int v[3] = {3, 1, 2};
    for (int& x : v) list_append(&list, &x);
    if (mode == 0) {
      // A node-owned block is freed with its node in every mode.
      void* owned = counting_alloc(sizeof(int), 0);
      list_append(&list, owned);
      list.last->flags |= LIST_NODE_OWNS_DATA;
    }
    EXPECT_FALSE(live_blocks.empty());
    list_free_all(&list);
    EXPECT_TRUE(live_blocks.empty());
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.element_size, sizeof(int));
    EXPECT_EQ(list.mode, mode);
    EXPECT_EQ(list.maximum_count, 7);
    EXPECT_EQ(list.alloc, nullptr);
    EXPECT_EQ(list.free, nullptr);
  }
}

struct SortCase {
  int count;
  bool exchange;  // exchange sort makes n(n-1)/2 compare calls
};

TEST(LinkedList, SortPicksTheRightAlgorithmAndSortsAscending) {
  for (SortCase c :
       {SortCase{2, true}, SortCase{250, true}, SortCase{251, false}, SortCase{5000, false}, SortCase{64000, false}}) {
    SCOPED_TRACE(c.count);
    std::vector<int> data(static_cast<size_t>(c.count));
    for (int i = 0; i < c.count; ++i) data[static_cast<size_t>(i)] = (i * 7919) % c.count;
    LinkedList list;
    list_init(&list, sizeof(int), 0, 0);
    for (int& x : data) list_append(&list, &x);
    list.first->next->flags |= LIST_NODE_MARKED;
    compare_calls = 0;
    ASSERT_EQ(list_sort(&list, counting_compare, 0), 1);
    const int64_t exchange_calls = static_cast<int64_t>(c.count) * (c.count - 1) / 2;
    if (c.exchange) {
      EXPECT_EQ(compare_calls, exchange_calls);
    } else {
      EXPECT_LT(compare_calls, exchange_calls / 4);
    }
    std::vector<int> sorted = values(list);
    for (size_t i = 1; i < sorted.size(); ++i) ASSERT_LE(sorted[i - 1], sorted[i]);
    // The mark stays with the position, not with the element.
    EXPECT_EQ(list_first_marked(&list), list.first->next);
    expect_invariants(list);
    list_free_all(&list);
  }
}

TEST(LinkedList, SortRefusals) {
  LinkedList list;
  int v = 1;
  list_init(&list, sizeof(int), 2, 0);
  list_append(&list, &v);
  list_append(&list, &v);
  EXPECT_EQ(list_sort(&list, compare_int, 0), 0);
  EXPECT_EQ(list_error, LIST_ERR_MODE);
  list_free_all(&list);

  list_init(&list, sizeof(int), 0, 0);
  EXPECT_EQ(list_sort(&list, compare_int, 0), 0);
  EXPECT_EQ(list_error, LIST_ERR_EMPTY);
  list_append(&list, &v);
  EXPECT_EQ(list_sort(&list, compare_int, 0), 1);
  EXPECT_EQ(list.first->data, &v);
  EXPECT_EQ(list_sort(nullptr, compare_int, 0), 0);
  list_free_all(&list);
}

TEST(LinkedList, SortKeepsBlockOwnershipWithTheBlock) {
  // Nodes that own their block mixed with caller-owned ones: after the sort
  // freeing everything must release exactly the owned blocks.
  for (int count : {6, 300}) {
    SCOPED_TRACE(count);
    std::vector<int> caller(static_cast<size_t>(count));
    LinkedList list;
    list_init_alloc(&list, sizeof(int), 0, 0, counting_alloc, counting_free);
    for (int i = 0; i < count; ++i) {
      const int value = count - i;
      if (i % 2) {
        auto* owned = static_cast<int*>(counting_alloc(sizeof(int), 0));
        *owned = value;
        list_append(&list, owned);
        list.last->flags |= LIST_NODE_OWNS_DATA;
      } else {
        caller[static_cast<size_t>(i)] = value;
        list_append(&list, &caller[static_cast<size_t>(i)]);
      }
    }
    ASSERT_EQ(list_sort(&list, compare_int, 0), 1);
    for (ListNode* p = list.first; p; p = p->next) {
      const bool is_owned = live_blocks.count(p->data) != 0;
      EXPECT_EQ(is_owned, (p->flags & LIST_NODE_OWNS_DATA) != 0);
    }
    list_free_all(&list);
    EXPECT_TRUE(live_blocks.empty());
  }
}

TEST(LinkedList, CopyMakesOwnedCopiesAndRefusesInlineSource) {
  LinkedList source, copy;
  int v[3] = {1, 2, 3};
  list_init(&source, sizeof(int), 0, 9);
  for (int& x : v) list_append(&source, &x);
  ASSERT_EQ(list_copy(&copy, &source), 1);
  EXPECT_EQ(copy.mode, 0);
  EXPECT_EQ(copy.maximum_count, 9);
  EXPECT_EQ(values(copy), (std::vector<int>{1, 2, 3}));
  EXPECT_NE(copy.first->data, &v[0]);
  expect_invariants(copy);
  list_free_all(&copy);  // ASan reports a leak if the copies stay behind
  list_free_all(&source);

  list_init(&source, sizeof(int), 2, 0);
  list_append(&source, &v[0]);
  EXPECT_EQ(list_copy(&copy, &source), 0);
  EXPECT_EQ(list_error, LIST_ERR_MODE);
  list_free_all(&source);
}

TEST(LinkedList, NodeLookupRangeRemovalAndDataSwap) {
  LinkedList list;
  int v[6] = {1, 2, 3, 4, 5, 6};
  list_init_alloc(&list, sizeof(int), LIST_MODE_COPY, 0, counting_alloc, counting_free);
  for (int& x : v) list_append(&list, &x);
  for (int32_t p = 1; p <= 6; ++p) EXPECT_EQ(list_node_at(&list, p)->position, p);
  EXPECT_EQ(list_node_at(&list, 0), nullptr);
  EXPECT_EQ(list_node_at(&list, 7), nullptr);

  ListNode* after = list_remove_range(&list, list_node_at(&list, 2), list_node_at(&list, 4));
  EXPECT_EQ(*static_cast<int*>(after->data), 5);
  EXPECT_EQ(values(list), (std::vector<int>{1, 5, 6}));
  expect_invariants(list);
  EXPECT_EQ(live_blocks.size(), 6u);  // three nodes and their copies
  after = list_remove_range(&list, list_node_at(&list, 2), list.last);
  EXPECT_EQ(*static_cast<int*>(after->data), 1);
  expect_invariants(list);
  EXPECT_EQ(list_remove_range(&list, list.first, list.last), nullptr);
  expect_invariants(list);
  EXPECT_TRUE(live_blocks.empty());
  EXPECT_EQ(list_remove_range(&list, nullptr, nullptr), nullptr);
  EXPECT_EQ(list_error, LIST_ERR_EMPTY);

  list_init(&list, sizeof(int), LIST_MODE_REFERENCE, 0);
  list_append(&list, &v[0]);
  list_append(&list, &v[1]);
  list.first->flags = LIST_NODE_MARKED;
  EXPECT_EQ(list_swap_data(&list, list.first, list.last), 1);
  EXPECT_EQ(values(list), (std::vector<int>{2, 1}));
  EXPECT_EQ(list.first->flags, LIST_NODE_MARKED);
  list_free_all(&list);
  list_init(&list, sizeof(int), LIST_MODE_INLINE, 0);
  list_append(&list, &v[0]);
  list_append(&list, &v[1]);
  EXPECT_EQ(list_swap_data(&list, list.first, list.last), 0);
  EXPECT_EQ(list_error, LIST_ERR_MODE);
  list_free_all(&list);
}

}  // namespace
