#include "base/wildcard.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSimple = -1;  // the options column for match_simple
constexpr int kNoCase = -2;  // the options column for match_extended_nocase

struct Row {
  const char* pattern;
  const char* text;
  int options;
  int expected;
};

TEST(Wildcard, Table) {
  const Row rows[] = {
      {"*.txt", "A.TXT", kSimple, 1},
      {"*.txt", "A.TXT.bak", kSimple, 0},
      {"*", "", kSimple, 1},
      {"a*", "a", kSimple, 1},
      {"a?c", "abc", kSimple, 1},
      {"a?c", "ac", kSimple, 0},
      {"[^a]", "^", kSimple, 0},
      {"[^a]", "b", kSimple, 1},
      {"[^a]", "a", kSimple, 0},
      {"[aa]", "a", kSimple, 0},  // listed twice: not a member
      {"[a-c]x", "bx", kSimple, 1},
      {"[a-c]x", "dx", kSimple, 0},
      {"[\\]]", "]", kSimple, 1},
      {"[a-", "a", kSimple, 0},
      {"[-a]", "a", kSimple, 0},
      {"[a-c-e]", "d", kSimple, 0},
      {"ab+c", "abbbc", kSimple, 1},
      {"ab+c", "abc", kSimple, 1},
      {"ab+c", "ac", kSimple, 0},
      {"A+", "aaa", kSimple, 1},
      {"[ab]+", "abba", kSimple, 1},
      {"a?+c", "abc", kSimple, 1},  // '+' after '?' repeats the a
      {"a?+c", "abaac", kSimple, 1},
      {"a?+c", "abbc", kSimple, 0},
      {"+a", "a", kSimple, 0},
      {"*+", "a", kSimple, 0},
      {"a++", "aa", kSimple, 0},
      {"*b*", "aaabaaa", kSimple, 1},
      {"a/b", "A/B", kSimple, 1},
      // The extended syntax
      {"/bword/B", "word", 0, 1},
      {"/bword/B", "word.", 0, 1},
      {"/bword/B", "words", 0, 0},
      {"a/wb", "ab", 0, 1},
      {"a/wb", "a  b", 0, 1},
      {"a/Wb", "ab", 0, 0},
      {"a/Wb", "a \r\nb", 0, 1},
      {"ab", "a b", WILD_SKIP_BLANKS, 1},
      {"ab", "a b", 0, 0},
      {"ab", "AB", 0, 0},
      {"ab", "AB", WILD_NOCASE, 1},
      {"a/cb", "aB", 0, 1},  // /c switches case folding on
      {"ab", "a\r\nb\n", WILD_SKIP_LINE_ENDS, 1},
      {"a/sb", "a b", 0, 1},
      {"abc", "a-b.c", WILD_SKIP_NON_ALNUM, 1},
      {"a@b", "a-@b", WILD_SKIP_PUNCTUATION, 1},
      {"a//b", "a/b", 0, 1},
      {"a/", "a", 0, 0},
      {"word/B/s+", "word", 0, 1},  // text used up: trailing escapes and '+' pass
      {"word/h", "word", 0, 0},
      {"*/bthe/B*", "in the end", 0, 1},
      {"*/bthe/B*", "bathe", 0, 0},
      {"[x", "x", 0, 0},
      // The extended syntax without regard to case
      {"*.TXT", "read.me.txt", kNoCase, 1},
      {"read.me.txt", "*.TXT", kNoCase, 0},
      {"a/wB", "A b", kNoCase, 1},
      {"a/cB", "Ab", kNoCase, 0},  // /c switches case folding off again
  };
  for (const Row& row : rows) {
    int result = row.options == kSimple   ? match_simple(row.pattern, row.text)
                 : row.options == kNoCase ? match_extended_nocase(row.pattern, row.text)
                                          : match_extended(row.pattern, row.text, nullptr, row.options);
    EXPECT_EQ(result != 0, row.expected != 0) << row.pattern << " vs " << row.text << " options " << row.options;
  }
}

TEST(Wildcard, CaptureIsWhereTheStarBegan) {
  const char* text = "key: value";
  const char* capture = nullptr;
  EXPECT_TRUE(match_extended("key:/w/h*", text, &capture, 0));
  EXPECT_EQ(capture, text + 5);
}

TEST(Wildcard, MatchWildcardFollowsTheSwitch) {
  EXPECT_TRUE(match_wildcard("a/wb", "a/wb"));
  EXPECT_FALSE(match_wildcard("a/wb", "a b"));
  set_extended_wildcards(1);
  EXPECT_TRUE(match_wildcard("a/wb", "A b"));
  set_extended_wildcards(0);
  EXPECT_TRUE(match_wildcard("*.TXT", "read.me.txt"));
}

// A class is malformed when a "-" has no character before it or comes
// directly after a range; escaped it is a plain member.
TEST(Wildcard, MalformedClasses) {
  // clang-format off
  const struct {
    const char* cls;  // after the "["
    bool well_formed;
  } rows[] = {
      {"-]", false},    {"^-]", false},    {"-a]", false},     {"a-c-]", false},
      {"a-c-e]", false}, {"a", false},     {"a-", false},      {"a-]", true},
      {"\\-]", true},   {"a-c\\-]", true}, {"a-c]", true},     {"]", true},
  };
  // clang-format on
  for (const auto& row : rows) {
    CharClass set;
    const char* p = row.cls;
    EXPECT_EQ(parse_char_class(set, &p) != 0, row.well_formed) << row.cls;
    if (row.well_formed) {
      EXPECT_EQ(*p, ']') << row.cls;
    }
  }
}

TEST(Wildcard, HasWildcardsAndClasses) {
  EXPECT_TRUE(has_wildcards("a*"));
  EXPECT_TRUE(has_wildcards("a+"));
  EXPECT_TRUE(has_wildcards("[ab]"));
  EXPECT_FALSE(has_wildcards("[ab"));
  EXPECT_FALSE(has_wildcards("plain.txt"));
  CharClass set;
  const char* p = "^a-c]rest";
  ASSERT_TRUE(parse_char_class(set, &p));
  EXPECT_EQ(*p, ']');
  EXPECT_FALSE(class_has_char(set, 'b'));
  EXPECT_TRUE(class_has_char(set, 'd'));
  EXPECT_TRUE(class_has_char(set, 0xE9));
}

}  // namespace
