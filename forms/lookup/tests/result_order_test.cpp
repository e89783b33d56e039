#include "forms/lookup/result_order.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Row {
  int id;
  char text[12];
};

int ascii_nocase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y || !x) return x - y;
  }
}

std::string order(const dlist& list) {
  std::string out;
  for (dlist_node* node = list.first; node; node = node->next) out += std::to_string(static_cast<Row*>(node->data)->id);
  return out;
}

TEST(ResultOrder, SortsStablyByTheTextAtTheOffset) {
  dlist list;
  dlist_init(&list, sizeof(Row), DLIST_COPY, 0);
  const Row rows[] = {{1, "lee"}, {2, "Adams"}, {3, "LEE"}, {4, "adams"}, {5, "Baker"}};
  for (const Row& row : rows) ASSERT_TRUE(dlist_append(&list, &row));
  ASSERT_TRUE(sort_results_by_text(&list, offsetof(Row, text), ascii_nocase));
  EXPECT_EQ(order(list), "24513");     // equal texts keep their order
  EXPECT_EQ(list.first->position, 1);  // the nodes stay, only the data moves
  EXPECT_EQ(list.last->position, 5);
  dlist_free_all(&list);

  dlist inline_list;
  dlist_init(&inline_list, sizeof(Row), DLIST_INLINE, 0);
  ASSERT_TRUE(dlist_append(&inline_list, &rows[0]));
  EXPECT_EQ(sort_results_by_text(&inline_list, offsetof(Row, text), ascii_nocase), 0);
  dlist_free_all(&inline_list);
}

}  // namespace
