/*
 * Exercises the item table through its C functions: growth and limits, lengths, sorted keys, owned
 * strings and blocks, sorting and searching, and locking. Each test creates its own tables with
 * the flags it needs and destroys them at the end. Tests that read freely pass
 * ITEM_TABLE_UNLOCKED_GET, because a successful get without it keeps the table, or with
 * ITEM_TABLE_ITEM_LOCK the item, held until it is released. The locking tests leave that flag out,
 * and some use a second thread or a replaced tick source.
 */
#include "zezi/item_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Copies the strings out by position, so the result outlives the table. It releases nothing, so
// the table needs ITEM_TABLE_UNLOCKED_GET.
std::vector<std::string> texts(item_table* t) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < item_table_count(t); ++i)
    out.emplace_back(reinterpret_cast<const char*>(item_table_get(t, i)));
  return out;
}

TEST(ItemTable, CreationRulesAndGrowth) {
  EXPECT_EQ(item_table_create(9, 4, 0, 0, 0, 0, nullptr), nullptr);
  EXPECT_EQ(item_table_create(0x1 | 0x8, 4, 0, 0, 0, 0, nullptr), nullptr);
  // Each value has bits 1 and 8 set together (11 is 8 + 2 + 1); bits 2 and 4 do not change the
  // refusal.
  for (uint32_t bad : {9u, 11u, 13u, 15u}) EXPECT_EQ(item_table_create(bad, 4, 0, 0, 0, 0, nullptr), nullptr);

  item_table* t = item_table_create(ITEM_TABLE_UNLOCKED_GET, 4, 0, 0, 0, 0, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(item_table_capacity(t), 10);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(item_table_append(t, static_cast<item_word>(i)), i);
  EXPECT_EQ(item_table_capacity(t), 10);
  // The tenth append fills the 10 slots, and the table grows to 20 at once instead of waiting for
  // an eleventh item.
  EXPECT_EQ(item_table_append(t, 9), 9);
  EXPECT_EQ(item_table_capacity(t), 20);
  EXPECT_EQ(item_table_get(t, 9), 9u);
  EXPECT_EQ(item_table_get(t, 10), 0u);
  EXPECT_EQ(item_table_destroy(t), 1);
  EXPECT_EQ(item_table_destroy(nullptr), 0);

  // The fifth argument, 2, is the most items this table takes. The block test below passes 0 there
  // and goes on to 51 items.
  item_table* capped = item_table_create(ITEM_TABLE_UNLOCKED_GET, 4, 2, 1, 2, 0, nullptr);
  EXPECT_EQ(item_table_append(capped, 1), 0);
  EXPECT_EQ(item_table_append(capped, 2), 1);
  EXPECT_EQ(item_table_append(capped, 3), -2);
  item_table_destroy(capped);

  item_table* lengths = item_table_create(ITEM_TABLE_LENGTH, 4, 0, 0, 0, 0, nullptr);
  // A table with lengths refuses an append or a set that brings no length.
  EXPECT_EQ(item_table_append(lengths, 1), -2);
  EXPECT_EQ(item_table_set(lengths, 0, 1), -2);
  EXPECT_EQ(item_table_has_lengths(lengths), 1);
  item_table_destroy(lengths);
}

TEST(ItemTable, LengthQueriesAnswerAlike) {
  item_table* plain = item_table_create(0, 4, 0, 0, 0, 0, nullptr);
  item_table* lengths = item_table_create(ITEM_TABLE_LENGTH, 4, 0, 0, 0, 0, nullptr);
  item_table* keyed_lengths =
      item_table_create(ITEM_TABLE_LENGTH | ITEM_TABLE_KEYED | ITEM_TABLE_ITEM_LOCK, 4, 0, 0, 0, 0, nullptr);
  ASSERT_TRUE(plain && lengths && keyed_lengths);
  const struct {
    item_table* table;
    int expected;
  } cases[] = {{nullptr, -1}, {plain, -2}, {lengths, 1}, {keyed_lengths, 1}};
  for (auto query : {item_table_has_lengths, item_table_carries_lengths, item_table_stores_lengths}) {
    for (const auto& c : cases) EXPECT_EQ(query(c.table), c.expected);
  }
  for (item_table* t : {plain, lengths, keyed_lengths}) item_table_destroy(t);
}

TEST(ItemTable, KeyedTablesStaySortedAcrossTheWholeRange) {
  item_table* t = item_table_create(ITEM_TABLE_KEYED | ITEM_TABLE_UNLOCKED_GET, 4, 0, 0, 0, 0, nullptr);
  for (int32_t key : {30, 10, 20}) EXPECT_EQ(item_table_set(t, key, static_cast<item_word>(key * 2)), 1);
  int32_t key = 0;
  std::vector<int32_t> order;
  for (int32_t i = 0; i < 3; ++i) {
    // Reads by position and gets the key back through the pointer: the keys went in as 30, 10, 20,
    // so position 0 gives key 10 and item 20.
    const item_word item = item_table_get_at(t, i, &key);
    EXPECT_EQ(item, static_cast<item_word>(key * 2));
    order.push_back(key);
  }
  EXPECT_EQ(order, (std::vector<int32_t>{10, 20, 30}));
  item_table_destroy(t);

  // Keys far apart would overflow a difference.
  t = item_table_create(ITEM_TABLE_KEYED | ITEM_TABLE_UNLOCKED_GET, 4, 0, 0, 0, 0, nullptr);
  const int32_t keys[] = {2147483647, -2147483647 - 1, 0, -1};
  for (int32_t k : keys) item_table_set(t, k, 1);
  order.clear();
  for (int32_t i = 0; i < 4; ++i) {
    item_table_get_at(t, i, &key);
    order.push_back(key);
  }
  EXPECT_EQ(order, (std::vector<int32_t>{-2147483647 - 1, -1, 0, 2147483647}));
  for (int32_t k : keys) EXPECT_GE(item_table_find_key(t, k), 0) << k;
  EXPECT_EQ(item_table_find_key(t, 5), -1);
  // An insert at a chosen position could break the key order, so a keyed table answers -3.
  EXPECT_EQ(item_table_insert_at(t, 0, 1), -3);
  item_table_destroy(t);
}

TEST(ItemTable, StringsInsertAtWithoutDoubleFree) {
  // The new string goes in after the given index: 0 puts x between a and b, and 5, past the end,
  // appends it.
  const struct {
    int32_t index;
    std::vector<std::string> expected;
  } cases[] = {{0, {"a", "x", "b"}}, {1, {"a", "b", "x"}}, {5, {"a", "b", "x"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    item_table* t = item_table_create(ITEM_TABLE_STRINGS | ITEM_TABLE_UNLOCKED_GET, 0, 2, 0, 0, 0, nullptr);
    item_table_append(t, reinterpret_cast<item_word>("a"));
    item_table_append(t, reinterpret_cast<item_word>("b"));
    EXPECT_EQ(item_table_insert_at(t, c.index, reinterpret_cast<item_word>("x")), 1);
    EXPECT_EQ(texts(t), c.expected);
    // The size counts the terminator: one letter and its zero byte.
    EXPECT_EQ(item_table_item_size(t, 0), 2);
    EXPECT_EQ(item_table_set(t, 0, reinterpret_cast<item_word>("longer")), 1);
    EXPECT_EQ(item_table_delete(t, 1), 1);
    EXPECT_EQ(item_table_count(t), 2);
    item_table_destroy(t);  // ASan reports any double free or leak
  }
}

TEST(ItemTable, BlocksAreCopiedAndStayPut) {
  struct Record {
    char name[20];
    int value;
  };
  // The item word is the address of a record, and the table copies sizeof(Record) bytes from it,
  // so the one r can serve for every append.
  item_table* t = item_table_create(ITEM_TABLE_UNLOCKED_GET, sizeof(Record), 1, 1, 0, 0, nullptr);
  Record r{"first", 1};
  item_table_append(t, reinterpret_cast<item_word>(&r));
  auto* stored = reinterpret_cast<Record*>(item_table_get(t, 0));
  r.value = 99;
  EXPECT_EQ(stored->value, 1);
  for (int i = 0; i < 50; ++i) item_table_append(t, reinterpret_cast<item_word>(&r));
  EXPECT_EQ(reinterpret_cast<Record*>(item_table_get(t, 0)), stored);  // the copy did not move
  item_table_destroy(t);
}

TEST(ItemTable, SortAndSearch) {
  item_table* t = item_table_create(ITEM_TABLE_UNLOCKED_GET, 4, 0, 0, 0, 0, nullptr);
  std::vector<int> values(1000);
  // 7919 shares no factor with 500, so the 1000 values are 0 to 499, each exactly twice. That
  // makes 321 present and 777 absent in the searches below, and either copy of 321 is a right
  // answer.
  for (int i = 0; i < 1000; ++i) values[static_cast<size_t>(i)] = (i * 7919) % 500;  // many equal items
  for (int v : values) item_table_append(t, static_cast<item_word>(v));
  auto ascending = [](item_word a, item_word b, void*) { return a < b ? -1 : (a > b ? 1 : 0); };
  EXPECT_EQ(item_table_sort(t, ascending, nullptr), 1);
  for (int32_t i = 1; i < 1000; ++i) ASSERT_LE(item_table_get(t, i - 1), item_table_get(t, i));
  int wanted = 321;
  // The stored item comes first and the sought value arrives through user; the second word is
  // ignored. The sign has to agree with the sort order: an item below the target gives -1.
  auto probe = [](item_word item, item_word, void* user) {
    const int target = *static_cast<int*>(user);
    return static_cast<int>(item) < target ? -1 : (static_cast<int>(item) > target ? 1 : 0);
  };
  const int32_t at = item_table_search(t, probe, &wanted);
  ASSERT_GE(at, 0);
  EXPECT_EQ(item_table_get(t, at), 321u);
  wanted = 777;
  EXPECT_EQ(item_table_search(t, probe, &wanted), -1);
  EXPECT_EQ(item_table_sort(t, nullptr, nullptr), -1);  // no comparator anywhere
  item_table_destroy(t);
}

TEST(ItemTable, CheckOutLocks) {
  item_table* t = item_table_create(ITEM_TABLE_ITEM_LOCK, 4, 0, 0, 0, 0, nullptr);
  item_table_append(t, 5);
  EXPECT_EQ(item_table_get(t, 0), 5u);
  // The first get checked item 0 out, so even the same thread now gets 0, and delete and set
  // answer -3 until the release.
  EXPECT_EQ(item_table_get(t, 0), 0u);
  EXPECT_EQ(item_table_delete(t, 0), -3);
  EXPECT_EQ(item_table_set(t, 0, 6), -3);
  EXPECT_EQ(item_table_lock(t, 1), -1);  // time-out 0: one attempt
  EXPECT_EQ(item_table_release(t, 0), 1);
  EXPECT_EQ(item_table_release(t, 0), -1);
  EXPECT_EQ(item_table_lock(t, 1), 1);
  item_table_unlock(t);
  EXPECT_EQ(item_table_delete(t, 0), 1);
  item_table_destroy(t);
}

TEST(ItemTable, OutOfRangeGetLeavesTheTableUnlocked) {
  item_table* t = item_table_create(0, 4, 0, 0, 0, 0, nullptr);
  item_table_append(t, 1);
  EXPECT_EQ(item_table_get(t, 7), 0u);
  int locked = 0;
  // Another thread has to try, since the question is whether the getter's thread still holds the
  // table. It unlocks on success so that the get further down can take the table again, and the
  // join comes before locked is read.
  std::thread other([&] {
    locked = item_table_lock(t, 1);
    if (locked == 1) item_table_unlock(t);
  });
  other.join();
  EXPECT_EQ(locked, 1);
  // A found item keeps it locked until released.
  EXPECT_EQ(item_table_get(t, 0), 1u);
  std::thread blocked([&] { locked = item_table_lock(t, 1); });
  blocked.join();
  EXPECT_EQ(locked, -1);
  item_table_release(t, 0);
  item_table_destroy(t);
}

TEST(ItemTable, TryLockWaitsForTheTimeOut) {
  for (uint32_t timeout : {0u, 200u}) {
    SCOPED_TRACE(timeout);
    item_table* t = item_table_create(0, 4, 0, 0, 0, timeout, nullptr);
    ASSERT_EQ(item_table_lock(t, 0), 1);
    int result = 0;
    std::chrono::milliseconds waited{};
    std::thread other([&] {
      const auto start = std::chrono::steady_clock::now();
      result = item_table_lock(t, 1);
      waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    });
    other.join();
    EXPECT_EQ(result, -1);
    if (timeout) {
      // Leaves 10 ms of slack for coarse timers and sets no upper bound, as a busy machine may
      // wake the thread late.
      EXPECT_GE(waited.count(), 190);
    }
    item_table_unlock(t);
    item_table_destroy(t);
  }
}

uint32_t fake_tick = 0;
// Time moves by 50 with each reading. From 0xFFFFFFB0, 80 before the wrap, the readings are
// 0xFFFFFFE2, 20, 70 and 120; counted from the first, 150 have passed at the fourth, which is over
// the time-out of 120.
uint32_t fake_ticks() { return fake_tick += 50; }

TEST(ItemTable, LockTimeOutAcrossTheTickWrap) {
  item_table* t = item_table_create(ITEM_TABLE_ITEM_LOCK, 4, 0, 0, 0, 120, nullptr);
  item_table_append(t, 1);
  // Keeps the item checked out, so the table lock below has something to wait for.
  item_table_get(t, 0);
  fake_tick = 0xFFFFFFB0u;  // the counter wraps during the wait
  item_table_set_tick_source(fake_ticks);
  EXPECT_EQ(item_table_lock(t, 1), -1);
  // The tick source is set for no particular table, so the fake one must not outlast this test.
  item_table_set_tick_source(nullptr);
  // This also fails if the wait gave up before the wrap, since 0xFFFFFFE2 is far above 0x1000.
  EXPECT_LT(fake_tick, 0x1000u);  // it ended soon after the wrap, not 49 days later
  item_table_release(t, 0);
  item_table_destroy(t);
}

}  // namespace
