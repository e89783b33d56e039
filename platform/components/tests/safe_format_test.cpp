#include "platform/components/safe_format.h"

#include <gtest/gtest.h>

using comp::safe_format;

namespace {

TEST(SafeFormat, FormatsAndSurvivesHostileFormats) {
  // clang-format off
  struct Case {
    std::u16string format;
    std::u16string expected;
  } cases[] = {
      {u"Hello %s, you have %d new", u"Hello Ann, you have 3 new"},
      {u"100%% sure", u"100% sure"},
      {u"%s|%5d|%-5d|%05d", u"Ann|    3|-7   |00042"},
      {u"%s %s %s %s", u"Ann 3 -7 42"},            // a number where a string is asked
      {u"%d", u"Ann"},                              // a string where a number is asked
      {u"%s%s%s%s%s%s%s", u"Ann3-742"},             // more conversions than arguments
      {u"%n %p %*d %q", u"%n %p %*d %q"},           // unknown conversions stay as they are
      {u"end %", u"end %"},
      {u"end %-0", u"end %-0"},
      {u"%x %u", u"ffffffff -7"},                    // %u of a text argument gives the text
  };
  // clang-format on
  for (const Case& c : cases) {
    std::u16string got =
        c.format == u"%x %u" ? safe_format(c.format, {-1, u"-7"}) : safe_format(c.format, {u"Ann", 3, -7, 42});
    EXPECT_EQ(got, c.expected) << std::string(c.format.begin(), c.format.end());
  }
}

TEST(SafeFormat, WidthFromAFileIsBounded) {
  std::u16string out = safe_format(u"%99999999999999999999d", {1});
  EXPECT_LE(out.size(), 1024u);
  EXPECT_EQ(out.back(), u'1');
}

}  // namespace
