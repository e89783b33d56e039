// Column arithmetic of tables: measuring spans into columns, and sharing
// the room between columns of pixel, percentage and automatic widths,
// with the sums that must come out whatever the figures.
#include <gtest/gtest.h>

#include <numeric>

#include "htmlengine/table_widths.h"

using namespace htmlengine::TableWidths;

namespace {

TColumns Columns(std::vector<int32_t> mn, std::vector<int32_t> mx, std::vector<int32_t> pct = {}) {
  TColumns c;
  c.Min = std::move(mn);
  c.Max = std::move(mx);
  c.Pct = pct.empty() ? std::vector<int32_t>(c.Min.size(), 0) : std::move(pct);
  return c;
}

int64_t Sum(const std::vector<int32_t>& v) { return std::accumulate(v.begin(), v.end(), int64_t{0}); }

}  // namespace

TEST(TableWidths, DistributionTable) {
  struct Case {
    const char* name;
    std::vector<int32_t> mn, mx, pct;
    int32_t room;
    bool specified, absolute;
    std::vector<int32_t> widths;
  };
  const Case cases[] = {
      {"30/70 in a specified width", {10, 10}, {20, 20}, {300, 700}, 998, true, false, {300, 698}},
      {"no width, maximum below the room", {20, 30}, {50, 70}, {}, 500, false, true, {50, 70}},
      {"no width, room between the totals", {20, 30}, {120, 130}, {}, 150, false, true, {70, 80}},
      {"no width, room below the minimum", {200, 300}, {400, 500}, {}, 100, false, true, {200, 300}},
      {"over 100 percent, specified: scaled", {10, 10}, {20, 20}, {800, 800}, 1000, true, false, {500, 500}},
      {"over 100 percent, no width: min to max", {10, 10}, {110, 10}, {800, 800}, 110, false, false, {100, 10}},
      {"percent beside automatic, natural width", {10, 10}, {100, 100}, {500, 0}, 1000, false, false, {100, 100}},
      {"all pinned at their minimum", {150, 150}, {150, 150}, {100, 100}, 1000, true, false, {500, 500}},
      {"stretch well above a quarter of the room", {10, 10}, {110, 30}, {}, 200, true, false, {160, 40}},
      {"stretch below a quarter of the room", {10, 10}, {110, 30}, {}, 1000, true, false, {500, 500}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TColumns c = Columns(k.mn, k.mx, k.pct);
    std::vector<int32_t> w = k.absolute ? DistributeAbsolute(c, k.room) : DistributePercent(c, k.room, k.specified);
    EXPECT_EQ(w, k.widths);
  }
}

// Percentages far over the whole in a specified width: what the cutting
// passes leave over must still come off, however many columns it takes.
TEST(TableWidths, SpecifiedWidthComesOutWithPercentagesFarOverTheWhole) {
  TColumns c = Columns({1179641, 252, 16383, 42405, 42405, 42405, 42405, 65535, 42405, 42405},
                       {6897657, 12475, 959756939, 65529, 42405, 1389559807, 65289, 2147483647, 42405, 42405},
                       {1160, 31, 472, 850, 850, 768, 895, 850, 850, 850});
  const int32_t room = 1519803;
  ASSERT_LT(c.MinTotal(), room);
  std::vector<int32_t> w = DistributePercent(c, room, true);
  EXPECT_EQ(Sum(w), room);
  for (int32_t v : w) EXPECT_GE(v, 0);
}

TEST(TableWidths, RemaindersGoWhereTheyStretch) {
  // 3 columns of equal stretch, 100 px to share beyond the minimums: the
  // last pixel goes to the first column that can still stretch.
  TColumns c = Columns({0, 0, 0}, {50, 50, 50});
  std::vector<int32_t> w = DistributeAbsolute(c, 100);
  EXPECT_EQ(w, (std::vector<int32_t>{34, 33, 33}));
  // Minimum equal to maximum everywhere: the room evenly, the rest to the first.
  TColumns even = Columns({10, 10, 10}, {10, 10, 10});
  EXPECT_EQ(DistributePercent(even, 100, false), (std::vector<int32_t>{34, 33, 33}));
}

TEST(TableWidths, HugeColumnsNeitherWrapNorGoNegative) {
  // A preformatted line of a million pixels in a table 10,000 wide, and
  // three million in a 50 % column: the products pass 32 bits.
  struct Case {
    std::vector<int32_t> mn, mx, pct;
    int32_t room;
    bool specified;
  };
  const Case cases[] = {
      {{6000, 20}, {1000000, 40}, {}, 10000, true},
      {{6000, 20}, {3000000, 40}, {500, 0}, 10000, false},
      {{6000, 20, 20}, {2000000000, 2000000000, 40}, {500, 300, 0}, 1000000, false},
      {{1, 1}, {2147483647, 2147483647}, {}, 2147483600, false},
  };
  for (const Case& k : cases) {
    TColumns c = Columns(k.mn, k.mx, k.pct);
    int64_t minTotal = c.MinTotal();
    std::vector<int32_t> w = DistributePercent(c, k.room, k.specified);
    for (int32_t v : w) EXPECT_GE(v, 0);
    if (minTotal < k.room) EXPECT_LE(Sum(w), k.room);
    if (k.specified) EXPECT_EQ(Sum(w), k.room);
  }
}

TEST(TableWidths, SpansSpreadTheirShortfall) {
  // Two narrow columns and a cell over both that needs 300: spread in
  // proportion to the minimums, the remainder to the first.
  std::vector<TCellMeasure> cells = {{0, 1, 100, 100}, {1, 1, 50, 200}, {0, 2, 300, 300}};
  TColumns a = MeasureAbsolute(cells, 2, 2);
  EXPECT_EQ(a.Min, (std::vector<int32_t>{200, 100}));
  // The maximums already reach 300; a column's maximum is never below its minimum.
  EXPECT_EQ(a.Max, (std::vector<int32_t>{200, 200}));
  // A pixel width sets a column's minimum and maximum, spacing and space
  // included; percentages count only when measured with percentages.
  std::vector<TCellMeasure> widths = {{0, 1, 30, 400, 100, false, 4}, {1, 1, 30, 60, 250, true, 4}};
  TColumns abs = MeasureAbsolute(widths, 2, 2);
  EXPECT_EQ(abs.Min[0], 106);
  EXPECT_EQ(abs.Max[0], 106);
  EXPECT_EQ(abs.Pct, (std::vector<int32_t>{0, 0}));
  TColumns pct = MeasurePercent(widths, 2, 500);
  EXPECT_EQ(pct.Pct, (std::vector<int32_t>{200, 250}));
  EXPECT_EQ(pct.Max[0], 400);
}

TEST(TableWidths, SpanPercentagesReachTheirColumns) {
  // A 60 % cell over two columns, one of them 20 %: the other gets the 40 % left.
  std::vector<TCellMeasure> cells = {{0, 1, 10, 10, 200, true}, {1, 1, 10, 10}, {0, 2, 20, 20, 600, true}};
  TColumns c = MeasurePercent(cells, 2, 0);
  EXPECT_EQ(c.Pct, (std::vector<int32_t>{200, 400}));
  // Spanned percentages below the cell's are scaled up to it.
  std::vector<TCellMeasure> scaled = {{0, 1, 10, 10, 100, true}, {1, 1, 10, 10, 100, true}, {0, 2, 20, 20, 600, true}};
  EXPECT_EQ(MeasurePercent(scaled, 2, 0).Pct, (std::vector<int32_t>{300, 300}));
}
