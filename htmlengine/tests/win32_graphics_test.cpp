// Borders, frames, fills, clips and text painted with GDI into a 32-bit
// DIB section and read back; colours from the system, not constants.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>

#include "htmlengine/tests/dib_surface.h"
#include "htmlengine/win32/gdi_canvas.h"
#include "htmlengine/border_drawing.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

constexpr TSideStyles Four(uint8_t s) { return {s, s, s, s}; }
constexpr TSideColors Same(uint32_t c) { return {c, c, c, c}; }

// Three quarters of each component, rounded (half to even).
COLORREF Dark(COLORREF c) {
  auto q = [](int v) { return static_cast<int>(std::nearbyint(v * 0.75)); };
  return RGB(q(GetRValue(c)), q(GetGValue(c)), q(GetBValue(c)));
}

bool InRing(int x, int y, const RECT& outer, const RECT& inner) {
  bool inOuter = x >= outer.left && x < outer.right && y >= outer.top && y < outer.bottom;
  bool inInner = x >= inner.left && x < inner.right && y >= inner.top && y < inner.bottom;
  return inOuter && !inInner;
}

}  // namespace

TEST(GdiBorders, SolidSidesCoverTheirRingExactly) {
  struct Row {
    const char* name;
    RECT outer, inner;
    bool print;
  } rows[] = {
      {"1 pixel, screen", {5, 5, 15, 15}, {6, 6, 14, 14}, false},
      {"3 pixels", {2, 3, 20, 18}, {5, 6, 17, 15}, false},
      {"mixed widths", {2, 2, 20, 20}, {3, 6, 18, 19}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TDibSurface s(24, 24);
    TGdiCanvas canvas(s.DC());
    HTMLUn2::DrawBorder(canvas, {r.outer.left, r.outer.top, r.outer.right, r.outer.bottom},
                        {r.inner.left, r.inner.top, r.inner.right, r.inner.bottom}, Same(kRed), Four(bssSolid),
                        kNoColor, r.print);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x)
        ASSERT_EQ(s.At(x, y), InRing(x, y, r.outer, r.inner) ? kRed : kWhite) << x << "," << y;
  }
}

TEST(GdiBorders, InsetOutsetGrooveRidgeAndDouble) {
  const COLORREF c = RGB(200, 100, 40), d = Dark(c);
  struct Row {
    uint8_t style;
    int width;
    // Colours across the left side (x = 0 ..) and down the right (from the inner edge out).
    std::vector<COLORREF> left, right;
  } rows[] = {
      {bssInset, 2, {d, d}, {c, c}},
      {bssOutset, 2, {c, c}, {d, d}},
      {bssGroove, 4, {d, d, c, c}, {d, d, c, c}},
      {bssRidge, 4, {c, c, d, d}, {c, c, d, d}},
      {bssDouble, 5, {c, c, kBlue, c, c}, {c, c, kBlue, c, c}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.style));
    TDibSurface s(40, 30, kBlue);
    TGdiCanvas canvas(s.DC());
    int w = r.width;
    HTMLUn2::DrawBorder(canvas, {0, 0, 40, 30}, {w, w, 40 - w, 30 - w}, Same(c), Four(r.style), kNoColor, false);
    for (int i = 0; i < w; ++i) {
      EXPECT_EQ(s.At(i, 15), r.left[static_cast<std::size_t>(i)]) << "left " << i;
      EXPECT_EQ(s.At(40 - w + i, 15), r.right[static_cast<std::size_t>(i)]) << "right " << i;
    }
    EXPECT_EQ(s.At(w, 15), kBlue);  // the inside is left alone
  }
}

TEST(GdiBorders, TallBoxesAndPatternedSides) {
  // Drawn from −200: the left side reaches the top row, the top side is gone.
  TDibSurface s(40, 40);
  TGdiCanvas canvas(s.DC());
  HTMLUn2::DrawBorder(canvas, {0, -1000, 40, 9000}, {4, -996, 36, 8996}, Same(kRed), Four(bssSolid), kNoColor, false);
  EXPECT_EQ(s.At(1, 0), kRed);
  EXPECT_EQ(s.At(20, 0), kWhite);
  EXPECT_EQ(s.At(38, 39), kRed);

  // A dashed border leaves gaps along its middle line, showing the background.
  TDibSurface d(60, 40);
  TGdiCanvas dashed(d.DC());
  HTMLUn2::DrawBorder(dashed, {0, 0, 60, 40}, {4, 4, 56, 36}, Same(kRed), Four(bssDashed), kBlue, false);
  int red = d.Count(kRed, 0, 0, 60, 4), blue = d.Count(kBlue, 0, 0, 60, 4);
  EXPECT_GT(red, 0);
  EXPECT_GT(blue, 0);
  EXPECT_EQ(red + blue, 60 * 4);  // the ring is background or dash, nothing else
  EXPECT_EQ(d.At(30, 20), kWhite);
}

TEST(GdiFrames, RaisedRectInSystemColours) {
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  struct Row {
    uint32_t background;
    bool raised;
    COLORREF upperLeft, lowerRight;
  } rows[] = {
      {0xFFFFFF, false, shadow, RGB(192, 192, 192)},
      {0x123456, false, shadow, highlight},
      {0x123456, true, highlight, shadow},
  };
  for (const Row& r : rows) {
    TDibSurface s(30, 20, kBlue);
    TGdiCanvas canvas(s.DC());
    TFrameDocument doc;
    doc.Background = r.background;
    HTMLUn2::RaisedRect(doc, canvas, 2, 2, 20, 12, r.raised, 1);
    EXPECT_EQ(s.At(2, 7), r.upperLeft);
    EXPECT_EQ(s.At(10, 2), r.upperLeft);
    EXPECT_EQ(s.At(20, 7), r.lowerRight);
    EXPECT_EQ(s.At(10, 12), r.lowerRight);
    EXPECT_EQ(s.At(10, 7), kBlue);
  }
  // A printed form control: 2-pixel frame inside, the face filled.
  TDibSurface f(30, 20, kBlue);
  TGdiCanvas canvas(f.DC());
  HTMLUn2::FormControlRect(canvas, 0, 0, 21, 11, false, true, true, 0xFFFFFF);
  EXPECT_EQ(f.At(1, 5), shadow);
  EXPECT_EQ(f.At(19, 5), RGB(192, 192, 192));
  EXPECT_EQ(f.At(10, 5), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(f.At(20, 5), kBlue);
}

TEST(GdiCanvas, ClipsFramesFocusAndText) {
  TDibSurface s(50, 40);
  TGdiCanvas canvas(s.DC());
  // With a window origin the rectangle is in logical units.
  SetWindowOrgEx(s.DC(), 5, 5, nullptr);
  canvas.PushClipRect({10, 10, 20, 20}, false);
  canvas.PushClipRect({15, 0, 50, 50}, false);  // intersected with the first
  canvas.FillRect({0, 0, 60, 60}, kRed);
  canvas.PopClip();
  EXPECT_EQ(s.Count(kRed), 5 * 10);
  EXPECT_EQ(s.At(10, 5), kRed);
  canvas.FillRect({0, 0, 60, 60}, kBlue);
  EXPECT_EQ(s.Count(kBlue), 10 * 10);
  canvas.PopClip();
  SetWindowOrgEx(s.DC(), 0, 0, nullptr);
  canvas.FillRect({0, 0, 50, 40}, kWhite);
  EXPECT_EQ(s.Count(kWhite), 50 * 40);

  canvas.FrameRect({5, 5, 25, 20}, 2, kRed);
  EXPECT_EQ(s.Count(kRed), 20 * 15 - 16 * 11);
  EXPECT_EQ(s.At(5, 5), kRed);
  EXPECT_EQ(s.At(6, 6), kRed);
  EXPECT_EQ(s.At(7, 7), kWhite);

  s.Fill(kWhite);
  canvas.FocusRect({30, 5, 45, 20});
  EXPECT_GT(s.Count(kWhite), 0);
  EXPECT_LT(s.Count(kWhite), 50 * 40);
  EXPECT_EQ(s.At(37, 12), kWhite);

  // Alternative text wraps inside its box in the placeholder font.
  TDibSurface t(200, 60);
  TGdiCanvas text(t.DC());
  TSize one = text.MeasureWrapText(u"Alternative", 400);
  TSize two = text.MeasureWrapText(u"Alternative text", one.CX + 2);
  ASSERT_GT(one.CX, 0);
  ASSERT_LT(one.CX, 150);
  EXPECT_EQ(two.CY, 2 * one.CY);
  // A closing line break adds no line (the recording canvas measures alike).
  EXPECT_EQ(text.MeasureWrapText(u"Alternative\r\n", 400), one);
  text.WrapText({2, 2, 2 + one.CX + 2, 60}, u"Alternative text", kBlue);
  int inside = t.Count(kBlue, 2, 2, 4 + one.CX, 2 + two.CY);
  EXPECT_GT(inside, 0);
  EXPECT_EQ(t.Count(kBlue), inside);
}
