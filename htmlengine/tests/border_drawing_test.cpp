// Borders and frames through the recording canvas: bands, lines, paths and
// colours as drawn (pixels are checked in win32_graphics_test).
#include <gtest/gtest.h>

#include "htmlengine/tests/graphics_fakes.h"
#include "htmlengine/border_drawing.h"
#include "htmlengine/recording_canvas.h"
#include "htmlengine/tests/platform_fakes.h"

using namespace htmlengine;
using namespace htmlengine::testing;
using Op = TRecordingCanvas::Op;
using Points = std::vector<TPoint>;

namespace {

// The four entries are left, top, right and bottom, which is also how the rows below number the
// sides: side 2 is the right one.
constexpr TSideStyles Four(uint8_t s) { return {s, s, s, s}; }
constexpr TSideColors Same(uint32_t c) { return {c, c, c, c}; }

// Outer 0,0–40,30 with 4-pixel sides, inner 4,4–36,26; the middle rectangle
// is 2,2–38,28.
const TRect kOuter{0, 0, 40, 30}, kInner{4, 4, 36, 26};

class Borders : public ::testing::Test {
 protected:
  // Declared before graphics, which is handed its address: members are built in this order and
  // destroyed in reverse, so the colours outlive their use.
  FakeSystemColors colors;
  ScopedGraphics graphics{nullptr, &colors};
  TRecordingCanvas canvas;
};

}  // namespace

// A path of 4 pixels centred on the middle rectangle covers the whole ring. It starts at the lower
// left corner and goes up, across and down; closing it draws the bottom side, so four points are
// enough.
TEST_F(Borders, EqualPatternedSidesAreOneClosedPath) {
  for (uint8_t style : {bssDashed, bssDotted}) {
    // The canvas keeps adding to its list of calls, so each round clears it before drawing.
    canvas.Calls.clear();
    HTMLUn2::DrawBorder(canvas, kOuter, kInner, Same(0x0000FF), Four(style), kNoColor, false);
    auto paths = canvas.Of(Op::StrokePath);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_TRUE(paths[0].closed);
    EXPECT_EQ(paths[0].points, (Points{{2, 28}, {2, 2}, {38, 2}, {38, 28}}));
    EXPECT_EQ(paths[0].width, 4);
    EXPECT_EQ(paths[0].color, 0x0000FFu);
    EXPECT_EQ(paths[0].pattern, style == bssDotted ? TStrokePattern::Dotted : TStrokePattern::Dashed);
    EXPECT_TRUE(canvas.Of(Op::FillPolygon).empty());
  }
}

// Neighbouring sides share a path while colour, width and style agree, and a new path begins at
// the corner where one of them changes. In the last row the left and bottom sides are alike and
// meet at the first corner but stay separate, so runs aren't joined across the start.
TEST_F(Borders, PathsSplitWhereSidesDiffer) {
  struct Row {
    const char* name;
    TSideColors colors;
    TSideStyles styles;
    // An inner left of 6 makes that side 6 wide and the others 4, which also moves the middle line
    // from x 2 to x 3.
    TRect inner;
    std::vector<Points> paths;
  } rows[] = {
      {"colour changes at side 2",
       {1, 1, 2, 2},
       Four(bssDashed),
       kInner,
       {{{2, 28}, {2, 2}, {38, 2}}, {{38, 2}, {38, 28}, {2, 28}}}},
      {"width changes after side 0",
       Same(1),
       Four(bssDotted),
       {6, 4, 36, 26},
       {{{3, 28}, {3, 2}}, {{3, 2}, {38, 2}, {38, 28}, {3, 28}}}},
      {"style changes at side 3",
       Same(1),
       {bssDashed, bssDashed, bssDashed, bssDotted},
       kInner,
       {{{2, 28}, {2, 2}, {38, 2}, {38, 28}}, {{38, 28}, {2, 28}}}},
      {"a solid side between",
       Same(1),
       {bssDashed, bssSolid, bssDashed, bssDashed},
       kInner,
       {{{2, 28}, {2, 2}}, {{38, 2}, {38, 28}, {2, 28}}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    canvas.Calls.clear();
    HTMLUn2::DrawBorder(canvas, kOuter, r.inner, r.colors, r.styles, kNoColor, false);
    auto paths = canvas.Of(Op::StrokePath);
    // Stops the row on a wrong count, as the loop below indexes the expected paths with the same
    // i.
    ASSERT_EQ(paths.size(), r.paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
      EXPECT_EQ(paths[i].points, r.paths[i]) << i;
      EXPECT_FALSE(paths[i].closed);
    }
  }
}

TEST_F(Borders, DoubleIsTwoBandsOfAThird) {
  // Width 5: thirds of 2 (5 div 3, remainder 2), so 2, gap 1, 2.
  HTMLUn2::DrawBorder(canvas, {0, 0, 30, 30}, {5, 5, 25, 25}, Same(7), Four(bssDouble), kNoColor, false);
  // Each side gives its outer line and then its inner one, in the order left, top, right, bottom:
  // 4 sides with 2 lines make 8 bands.
  auto bands = canvas.Of(Op::FillPolygon);
  ASSERT_EQ(bands.size(), 8u);
  EXPECT_EQ(bands[0].points, (Points{{0, 30}, {0, 0}, {2, 2}, {2, 28}}));  // left, outer line
  EXPECT_EQ(bands[1].points, (Points{{3, 27}, {3, 3}, {5, 5}, {5, 25}}));  // left, inner line
  EXPECT_EQ(bands[2].points, (Points{{0, 0}, {30, 0}, {28, 2}, {2, 2}}));  // top, outer line
  // Width 4 gives thirds of 1: 1, gap 2, 1 (drawn as lines of one pixel).
  canvas.Calls.clear();
  HTMLUn2::DrawBorder(canvas, {0, 0, 30, 30}, {4, 4, 26, 26}, Same(7), Four(bssDouble), kNoColor, false);
  EXPECT_EQ(canvas.Of(Op::Line).size(), 8u);
  EXPECT_TRUE(canvas.Of(Op::FillPolygon).empty());
}

TEST_F(Borders, BackgroundFillsTheRingOnlyBehindGaps) {
  struct Row {
    uint8_t style;
    uint32_t background;
    bool filled;
  } rows[] = {{bssDashed, 0x00FF00, true}, {bssDotted, 0x00FF00, true},  {bssDouble, 0x00FF00, true},
              {bssSolid, 0x00FF00, false}, {bssGroove, 0x00FF00, false}, {bssDashed, kNoColor, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.style));
    canvas.Calls.clear();
    HTMLUn2::DrawBorder(canvas, kOuter, kInner, Same(1), Four(r.style), r.background, false);
    auto fills = canvas.Of(Op::FillRect);
    ASSERT_EQ(fills.size(), r.filled ? 4u : 0u);
    if (!r.filled) continue;
    int area = 0;
    for (const auto& f : fills) {
      area += f.rect.Width() * f.rect.Height();
      EXPECT_EQ(f.color, 0x00FF00u);
    }
    // The ring is 1200 - 704 = 496 pixels. Four rectangles that covered it with an overlap would
    // add up to more.
    EXPECT_EQ(area, 40 * 30 - 32 * 22);
    // The background has to be drawn first, or it would cover the dashes.
    EXPECT_EQ(canvas.Calls.front().op, Op::FillRect);  // before the sides
  }
}

TEST_F(Borders, ThreeDimensionalStylesDarkenTheirSides) {
  const uint32_t c = 0x804020;  // B 0x80, G 0x40, R 0x20
  // Each channel goes to three quarters: 0x80 to 0x60, 0x40 to 0x30 and 0x20 to 0x18.
  const uint32_t d = HTMLUn2::Darker(c);
  EXPECT_EQ(d, 0x603018u);
  struct Row {
    uint8_t style;
    std::vector<uint32_t> colors;  // bands in drawing order
  } rows[] = {
      {bssSolid, {c, c, c, c}},
      {bssInset, {d, d, c, c}},
      {bssOutset, {c, c, d, d}},
      {bssGroove, {d, c, d, c, c, d, c, d}},  // per side: outer half, inner half
      {bssRidge, {c, d, c, d, d, c, d, c}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.style));
    canvas.Calls.clear();
    HTMLUn2::DrawBorder(canvas, kOuter, kInner, Same(c), Four(r.style), kNoColor, false);
    auto bands = canvas.Of(Op::FillPolygon);
    ASSERT_EQ(bands.size(), r.colors.size());
    for (std::size_t i = 0; i < bands.size(); ++i) EXPECT_EQ(bands[i].color, r.colors[i]) << i;
  }
  // Groove halves meet at the middle rectangle.
  canvas.Calls.clear();
  HTMLUn2::DrawBorder(canvas, kOuter, kInner, Same(c), Four(bssGroove), kNoColor, false);
  auto bands = canvas.Of(Op::FillPolygon);
  EXPECT_EQ(bands[0].points, (Points{{0, 30}, {0, 0}, {2, 2}, {2, 28}}));
  EXPECT_EQ(bands[1].points, (Points{{2, 28}, {2, 2}, {4, 4}, {4, 26}}));
}

TEST_F(Borders, ColoursResolvedAndFlagged) {
  // A colour with the top bit set is an index into the system colours, so 0x80000000 | 16 is
  // looked up in this entry.
  colors.colors[16] = 0x102030;
  EXPECT_EQ(HTMLUn2::Darker(0x80000000u | 16), 0x0C1824u);
  EXPECT_EQ(HTMLUn2::Darker(0x02FFFFFF), 0xBFBFBFu);  // the flag stays out of the arithmetic
  // The result is rounded to the nearest value: 0.75 becomes 1 here, and 191.25 becomes 0xBF
  // above.
  EXPECT_EQ(HTMLUn2::Darker(0x000001), 0x000001u);
  EXPECT_EQ(HTMLUn2::ResolveColor(0x80000000u | 16), 0x102030u);

  FakeScreen eightBits;
  eightBits.bits = 8;
  // Replaces the screen until the end of the test, so the expectations without the flag have to
  // come before it. With 8 bits per pixel a resolved colour carries 0x02 in its top byte.
  ScopedPlatform platform(nullptr, &eightBits);
  EXPECT_EQ(HTMLUn2::ResolveColor(0x80000000u | 16), 0x02102030u);
  HTMLUn2::DrawBorder(canvas, kOuter, kInner, Same(0x80000000u | 16), Four(bssInset), kNoColor, false);
  auto bands = canvas.Of(Op::FillPolygon);
  ASSERT_EQ(bands.size(), 4u);
  // The darkened side has the flag as well, with the same channels as without it.
  EXPECT_EQ(bands[0].color, 0x020C1824u);
  EXPECT_EQ(bands[3].color, 0x02102030u);
}

TEST_F(Borders, OnePixelSidesAreLines) {
  const TRect outer{0, 0, 10, 10}, inner{1, 1, 9, 9};
  struct Row {
    bool print;
    // In the order left, top, right, bottom. Printing ends the top and right lines at 9 instead of
    // 10; the other two are the same in both modes.
    std::vector<Points> lines;
  } rows[] = {
      {false, {{{0, 0}, {0, 9}}, {{0, 0}, {10, 0}}, {{9, 0}, {9, 10}}, {{0, 9}, {9, 9}}}},
      {true, {{{0, 0}, {0, 9}}, {{0, 0}, {9, 0}}, {{9, 0}, {9, 9}}, {{0, 9}, {9, 9}}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.print);
    canvas.Calls.clear();
    HTMLUn2::DrawBorder(canvas, outer, inner, Same(3), Four(bssSolid), kNoColor, r.print);
    auto lines = canvas.Of(Op::Line);
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i].points, r.lines[i]) << i;
  }
}

TEST_F(Borders, TallBoxesAreClamped) {
  // The y values are limited to -200 and 5000. The outer and inner top both end up at -200 and the
  // two bottoms at 5000, so those sides have no height left and only the left and right bands are
  // drawn.
  HTMLUn2::DrawBorder(canvas, {0, -100000, 20, 100000}, {2, -99998, 18, 99998}, Same(1), Four(bssSolid), kNoColor,
                      false);
  for (const auto& call : canvas.Calls)
    for (const TPoint& p : call.points) {
      EXPECT_GE(p.Y, -200);
      EXPECT_LE(p.Y, 5000);
    }
  auto bands = canvas.Of(Op::FillPolygon);
  ASSERT_EQ(bands.size(), 2u);  // top and bottom are squeezed out
  EXPECT_EQ(bands[0].points, (Points{{0, 5000}, {0, -200}, {2, -200}, {2, 5000}}));

  canvas.Calls.clear();
  // The simple frame has the same limits: -900 becomes -200 and 9000 becomes 5000.
  HTMLUn2::FrameLines(canvas, 0, -900, 10, 9000, 1, 2, false);
  auto lines = canvas.Of(Op::Polyline);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].points, (Points{{0, 5000}, {0, -200}, {10, -200}}));
  EXPECT_EQ(lines[1].points, (Points{{10, -200}, {10, 5000}, {0, 5000}}));
}

TEST_F(Borders, RaisedFramesAndTheirColours) {
  // Entry 5 is white, so the background 0x80000005 counts as white only once it is resolved. The
  // highlight in entry 20 differs from silver 0xC0C0C0, so the rows can tell which of the two was
  // chosen.
  colors.colors = {{5, 0xFFFFFF}, {16, 0x808080}, {20, 0xF0F0F0}};
  struct Row {
    const char* name;
    TFrameDocument doc;
    bool raised;
    uint32_t upperLeft, lowerRight;
  } rows[] = {
      {"white background: silver light", {false, false, 0xFFFFFF}, false, 0x808080, 0xC0C0C0},
      {"raised swaps", {false, false, 0xFFFFFF}, true, 0xC0C0C0, 0x808080},
      {"other background: highlight", {false, false, 0x123456}, false, 0x808080, 0xF0F0F0},
      {"window colour while it is white", {false, false, 0x80000005}, false, 0x808080, 0xC0C0C0},
      {"printing: silver", {true, false, 0x123456}, false, 0x808080, 0xC0C0C0},
      {"one-bit printer: black", {true, true, 0x123456}, false, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    canvas.Calls.clear();
    HTMLUn2::RaisedRect(r.doc, canvas, 10, 10, 50, 30, r.raised, 1);
    // A frame of one pixel is two polylines, the upper left first and then the lower right.
    auto lines = canvas.Of(Op::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].color, r.upperLeft);
    EXPECT_EQ(lines[1].color, r.lowerRight);
  }
  // Wider frames are solid borders outside the rectangle.
  canvas.Calls.clear();
  // With a width of 3 the left side runs from x 8 to 11 and the bottom from y 30 to 33. Raised
  // swaps the colours, so the upper left takes the second one, 0x222222.
  HTMLUn2::RaisedFrame(canvas, 10, 10, 50, 30, 0x111111, 0x222222, true, 3);
  auto bands = canvas.Of(Op::FillPolygon);
  ASSERT_EQ(bands.size(), 4u);
  EXPECT_EQ(bands[0].points, (Points{{8, 33}, {8, 8}, {11, 11}, {11, 30}}));
  EXPECT_EQ(bands[0].color, 0x222222u);
  EXPECT_EQ(bands[3].color, 0x111111u);
}

TEST_F(Borders, FormControlFrames) {
  colors.colors = {{15, 0xC8D0D4}, {16, 0x808080}};
  HTMLUn2::FormControlRect(canvas, 0, 0, 21, 11, false, false, true, 0xFFFFFF);
  auto fills = canvas.Of(Op::FillRect);
  ASSERT_EQ(fills.size(), 1u);
  // The fill ends one pixel short of the given right and bottom: 21 by 11 becomes 20 by 10.
  EXPECT_EQ(fills[0].rect, (TRect{0, 0, 20, 10}));
  EXPECT_EQ(fills[0].color, 0xC8D0D4u);  // disabled: button face
  auto bands = canvas.Of(Op::FillPolygon);
  ASSERT_EQ(bands.size(), 4u);
  EXPECT_EQ(bands[0].color, 0x808080u);
  EXPECT_EQ(bands[2].color, 0xC0C0C0u);

  canvas.Calls.clear();
  // On a monochrome device the four shaded bands give way to a single black frame, drawn as the
  // second and last call.
  canvas.MonochromeDevice = true;
  HTMLUn2::FormControlRect(canvas, 0, 0, 21, 11, true, true, false, 0xFFFFFF);
  ASSERT_EQ(canvas.Calls.size(), 2u);
  EXPECT_EQ(canvas.Calls[1].op, Op::FrameRect);
  EXPECT_EQ(canvas.Calls[1].color, 0u);
}
