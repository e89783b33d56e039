// Type-ahead over rows of text with an explicit clock.
#include "base/type_ahead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Typing {
  LinkedList list{};
  std::vector<std::string> texts;
  TypedText typed{};
  int32_t last_row = 0;
  uint32_t now = 5000;
  int beeps = 0;
  explicit Typing(std::vector<std::string> rows) : texts(std::move(rows)) {
    list_init(&list, 4, LIST_MODE_REFERENCE, 0);
    for (const std::string& t : texts) list_append(&list, t.c_str());
    if (list.first) list.first->flags |= LIST_NODE_MARKED;
  }
  ~Typing() { list_free_all(&list); }
  static const char* text(ListNode* node, void*) { return static_cast<const char*>(node->data); }
  // The row found (0 for none), selected alone as the control does.
  int type(char c, uint32_t pause = 10) {
    now += pause;
    const TypeAheadResult r = type_ahead_search(typed, &list, last_row, c, now, text, nullptr);
    beeps += r.beep;
    if (!r.found) return 0;
    list_clear_marks(&list);
    r.found->flags |= LIST_NODE_MARKED;
    return r.found->position;
  }
};

TEST(TypeAhead, TheSameLetterStepsOnAndAPauseStartsAnew) {
  Typing t({"Alpha", "Apple", "Beta", "Avocado", "Echo"});
  EXPECT_EQ(t.type('a'), 1);
  EXPECT_EQ(t.type('a'), 2);
  EXPECT_EQ(t.type('a'), 4);
  EXPECT_EQ(t.type('a'), 1);  // cyclic
  EXPECT_EQ(t.type('b', 1001), 3);
  EXPECT_EQ(t.type('e', 1001), 5);  // a new search for "e" alone
  EXPECT_EQ(t.type('c', 10), 5);    // "ec"
  EXPECT_EQ(t.beeps, 0);
}

TEST(TypeAhead, PrefixesGrowCaseInsensitively) {
  Typing t({"apple", "APRICOT", "avocado", "Banana"});
  EXPECT_EQ(t.type('a'), 1);
  EXPECT_EQ(t.type('P'), 1);
  EXPECT_EQ(t.type('r'), 2);
  EXPECT_EQ(t.type('x'), 0);  // "aprx" matches nothing; the text stays
  EXPECT_EQ(t.type('\b'), 2);
  EXPECT_EQ(t.type('\b'), 2);
  EXPECT_EQ(t.type('\b'), 2);  // "a" from the selected row itself
  EXPECT_EQ(t.type('\b'), 1);  // empty: the first row
  EXPECT_EQ(t.beeps, 0);
  EXPECT_EQ(t.type('\b'), 0);  // nothing left to remove
  EXPECT_EQ(t.beeps, 1);
}

TEST(TypeAhead, OtherCharactersClearTheText) {
  Typing t({"(draft)", "\"quoted\"", "plain"});
  EXPECT_EQ(t.type('('), 1);
  EXPECT_EQ(t.type('-'), 0);
  EXPECT_EQ(t.type('"'), 2);  // a fresh text
  EXPECT_EQ(t.type('q'), 2);
}

TEST(TypeAhead, NineteenCharactersAndNoMore) {
  const std::string nineteen = "abcdefghijklmnopqrs";
  Typing t({"Other", nineteen + "tuvwxyz"});
  for (char c : nineteen) EXPECT_EQ(t.type(c), 2);
  EXPECT_EQ(t.beeps, 0);
  EXPECT_EQ(t.type('t'), 0);
  EXPECT_EQ(t.beeps, 1);
  EXPECT_EQ(std::string(t.typed.text), nineteen);
}

TEST(TypeAhead, EmptyListsAndMissingTexts) {
  Typing empty({});
  EXPECT_EQ(empty.type('a'), 0);
  EXPECT_EQ(empty.type('a'), 0);  // the repeated letter: the next-row search beeps
  EXPECT_EQ(empty.beeps, 1);
  EXPECT_EQ(empty.last_row, 1);

  Typing t({"One", "Two"});
  const TypeAheadResult r = type_ahead_search(
      t.typed, &t.list, t.last_row, 't', t.now, [](ListNode*, void*) -> const char* { return nullptr; }, nullptr);
  EXPECT_EQ(r.found, nullptr);
  EXPECT_FALSE(r.beep);
}

}  // namespace
