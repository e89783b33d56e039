/*
 * Exercises case folding and searching in code page 437, removal of text, and small string
 * helpers. Accented letters are written as byte values, and expected positions are pointers into
 * the searched text. Several cases reuse a buffer changed by an earlier call, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/str_tools.h"
#include "base/text_case437.h"
#include "base/text_remove.h"

namespace {

TEST(Case437, FoldsTheTablePairs) {
  EXPECT_EQ(char_upper_437(132), 142);  // ä -> Ä
  EXPECT_EQ(char_lower_437(142), 132);
  // Folding is not always reversible: 138 goes up to a plain 'E', which comes down as 'e'.
  EXPECT_EQ(char_upper_437(138), 'E');  // è -> E
  EXPECT_EQ(char_lower_437('E'), 'e');
  EXPECT_EQ(char_upper_437('q'), 'Q');
  EXPECT_EQ(char_upper_437(200), 200);
  EXPECT_EQ(char_upper_437(' '), ' ');
  char text[] = "caf\x82 \x84";
  EXPECT_STREQ(str_upper_437(text), "CAF\x90 \x8E");
}

TEST(Case437, FindTextNocase) {
  // The literal is split because the 'f' would otherwise be read as another digit of the hex
  // escape.
  const char* text =
      "Gr\x84"
      "fin Eva und L\x8A"
      "on";
  EXPECT_EQ(find_text_nocase(text, "\x8E"), text + 2);   // Ä finds ä
  EXPECT_EQ(find_text_nocase(text, "LEON"), text + 15);  // E finds è
  EXPECT_EQ(find_text_nocase(text, ""), text);
  EXPECT_EQ(find_text_nocase(text, "zz"), nullptr);
  EXPECT_EQ(find_text_nocase("ab", "abc"), nullptr);
}

TEST(RemoveAllText, InPlaceWithoutLengthLimit) {
  std::string big, kept;
  for (int i = 0; i < 1000; ++i) {
    big += "keepDROP";
    kept += "keep";
  }
  std::vector<char> buffer(big.begin(), big.end());
  buffer.push_back(0);
  // A null output means in place, and a last argument of 0 ignores case. The 8000 characters
  // shrink to 4000.
  remove_all_text(nullptr, buffer.data(), "drop", 0);
  EXPECT_EQ(std::string(buffer.data()), kept);
  char text[] = "aXbxc";
  char out[8];
  // With 1 the case must match, so the 'X' survives.
  EXPECT_STREQ(remove_all_text(out, text, "x", 1), "aXbc");
  // Leaves "abc" in text, which the next check relies on; there an empty search text removes
  // nothing.
  EXPECT_STREQ(remove_all_text(text, text, "X", 0), "abc");
  EXPECT_STREQ(remove_all_text(nullptr, text, "", 0), "abc");
}

TEST(StrTools, SmallHelpers) {
  char out[4];
  EXPECT_STREQ(str_copy_n(out, "abcdef", sizeof out), "abc");
  EXPECT_STREQ(str_copy_n(out, nullptr, sizeof out), "");  // an unset directory copies as empty
  char line[] = "value \t\r\n";
  EXPECT_STREQ(str_trim_right(line), "value");
  char crlf[] = "x \r\n\r\n";
  // Only line ends go; the blank before them stays, unlike with str_trim_right.
  EXPECT_STREQ(strip_line_end(crlf), "x ");
  EXPECT_STREQ(skip_blanks("\r\n \tz"), "z");
  char q1[] = "\"quoted\"", q2[] = "\"open", q3[] = "plain\"", q4[] = "\"";
  EXPECT_STREQ(unquote_in_place(q1), "quoted");
  EXPECT_STREQ(unquote_in_place(q2), "open");
  // A closing quote is removed only if there was an opening one.
  EXPECT_STREQ(unquote_in_place(q3), "plain\"");
  EXPECT_STREQ(unquote_in_place(q4), "");
  // The texts differ only after the 11 compared characters.
  EXPECT_EQ(compare_nocase_n("HeLLo world", "hello WORLD!", 11), 0);
  EXPECT_LT(compare_nocase_n("abc", "abd", 3), 0);
  EXPECT_EQ(compare_nocase_n("abc", "abd", 2), 0);
}

}  // namespace
