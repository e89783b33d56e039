// The print page's margin limits and font sizes.
#include <gtest/gtest.h>

#include "ombrel/services/print_page_rules.h"

using namespace PrintDlg;

namespace {

TEST(PrintPageRules, AMarginTakesAThirdOfThePageBelowAHundred) {
  struct Case {
    int32_t page_mm, maximum;
  } cases[] = {{210, 70}, {209, 69}, {297, 99}, {300, 99}, {299, 99}, {0, 0}, {2, 0}, {-5, 0}};
  for (const Case& c : cases) EXPECT_EQ(MarginMaximum(c.page_mm), c.maximum) << c.page_mm;
}

TEST(PrintPageRules, FontSizesListedAndChosen) {
  EXPECT_EQ(RasterFontPoints(16, 3, 96), 10);  // 13 pixels at 96 per inch: 9.75 points
  EXPECT_EQ(RasterFontPoints(13, 0, 72), 13);
  EXPECT_EQ(RasterFontPoints(13, 0, 0), 0);
  ASSERT_EQ(ScalableFontSizes().size(), 18u);
  EXPECT_EQ(ScalableFontSizes().front(), 6);
  EXPECT_EQ(ScalableFontSizes().back(), 72);

  const std::vector<int32_t>& scalable = ScalableFontSizes();
  // clang-format off
  struct Case {
    std::vector<int32_t> listed;
    int32_t wanted;
    int index;
  } cases[] = {
      {scalable, 10, 3},  {scalable, 13, 6},  // not listed: the first not smaller, 14
      {scalable, 5, 0},   {scalable, 73, -1}, {{12, 8, 10}, 9, 0},  // list order, not size order
      {{}, 10, -1},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(SizeToSelect(c.listed, c.wanted), c.index) << c.wanted;
}

}  // namespace
