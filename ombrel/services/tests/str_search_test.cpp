// The search family: 1-based positions, bounds and case.
#include <gtest/gtest.h>

#include "ombrel/services/str_search.h"

using namespace StrTools;

namespace {

// One check of the table. Both values are 1-based positions or counts, and 0 stands for "not
// found" as well as for bounds that are refused.
struct Case {
  const char* what;
  int got, want;
};

// A forward search includes its start: 'b' from 2 in "abcb" is found at 2. A backward one looks
// only before it: '.' from 4 in "a.b." gives 2, not 4. A range must lie within the text and is not
// clipped: 1 to 5 in "abcd" gives 0 although 'c' is there. Counting resumes behind each match, so
// "aba" occurs once in "ababa".
TEST(StrSearch, PositionsAndBounds) {
  const Case cases[] = {
      {"CharPos", CharPos(u'b', u"abcb"), 2},
      {"CharPos empty text", CharPos(u'a', u""), 0},
      {"CharPosBack skips the last character", CharPosBack(u'.', u"name."), 0},
      {"CharPosBack", CharPosBack(u'.', u"a.b"), 2},
      {"CharPosBackFrom Length+1", CharPosBackFrom(u'.', u"a.b.", 5), 0},
      {"CharPosBackFrom before the start", CharPosBackFrom(u'.', u"a.b.", 4), 2},
      {"CharPosBackFrom at 1", CharPosBackFrom(u'a', u"abc", 1), 0},
      {"CharPosFrom at the start", CharPosFrom(u'b', u"abcb", 2), 2},
      {"CharPosFrom behind", CharPosFrom(u'b', u"abcb", 3), 4},
      {"CharPosFrom 0", CharPosFrom(u'a', u"abc", 0), 0},
      {"CharPosFromA beyond", CharPosFromA('c', "abc", 4), 0},
      {"CharPosRangeA outside", CharPosRangeA('c', "abcd", 1, 2), 0},
      {"CharPosRangeA one place", CharPosRangeA('c', "abcd", 3, 3), 3},
      {"CharPosRangeA to beyond", CharPosRangeA('c', "abcd", 1, 5), 0},
      {"CharPosRangeA from > to", CharPosRangeA('c', "abcd", 3, 2), 0},
      {"StrPosFromA", StrPosFromA("a", "aXa", 2), 3},
      {"StrPosFrom case", StrPosFrom(u"AB", u"abAB", 1), 3},
      {"StrPosFrom empty needle", StrPosFrom(u"", u"abc", 1), 0},
      {"StrPosRangeA inside", StrPosRangeA("bc", "abcd", 1, 3), 2},
      {"StrPosRangeA not wholly inside", StrPosRangeA("cd", "abcd", 1, 3), 0},
      {"TextPosFrom", TextPosFrom(u"B", u"abAB", 3), 4},
      {"TextPosFrom from 1", TextPosFrom(u"B", u"abAB", 1), 2},
      {"TextPosFrom beyond", TextPosFrom(u"B", u"abAB", 5), 0},
      {"TextPos", TextPos(u"XN--", u"a.xn--b"), 3},
      {"TextPosA", TextPosA("LO", "Hello"), 4},
      {"TextPosFromA", TextPosFromA("l", "Hello", 4), 4},
      {"TextPosBackFrom", TextPosBackFrom(u"ab", u"abXab", 5), 1},
      {"TextPosBackFrom ends before", TextPosBackFrom(u"AB", u"xxab", 4), 0},
      {"TextPosBackFrom nearest", TextPosBackFrom(u"A", u"aXaX", 4), 3},
      {"TextPosRangeA", TextPosRangeA("CD", "abcd", 2, 4), 3},
      {"TextPosRangeA too short", TextPosRangeA("CD", "abcd", 2, 3), 0},
      {"TextCountA without overlaps", TextCountA("aa", "aaaa"), 2},
      {"TextCountA ignores case", TextCountA("A", "aXa"), 2},
      {"TextCountA overlapping", TextCountA("aba", "ababa"), 1},
      {"TextCountA empty", TextCountA("", "aaa"), 0},
  };
  // The calls have all run by now, while the table was built; this only compares, and the label
  // tells which case failed.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(StrSearch, LatinCapitalsMatchWithoutCase) {
  // The system's upper-casing covers more than ASCII.
  EXPECT_EQ(TextPos(u"\u00c4", u"x\u00e4"), 2);
  // The same pair as single bytes: in the Windows-1252 code page 0xC4 and 0xE4 are the capital and
  // small forms of one letter.
  EXPECT_EQ(TextPosA("\xc4", "x\xe4"), 2);
  // The sharp s stays as it is and does not become "SS", so the text keeps its length of 8
  // characters and positions found in the upper-cased text still fit the original.
  EXPECT_EQ(UpperText(u"stra\u00dfe \u00e9"), u"STRA\u00dfE \u00c9");
}

TEST(StrSearch, AtPosition) {
  // The Str form compares exactly and the Text form ignores case, as the next two lines show with
  // "BC" at the same place.
  EXPECT_TRUE(StrAtPosA("bc", "abcd", 2));
  EXPECT_FALSE(StrAtPosA("BC", "abcd", 2));
  EXPECT_TRUE(TextAtPosA("BC", "abcd", 2));
  // Three characters from position 3 would need a text of length 5.
  EXPECT_FALSE(TextAtPosA("cde", "abcd", 3));  // runs past the end
  // Positions run from 1 to the length, so 5 and 0 both fail on "abcd". An empty needle matches
  // nowhere, even at a valid position.
  EXPECT_FALSE(StrAtPosA("a", "abcd", 5));
  EXPECT_FALSE(StrAtPosA("a", "abcd", 0));
  EXPECT_FALSE(StrAtPosA("", "abcd", 1));
}

}  // namespace
