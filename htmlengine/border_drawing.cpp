/*
 * Draws borders and frames on a canvas from an outer and an inner rectangle. DrawBorder cuts the
 * ring between them into four bands, in the order left, top, right, bottom, and has DrawBorderSide
 * paint them; dashed and dotted sides are instead gathered into a path along the middle of the
 * ring and stroked. The raised frames and form controls choose light and dark colours and build on
 * the same drawing. DrawBorderSide takes its colour as it comes, so it must be resolved
 * beforehand.
 */
#include "htmlengine/border_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "htmlengine/colors.h"
#include "htmlengine/engine_platform.h"
#include "htmlengine/picture_platform.h"

namespace htmlengine::HTMLUn2 {
namespace {

constexpr int kBtnShadow = 16, kBtnHighlight = 20, kBtnFace = 15, kWindow = 5;
constexpr uint32_t kSilver = 0xC0C0C0;
constexpr int32_t kTopLimit = -200, kBottomLimit = 5000;

// With the system bit set, the low byte is an index into the system colours, not a red component.
uint32_t Plain(uint32_t c) {
  if (c & kSystemColorBit) return GraphicsPlatform().colors->SysColor(static_cast<int>(c & 0xFF)) & 0xFFFFFF;
  return c & 0xFFFFFF;
}
uint32_t Flagged(uint32_t rgb) { return rgb | ScreenFacts().paletteFlag; }

// Added in 64 bits, since the sum of two coordinates may not fit in 32.
int32_t Half(int32_t a, int32_t b) { return static_cast<int32_t>((int64_t{a} + b) / 2); }

// Corner points 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
TPoint Corner(const TRect& r, int i) {
  // The mask wraps the index, so side 3 can ask for corner 4 and get corner 0.
  switch (i & 3) {
    case 0: return {r.Left, r.Bottom};
    case 1: return {r.Left, r.Top};
    case 2: return {r.Right, r.Top};
    default: return {r.Right, r.Bottom};
  }
}

// Neighbouring bands share the edge from outer to inner corner, so differently coloured sides meet
// in a slanted joint without gap or overlap.
std::array<TPoint, 4> Band(const TRect& outer, const TRect& inner, int i) {
  return {Corner(outer, i), Corner(outer, i + 1), Corner(inner, i + 1), Corner(inner, i)};
}

// Keeps very tall boxes from handing extreme coordinates to the canvas. An outer top of -3000 and
// an inner top of -2998 both become -200, so that side has no width left and a solid one is not
// drawn.
void Limit(TRect& r) {
  r.Top = std::max(r.Top, kTopLimit);
  r.Bottom = std::min(r.Bottom, kBottomLimit);
}

int32_t SideWidth(const TRect& o, const TRect& i, int side) {
  switch (side) {
    case 0: return i.Left - o.Left;
    case 1: return i.Top - o.Top;
    case 2: return o.Right - i.Right;
    default: return o.Bottom - i.Bottom;
  }
}

// The line width of a double border, rounded to the nearest pixel: a width of 4 gives lines of 1
// with a gap of 2, and 5 gives lines of 2 with a gap of 1.
int32_t Third(int32_t w) { return w / 3 + (w % 3 == 2 ? 1 : 0); }

bool Patterned(uint8_t s) { return s == bssDashed || s == bssDotted; }

}  // namespace

uint32_t ResolveColor(uint32_t color) { return Flagged(Plain(color)); }

// Works on each byte alone: 0xC0C0C0 becomes 0x909090. The result carries no palette flag;
// DrawBorder adds it.
uint32_t Darker(uint32_t color) {
  uint32_t c = Plain(color), out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    double v = std::nearbyint(((c >> shift) & 0xFF) * 0.75);
    out |= static_cast<uint32_t>(v) << shift;
  }
  return out;
}

void DrawBorderSide(IEngineCanvas& canvas, const std::array<TPoint, 4>& p, uint32_t color, bool print, int side) {
  // Measured from the outer to the inner corner at the end of the band, vertically for top and
  // bottom, horizontally for left and right.
  int64_t thickness =
      side == 1 || side == 3 ? std::llabs(int64_t{p[1].Y} - p[2].Y) : std::llabs(int64_t{p[2].X} - p[1].X);
  if (thickness == 0) return;
  if (thickness == 1) {
    // Each row names the points that supply x and y of the line's start, then x and y of its end.
    // Right and bottom lines use the inner edge, because the outer one is just past the last
    // pixel: with outer right 100 and inner right 99 the line stands at 99. When printing, the top
    // and right lines end at the inner corner instead of the outer one.
    static const int screen[4][4] = {{0, 1, 0, 3}, {0, 1, 1, 1}, {2, 0, 2, 1}, {1, 3, 3, 3}};
    static const int printing[4][4] = {{0, 1, 0, 3}, {0, 1, 2, 1}, {2, 0, 2, 2}, {1, 3, 3, 3}};
    const int* t = (print ? printing : screen)[side & 3];
    canvas.Line({p[t[0]].X, p[t[1]].Y}, {p[t[2]].X, p[t[3]].Y}, color);
    return;
  }
  canvas.FillPolygon(p.data(), 4, color);
}

void DrawBorder(IEngineCanvas& canvas, TRect outer, TRect inner, const TSideColors& colors, const TSideStyles& styles,
                uint32_t background, bool print) {
  Limit(outer);
  Limit(inner);
  bool anyMiddle = false, anyDouble = false, anyGaps = false;
  for (uint8_t s : styles) {
    anyMiddle |= s == bssGroove || s == bssRidge || Patterned(s);
    anyDouble |= s == bssDouble;
    anyGaps |= Patterned(s) || s == bssDouble;
  }
  TRect middle, outerThird, innerThird;
  int32_t width[4];
  // Measured after the limits are applied, so the widths agree with the rectangles actually drawn.
  for (int i = 0; i < 4; ++i) width[i] = SideWidth(outer, inner, i);
  if (anyMiddle)
    middle = {Half(outer.Left, inner.Left), Half(outer.Top, inner.Top), Half(outer.Right, inner.Right),
              Half(outer.Bottom, inner.Bottom)};
  if (anyDouble) {
    int32_t t[4];
    for (int i = 0; i < 4; ++i) t[i] = Third(width[i]);
    outerThird = {outer.Left + t[0], outer.Top + t[1], outer.Right - t[2], outer.Bottom - t[3]};
    innerThird = {inner.Left - t[0], inner.Top - t[1], inner.Right + t[2], inner.Bottom + t[3]};
  }
  // Fills the whole ring, solid sides included, because those are painted over it afterwards. The
  // top and bottom strips take the corners, and the side strips only the height between them.
  if (background != kNoColor && anyGaps) {
    uint32_t bg = ResolveColor(background);
    canvas.FillRect({outer.Left, outer.Top, outer.Right, inner.Top}, bg);
    canvas.FillRect({outer.Left, inner.Bottom, outer.Right, outer.Bottom}, bg);
    canvas.FillRect({outer.Left, inner.Top, inner.Left, inner.Bottom}, bg);
    canvas.FillRect({inner.Right, inner.Top, outer.Right, inner.Bottom}, bg);
  }

  // Holds the corners of the current run of dashed or dotted sides; empty means that the next such
  // side starts a new run.
  std::vector<TPoint> path;
  int pathStart = -1;
  for (int i = 0; i < 4; ++i) {
    uint32_t plain = ResolveColor(colors[static_cast<std::size_t>(i)]);
    uint32_t dark = Flagged(Darker(colors[static_cast<std::size_t>(i)]));
    // Light comes from the top left, so an inset border darkens the left and top sides and an
    // outset one the other two. Groove is an inset outer half around an outset inner half; ridge
    // is the reverse.
    bool leftTop = i < 2;
    switch (styles[static_cast<std::size_t>(i)]) {
      case bssSolid: DrawBorderSide(canvas, Band(outer, inner, i), plain, print, i); break;
      case bssInset: DrawBorderSide(canvas, Band(outer, inner, i), leftTop ? dark : plain, print, i); break;
      case bssOutset: DrawBorderSide(canvas, Band(outer, inner, i), leftTop ? plain : dark, print, i); break;
      case bssGroove:
        DrawBorderSide(canvas, Band(outer, middle, i), leftTop ? dark : plain, print, i);
        DrawBorderSide(canvas, Band(middle, inner, i), leftTop ? plain : dark, print, i);
        break;
      case bssRidge:
        DrawBorderSide(canvas, Band(outer, middle, i), leftTop ? plain : dark, print, i);
        DrawBorderSide(canvas, Band(middle, inner, i), leftTop ? dark : plain, print, i);
        break;
      case bssDouble:
        DrawBorderSide(canvas, Band(outer, outerThird, i), plain, print, i);
        DrawBorderSide(canvas, Band(innerThird, inner, i), plain, print, i);
        break;
      case bssDashed:
      case bssDotted: {
        if (path.empty()) {
          pathStart = i;
          path.push_back(Corner(middle, i));
        }
        // A side runs on into the next only if style, colour and width all match, so the pattern
        // passes the corner unbroken. The test on i comes first and keeps i + 1 within the arrays.
        bool joins = i < 3 && styles[static_cast<std::size_t>(i + 1)] == styles[static_cast<std::size_t>(i)] &&
                     colors[static_cast<std::size_t>(i + 1)] == colors[static_cast<std::size_t>(i)] &&
                     width[i + 1] == width[i];
        // Four equal sides collect corners 0, 1, 2 and 3 and are stroked once as a closed path, so
        // the first corner is not added again. If only the left side differs, the run starts at
        // corner 1 and stays open, ending at corner 0.
        bool closed = !joins && pathStart == 0 && i == 3;
        if (!closed) path.push_back(Corner(middle, i + 1));
        if (!joins) {
          canvas.StrokePath(
              path.data(), static_cast<int>(path.size()), closed, width[i], plain,
              styles[static_cast<std::size_t>(i)] == bssDotted ? TStrokePattern::Dotted : TStrokePattern::Dashed);
          path.clear();
        }
        break;
      }
      default: break;
    }
  }
}

// One line runs up the left side and along the top, the other down the right side and along the
// bottom. The first colour goes to the top left unless raised, which swaps the two.
void FrameLines(IEngineCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t first, uint32_t second,
                bool raised) {
  y1 = std::max(y1, kTopLimit);
  y2 = std::min(y2, kBottomLimit);
  uint32_t a = ResolveColor(raised ? second : first), b = ResolveColor(raised ? first : second);
  TPoint upper[] = {{x1, y2}, {x1, y1}, {x2, y1}};
  TPoint lower[] = {{x2, y1}, {x2, y2}, {x1, y2}};
  canvas.Polyline(upper, 3, a);
  canvas.Polyline(lower, 3, b);
}

void RaisedFrame(IEngineCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t first, uint32_t second,
                 bool raised, int32_t width) {
  if (width == 1) {
    FrameLines(canvas, x1, y1, x2, y2, first, second, raised);
    return;
  }
  if (raised) std::swap(first, second);
  // The frame grows outwards from the lines that width 1 would draw. With x1 10, x2 50 and width
  // 3, the outer rectangle spans 8 to 53 and the inner 11 to 50, giving columns 8 to 10 and 50 to
  // 52.
  DrawBorder(canvas, {x1 - width + 1, y1 - width + 1, x2 + width, y2 + width}, {x1 + 1, y1 + 1, x2, y2},
             {first, first, second, second}, {bssSolid, bssSolid, bssSolid, bssSolid}, kNoColor, false);
}

void RaisedRect(const TFrameDocument& doc, IEngineCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                bool raised, int32_t width) {
  ISystemColors& sys = *GraphicsPlatform().colors;
  uint32_t dark = sys.SysColor(kBtnShadow) & 0xFFFFFF;
  bool white = (doc.Background & kSystemColorBit) == 0
                   ? (doc.Background & 0xFFFFFF) == 0xFFFFFF
                   : doc.Background == (kSystemColorBit | kWindow) && (sys.SysColor(kWindow) & 0xFFFFFF) == 0xFFFFFF;
  // Silver replaces the system highlight on paper and on a white page, where a white highlight
  // would vanish.
  uint32_t light = doc.Printing || white ? kSilver : sys.SysColor(kBtnHighlight) & 0xFFFFFF;
  // A one-bit device cannot show the two shades, so both become black and raised no longer makes a
  // difference.
  if (doc.Printing && doc.MonochromeDevice) dark = light = 0;
  RaisedFrame(canvas, x1, y1, x2, y2, dark, light, raised, width);
}

void FormControlRect(IEngineCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool raised, bool printing,
                     bool disabled, uint32_t color) {
  TRect r{x1, y1, x2 - 1, y2 - 1};
  // A monochrome printer gets a plain black outline, whatever the raised and disabled arguments
  // say.
  if (printing && canvas.Monochrome()) {
    canvas.FillRect(r, ResolveColor(color));
    canvas.FrameRect(r, 1, ResolveColor(0));
    return;
  }
  ISystemColors& sys = *GraphicsPlatform().colors;
  // A disabled control ignores the caller's colour and takes the button face.
  canvas.FillRect(r, ResolveColor(disabled ? sys.SysColor(kBtnFace) : color));
  uint32_t shadow = sys.SysColor(kBtnShadow) & 0xFFFFFF;
  uint32_t topLeft = raised ? kSilver : shadow, bottomRight = raised ? shadow : kSilver;
  DrawBorder(canvas, r, {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2},
             {topLeft, topLeft, bottomRight, bottomRight}, {bssSolid, bssSolid, bssSolid, bssSolid}, kNoColor,
             printing);
}

void FillRectColor(IEngineCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color) {
  canvas.FillRect({x1, y1, x2, y2}, ResolveColor(color));
}

void WrapTextW(IEngineCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::u16string& text,
               uint32_t color) {
  canvas.WrapText({x1, y1, x2, y2}, text, ResolveColor(color));
}

}  // namespace htmlengine::HTMLUn2
