// Where the panel and the bars go, and how far every way of scrolling moves.
#include <gtest/gtest.h>

#include <vector>

#include "htmlengine/viewer_scroll.h"

using namespace htmlengine;

namespace {

TScrollBarInput Viewer(int32_t mv, int32_t sw, TScrollStyle style = TScrollStyle::ssBoth, bool showV = false,
                       THTMLBorderStyle border = THTMLBorderStyle::htFocused) {
  TScrollBarInput in;
  in.Width = 300;
  in.Height = 200;
  in.BarWidth = 17;
  in.MaxVertical = mv;
  in.ScrollWidth = sw;
  in.Style = style;
  in.ShowVScroll = showV;
  in.Border = border;
  return in;
}

}  // namespace

TEST(ScrollBarLayout, WhichBarsAndWhere) {
  struct Row {
    const char* what;
    TScrollBarInput in;
    bool v, vEnabled, h;
    int32_t panelW, panelH;
  } rows[] = {
      {"short and narrow: no bars", Viewer(100, 250), false, false, false, 298, 198},
      {"exactly the inner height: none", Viewer(198, 250), false, false, false, 298, 198},
      {"one above the inner height: the bar", Viewer(199, 250), true, true, false, 281, 198},
      {"tall", Viewer(1000, 250), true, true, false, 281, 198},
      {"wide only", Viewer(100, 400), false, false, true, 298, 181},
      {"tall and just too wide beside the bar", Viewer(1000, 290), true, true, true, 281, 181},
      {"nearly tall and too wide beside the bar", Viewer(185, 310), true, true, true, 281, 181},
      {"show the bar: disabled for a short page", Viewer(100, 250, TScrollStyle::ssBoth, true), true, false, false, 281,
       198},
      {"no bars at all", Viewer(1000, 1000, TScrollStyle::ssNone), false, false, false, 298, 198},
      {"horizontal only", Viewer(1000, 1000, TScrollStyle::ssHorizontal), false, false, true, 298, 181},
      {"vertical only never shows the horizontal", Viewer(1000, 1000, TScrollStyle::ssVertical), true, true, false, 281,
       198},
      {"no border: no frame", Viewer(100, 250, TScrollStyle::ssBoth, false, THTMLBorderStyle::htNone), false, false,
       false, 300, 200},
  };
  for (const Row& r : rows) {
    TScrollBarLayout l = LayScrollBars(r.in);
    SCOPED_TRACE(r.what);
    EXPECT_EQ(l.VBarVisible, r.v);
    EXPECT_EQ(l.VBarEnabled, r.vEnabled);
    EXPECT_EQ(l.HBarVisible, r.h);
    EXPECT_EQ(l.Panel.Width(), r.panelW);
    EXPECT_EQ(l.Panel.Height(), r.panelH);
  }
}

TEST(ScrollBarLayout, BarParameters) {
  TScrollBarLayout l = LayScrollBars(Viewer(1000, 9000));
  EXPECT_EQ(l.Panel.Left, 1);
  EXPECT_EQ(l.VPage, l.Panel.Height() + 1);
  EXPECT_EQ(l.VMax, 1000);
  EXPECT_EQ(l.VLargeChange, l.Panel.Height() - 16);
  EXPECT_EQ(l.VBar, (TRect{300 - 17 - 1, 1, 300 - 1, 1 + l.Panel.Height()}));
  EXPECT_EQ(l.HMax, 6000) << "the scroll width is cut to 6000";
  EXPECT_EQ(l.HPage, l.Panel.Width());
  EXPECT_EQ(l.HLargeChange, l.Panel.Width() - 20);
  EXPECT_EQ(l.HBar.Top, 200 - 17 - 1);
  // A panel narrower than 21 pixels still pages by one.
  TScrollBarInput tiny = Viewer(10, 10);
  tiny.Width = 12;
  EXPECT_EQ(LayScrollBars(tiny).HLargeChange, 1);
}

TEST(ScrollBarLayout, LayoutPasses) {
  struct Row {
    const char* what;
    TScrollBarInput in;
    bool longSource;
    TLayoutResult page;  // what every width gives
    std::vector<int32_t> widths;
  } rows[] = {
      {"short: one pass", Viewer(0, 0), false, {100, 100}, {298}},
      {"tall: again beside the bar", Viewer(0, 0), false, {1000, 100}, {298, 281}},
      // Nearly tall and wider than beside the bar, but not wider than the
      // viewer: the second test finds no bar, and a third pass lays it out wide.
      {"a third pass at full width", Viewer(0, 0), false, {190, 290}, {298, 281, 298}},
      {"a long source: once beside the bar", Viewer(0, 0), true, {1000, 100}, {281}},
      {"show the bar: once beside it", Viewer(0, 0, TScrollStyle::ssBoth, true), false, {100, 100}, {281}},
      {"horizontal only: once at full width", Viewer(0, 0, TScrollStyle::ssHorizontal), true, {1000, 100}, {298}},
      {"no border: the whole width",
       Viewer(0, 0, TScrollStyle::ssBoth, false, THTMLBorderStyle::htNone),
       false,
       {100, 100},
       {300}},
  };
  for (const Row& r : rows) {
    std::vector<int32_t> widths;
    LayoutForWidth(r.in, r.longSource, [&](int32_t w) {
      widths.push_back(w);
      return r.page;
    });
    EXPECT_EQ(widths, r.widths) << r.what;
  }
  // The boundary: a height equal to the viewer's inner height needs no bar
  // here, while the bar layout above shows one for it.
  std::vector<int32_t> widths;
  LayoutForWidth(Viewer(0, 0), false, [&](int32_t w) {
    widths.push_back(w);
    return TLayoutResult{198, 100};
  });
  EXPECT_EQ(widths, (std::vector<int32_t>{298}));
}

TEST(Scrolling, ScrollCodes) {
  // A 1000-pixel page in a 200-pixel panel from position 100; large change 184.
  struct Row {
    int code;
    int32_t expected;
  } rows[] = {{0, 84}, {1, 116}, {2, 0}, {3, 284}, {4, 100}, {5, 333}, {6, 0}, {7, 800}, {8, 100}, {99, 100}};
  for (const Row& r : rows) EXPECT_EQ(ScrollCodePosition(r.code, 100, 333, 184, 1000, 200), r.expected) << r.code;
  // A short page clamps every code to 0.
  for (int code = 0; code <= 8; ++code) EXPECT_EQ(ScrollCodePosition(code, 0, 50, 184, 150, 200), 0) << code;
  EXPECT_EQ(ScrollCodePosition(5, 0, 5000, 184, 1000, 200), 800) << "the track is clamped too";
  EXPECT_EQ(ClampVertical(70000, 100000, 200), 70000) << "32-bit positions";
}

TEST(Scrolling, Keys) {
  // clang-format off
  struct Row {
    uint16_t key;
    bool handled, vertical;
    int64_t target;
  } rows[] = {
      {0x21, true, true, 100 - 184}, {0x22, true, true, 284}, {0x23, true, true, 1000}, {0x24, true, true, 0},
      {0x26, true, true, 84},        {0x28, true, true, 116}, {0x25, true, false, 35},  {0x27, true, false, 65},
      {0x41, false, true, 0},
  };
  // clang-format on
  for (const Row& r : rows) {
    TKeyScroll k;
    ASSERT_EQ(KeyScrollTarget(r.key, 100, 50, 184, 1000, k), r.handled) << r.key;
    if (!r.handled) continue;
    EXPECT_EQ(k.Vertical, r.vertical) << r.key;
    EXPECT_EQ(k.Target, r.target < 0 ? 0 : r.target) << r.key;
  }
}

TEST(Scrolling, WheelAndLoopSteps) {
  EXPECT_EQ(WheelStep(3, -120), 48);
  EXPECT_EQ(WheelStep(3, 120), -48);
  EXPECT_EQ(WheelStep(0, 120), -60);
  EXPECT_EQ(WheelStep(-1, -240), 120);
  struct Row {
    int32_t y, step;
  } drag[] = {{-16, -128}, {-15, -16}, {0, -16}, {1, 16}, {215, 16}, {216, 128}};
  for (const Row& r : drag) EXPECT_EQ(SelectionDragStep(r.y, 200), r.step) << r.y;
  Row middle[] = {{-61, -32}, {-60, -8}, {-21, -8}, {-20, 0}, {20, 0}, {21, 8}, {60, 8}, {61, 32}};
  for (const Row& r : middle) EXPECT_EQ(MiddleButtonStep(r.y), r.step) << r.y;
}

TEST(Scrolling, PositionsSurviveLayoutPast16Bits) {
  // Entry 2 of the list moves from 10,000 to 20,000 after a new layout;
  // the view was 70,000 pixels into it.
  std::vector<int32_t> tops = {0, 500, 10000};
  TViewPosition p = MakeViewPosition(2, tops[2], 80000);
  tops[2] = 20000;
  auto entryY = [&](int i, int32_t& y) {
    if (i < 0 || i >= static_cast<int>(tops.size())) return false;
    y = tops[static_cast<std::size_t>(i)];
    return true;
  };
  int32_t target = -1;
  ASSERT_TRUE(ViewPositionTarget(p, entryY, target));
  EXPECT_EQ(target, 90000);
  // Without an entry: a plain Y above 65,535 comes back whole; 0 is the top.
  ASSERT_TRUE(ViewPositionTarget(MakeViewPosition(-1, 0, 70000), entryY, target));
  EXPECT_EQ(target, 70000);
  EXPECT_EQ(MakeViewPosition(-1, 0, 0), 0u);
  // An entry that is gone moves nothing.
  tops.resize(2);
  EXPECT_FALSE(ViewPositionTarget(p, entryY, target));
}
