/*
 * Checks the path shortening against a table of texts and widths, with a made-up measure in place
 * of a font, so each expected width can be worked out by hand.
 */
#include "setup/kitset32/ellipsis.h"

#include <gtest/gtest.h>

namespace {

// Every character 5 pixels wide, "." 2.
int measure(std::string_view text) {
  int width = 0;
  for (char c : text) width += c == '.' ? 2 : 5;
  return width;
}

// At width 81 the head "C:\" takes 15, the dots 6 and "WINKV-32.EXE" 57, 78 in all; one more tail
// character would make 83.
TEST(Ellipsis, KeepsTheHeadAndTheLongestTailThatFits) {
  struct Case {
    const char* text;
    int width;
    const char* shown;
  };
  // clang-format off
  const Case cases[] = {
      {"C:\\KORVO\\Programs\\WINKV-32.EXE", 1000, "C:\\KORVO\\Programs\\WINKV-32.EXE"},  // fits
      {"C:\\KORVO\\Programs\\WINKV-32.EXE", 81, "C:\\...WINKV-32.EXE"},
      {"C:\\KORVO\\Programs\\WINKV-32.EXE", 21, "C:\\..."},                              // no tail fits
      {"abc", 5, "abc"},                                                                 // under 4 characters
      {"abcdefgh", 9, "abcdefgh"},                                                       // width under 10
      {"abcdefgh", 31, "abc...gh"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string shown = cut_with_ellipsis(c.text, c.width, measure);
    EXPECT_EQ(shown, c.shown) << c.width;
    // A shortened text may exceed the width only when just the three-character head and the dots
    // are left.
    if (shown != c.text && measure(shown) > c.width) {
      EXPECT_EQ(shown.size(), 6u);
    }
  }
}

}  // namespace
