// Colour arithmetic and the ellipsis rules of the drawing tools, over a
// measure of fixed widths so that the rules show without a font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/colour_tools.h"
#include "base/text_fit.h"

namespace {

TEST(ColourTools, DarkenAndLighten) {
  struct Row {
    uint32_t colour;
    int percent;
    uint32_t darker, lighter;
  } rows[] = {
      {colour_rgb(255, 255, 255), 25, colour_rgb(192, 192, 192), colour_rgb(255, 255, 255)},
      {colour_rgb(200, 100, 0), 30, colour_rgb(140, 70, 0), colour_rgb(255, 130, 0)},
      {colour_rgb(10, 20, 30), 100, colour_rgb(0, 0, 0), colour_rgb(20, 40, 60)},
      {colour_rgb(10, 20, 30), 150, colour_rgb(0, 0, 0), colour_rgb(25, 50, 75)},
      {colour_rgb(99, 1, 250), 0, colour_rgb(99, 1, 250), colour_rgb(99, 1, 250)},
      {colour_rgb(240, 240, 240), 7, colour_rgb(224, 224, 224), colour_rgb(255, 255, 255)},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(darken_colour(row.colour, row.percent), row.darker) << std::hex << row.colour << " " << row.percent;
    EXPECT_EQ(lighten_colour(row.colour, row.percent), row.lighter) << std::hex << row.colour << " " << row.percent;
  }
  // The byte above blue is not a channel and never leaks into one.
  EXPECT_EQ(darken_colour(0xFF000000u | colour_rgb(100, 100, 100), 50), colour_rgb(50, 50, 50));
  // Percentages far out of range stay within the channels.
  EXPECT_EQ(lighten_colour(colour_rgb(100, 100, 100), 2000000000), colour_rgb(255, 255, 255));
  EXPECT_EQ(darken_colour(colour_rgb(100, 100, 100), -2000000000), colour_rgb(255, 255, 255));
  EXPECT_EQ(darken_colour(colour_rgb(100, 100, 100), 2000000000), colour_rgb(0, 0, 0));
}

TEST(ColourTools, GradientSteps) {
  double red, green, blue;
  gradient_steps(4, colour_rgb(0, 100, 200), colour_rgb(100, 100, 0), &red, &green, &blue);
  EXPECT_DOUBLE_EQ(red, 25.0);
  EXPECT_DOUBLE_EQ(green, 0.0);
  EXPECT_DOUBLE_EQ(blue, -50.0);
  gradient_steps(0, colour_rgb(0, 0, 0), colour_rgb(255, 255, 255), &red, &green, &blue);
  EXPECT_DOUBLE_EQ(red, 0.0);  // no lines, no division
}

// Every character 5 pixels wide: "..." is 15.
int five_each(const char*, int length, void*) { return 5 * length; }
constexpr TextMeasure fixed{five_each, nullptr};

std::string fit_end(const char* text, int width, size_t size = 64) {
  char out[64];
  fit_text_end_with(out, size, text, width, fixed);
  return out;
}

std::string fit_middle(const char* text, int width, int keep, int flags = 0) {
  char out[64];
  fit_text_middle_with(out, sizeof out, text, width, keep, flags, fixed);
  return out;
}

TEST(TextFit, EndTable) {
  struct Row {
    const char* text;
    int width;
    const char* expected;
  } rows[] = {
      {"abcdefghij", 200, "abcdefghij..."},  // fits, and still gets the dots
      {"abcdefghij", 40, "abcde..."},        // 25 left for the text
      {"abcdefghij", 24, "abcdefghij"},      // 9 left: unchanged
      {"abcdefghij", 25, "ab..."},           // 10 left
      {"abc", 5, "abc"},                     // fewer than 4 characters
      {"", 100, ""},
  };
  for (const Row& row : rows) EXPECT_EQ(fit_end(row.text, row.width), row.expected) << row.text << " " << row.width;
}

TEST(TextFit, MiddleTable) {
  // clang-format off
  struct Row {
    const char* text;
    int width, keep, flags;
    const char* expected;
  } rows[] = {
      {"c:\\folder\\deeper\\file.txt", 100, 3, 0, "c:\\...eeper\\file.txt"},  // 70 left: a tail of 14
      {"abcdefghij", 45, 2, 0, "ab...ghij"},  // 45 - 15 - 10 = 20: a tail of 4
      {"abcdefghij", 34, 2, 0, "abcdefghij"},  // 9 left: unchanged
      {"abc", 10, 0, 0, "abc"},                // 3 characters: unchanged
      {"abcdefghij", 45, 0, 0, "...efghij"},  // no prefix: 30 for the tail
      {"abcdefghij", 40, 0, FIT_TEXT_AT_END, "abcde..."},
      {"abcdefghij", 45, 99, 0, "abcdefghij..."},  // the whole text kept: nothing after the dots fits
  };
  // clang-format on
  for (const Row& row : rows)
    EXPECT_EQ(fit_middle(row.text, row.width, row.keep, row.flags), row.expected) << row.text << " " << row.width;
}

TEST(TextFit, NeverWritesPastTheBuffer) {
  // Whole text plus "..." wants 14 bytes; the bounded forms take what fits.
  char out[8];
  std::memset(out, 'X', sizeof out);
  EXPECT_EQ(fit_text_end_with(out, sizeof out, "abcdefghij", 1000, fixed), 7u);
  EXPECT_STREQ(out, "abcdefg");
  EXPECT_EQ(fit_text_middle_with(out, sizeof out, "abcdefghijklmnop", 70, 4, 0, fixed), 7u);
  EXPECT_STREQ(out, "abcd...");
  EXPECT_EQ(fit_text_end_with(out, 1, "abcdefghij", 1000, fixed), 0u);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(fit_text_end_with(nullptr, 0, "abcdefghij", 1000, fixed), 0u);
}

}  // namespace
