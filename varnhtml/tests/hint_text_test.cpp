#include "varnhtml/hint_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DecodeHintUtf8, ValidTextAndEveryWayToFail) {
  // clang-format off
  const struct {
    std::string bytes;
    std::u16string wide;
  } cases[] = {
      {"http://plain.test/", u"http://plain.test/"},
      {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.\xD1\x80\xD1\x84", u"пример.рф"},
      {"\xE4\xB8\xAD\xE6\x96\x87", u"中文"},
      {"\xF0\x9F\x98\x80", u"\xF600"},                     // four bytes keep their low 16 bits
      {"\xED\xA0\xBD\xED\xB8\x80", u"\xD83D\xDE00"},        // a pair written as two sequences
      {std::string("ab\0\xFF", 4), u"ab"},                  // the text ends at its zero
      {"caf\xE9 ok", u""},                                  // Latin-1
      {"\x80" "abc", u""},                                  // a lone continuation byte
      {"a\xFE", u""},
      {"a\xFF", u""},
      {std::string("\xE4\xB8\0", 3), u""},                  // cut by the terminating zero
      {"\xE4\xB8", u""},
      {"\xC0\xAF", u""},                                    // overlong "/"
      {"\xE0\x80\xAF", u""},
      {"\xF0\x80\x80\xAF", u""},
      {"\xC2\x80", u"\x80"},                                // the smallest two-byte form
      {"", u""},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(DecodeHintUtf8(c.bytes), c.wide);
  }
}

TEST(PlaceHint, StaysOnTheScreen) {
  // clang-format off
  const struct {
    int left, top, width, height;
    int x, y;
  } cases[] = {
      {100, 100, 50, 20, 100, 100},
      {1250, 100, 50, 20, 1230, 100},   // right edge
      {100, 1010, 50, 20, 100, 1004},   // bottom edge
      {1250, 1010, 50, 20, 1230, 1004},
      {-30, -5, 50, 20, 0, 0},
      {10, 10, 2000, 20, 0, 10},        // wider than the screen: from 0
  };
  // clang-format on
  for (const auto& c : cases) {
    const HintOrigin o = PlaceHint(c.left, c.top, c.width, c.height, 1280, 1024);
    EXPECT_EQ(o.left, c.x) << c.left;
    EXPECT_EQ(o.top, c.y) << c.top;
  }
}

}  // namespace
