/*
 * Checks the linked list behind the list control: order, numbering, error codes and who owns the
 * data. The parameterized tests run the same steps in each storage mode on a list built as c, a,
 * b, while the plain tests build their own lists to cover copying and limits. Most expectations
 * compare one string that joins each node's position and text, so a wrong link or a stale number
 * shows up at once.
 */
#include "forms/ctlkit/dlist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Row {
  char text[8];
};

// Follows the forward links and prints the stored numbers, not a counter of its own; a list of c
// and a gives "1:c 2:a " with a trailing space.
std::string positions(const dlist& list) {
  std::string out;
  for (dlist_node* node = list.first; node; node = node->next)
    out += std::to_string(node->position) + ":" + static_cast<const char*>(node->data) + " ";
  return out;
}

int compare_text(const void* a, const void* b) {
  return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
}

// Runs each TEST_P once per storage mode, passed as the parameter. SetUp fills the list unsorted,
// so that sorting has something to change.
class DlistModes : public ::testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override {
    dlist_init(&list, sizeof(Row), GetParam(), 0);
    for (const char* text : {"c", "a", "b"}) {
      Row row{};
      std::strcpy(row.text, text);
      // Mode 0 keeps the caller's pointer, so the rows must outlive the list.
      rows[count] = row;
      ASSERT_EQ(dlist_append(&list, &rows[count++]), 1);
    }
  }
  void TearDown() override { dlist_free_all(&list); }
  dlist list;
  Row rows[8];
  int count = 0;
};

TEST_P(DlistModes, RemoveReturnsNextElsePreviousAndRenumbers) {
  EXPECT_EQ(positions(list), "1:c 2:a 3:b ");
  // Removing a from c, a, b yields b, which moves from position 3 to 2.
  dlist_node* after = dlist_remove(&list, list.first->next);
  ASSERT_NE(after, nullptr);
  EXPECT_STREQ(static_cast<const char*>(after->data), "b");
  EXPECT_EQ(positions(list), "1:c 2:b ");
  dlist_node* before = dlist_remove(&list, list.last);  // the last node: the one before it
  ASSERT_NE(before, nullptr);
  EXPECT_STREQ(static_cast<const char*>(before->data), "c");
  EXPECT_EQ(dlist_remove(&list, list.first), nullptr);  // the only node
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.last, nullptr);
  EXPECT_EQ(dlist_remove(&list, nullptr), nullptr);
  EXPECT_EQ(dlist_error(), DLERR_EMPTY);
}

TEST_P(DlistModes, InsertBeforeRenumbersTheFollowingNodes) {
  Row row{};
  std::strcpy(row.text, "x");
  rows[count] = row;
  // The new node takes the number of the one it precedes: x becomes 2, and a and b move to 3 and
  // 4.
  ASSERT_EQ(dlist_insert_before(&list, list.first->next, &rows[count++]), 1);
  EXPECT_EQ(positions(list), "1:c 2:x 3:a 4:b ");
  EXPECT_EQ(list.count, 4);
  EXPECT_STREQ(static_cast<const char*>(dlist_find_data(&list, 4)), "b");
  // A position past the end, like position 0 below, gives null.
  EXPECT_EQ(dlist_find_data(&list, 5), nullptr);
  EXPECT_EQ(dlist_node_at(&list, 0), nullptr);
}

TEST_P(DlistModes, SortOrdersDataButNotInline) {
  // Marks the node that holds c. After a sort the same place in the list holds a and is still
  // marked, so data moves between nodes while flags do not.
  list.first->flags = DLN_SELECTED;
  int result = dlist_sort(&list, compare_text);
  if (GetParam() == DLIST_INLINE) {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dlist_error(), DLERR_SORT_INLINE);
    EXPECT_EQ(positions(list), "1:c 2:a 3:b ");
  } else {
    EXPECT_EQ(result, 1);
    EXPECT_EQ(positions(list), "1:a 2:b 3:c ");
    EXPECT_EQ(list.first->flags, DLN_SELECTED);  // flags stay with the node
  }
  EXPECT_EQ(dlist_count_marked(&list), 1);
}

INSTANTIATE_TEST_SUITE_P(AllModes, DlistModes, ::testing::Values(DLIST_REFERENCE, DLIST_COPY, DLIST_INLINE));

TEST(Dlist, CopiesAreTheListsOwn) {
  for (int32_t mode : {DLIST_COPY, DLIST_INLINE}) {
    dlist list;
    // Four bytes take "abc" with its closing zero.
    dlist_init(&list, 4, mode, 0);
    char text[4] = "abc";
    ASSERT_EQ(dlist_append(&list, text), 1);
    // Changing the caller's buffer must not reach the list, which holds its own bytes in both
    // modes.
    text[0] = 'z';
    EXPECT_STREQ(static_cast<const char*>(list.first->data), "abc") << mode;
    dlist_free_all(&list);  // the sanitizer's leak check sees a copy that is not freed
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.element_size, 4);  // parameters kept
  }
}

TEST(Dlist, ErrorsOfFullEmptyAndSingleLists) {
  dlist list;
  // The last argument limits the list to two nodes, so the third append below is refused and the
  // list stays as it was.
  dlist_init(&list, 0, DLIST_REFERENCE, 2);
  static char a[] = "a", b[] = "b", c[] = "c";
  EXPECT_EQ(dlist_sort(&list, compare_text), 0);
  EXPECT_EQ(dlist_error(), DLERR_EMPTY);
  ASSERT_EQ(dlist_append(&list, a), 1);
  EXPECT_EQ(dlist_sort(&list, compare_text), 1);  // one node: done at once
  ASSERT_EQ(dlist_append(&list, b), 1);
  EXPECT_EQ(dlist_append(&list, c), 0);
  EXPECT_EQ(dlist_error(), DLERR_FULL);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(positions(list), "1:a 2:b ");
  dlist_free_all(&list);
  // After the reset the limit is 0 as well, whereas dlist_free_all leaves the parameters in place.
  dlist_reset(&list);
  EXPECT_EQ(dlist_error(), DLERR_OK);
  EXPECT_EQ(list.maximum, 0);
}

}  // namespace
