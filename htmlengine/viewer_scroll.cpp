/*
 * Works out scroll bars, layout width and scroll positions as plain arithmetic, with no window
 * access. LayScrollBars derives panel, bars and ranges from the content's size, and LayoutForWidth
 * picks the width by trial layouts. The step functions turn keys, wheel and mouse into distances
 * or targets, and the clamp functions bring a target into range. Intermediate sums use 64 bits
 * where positions are added or subtracted.
 */
#include "htmlengine/viewer_scroll.h"

#include <algorithm>

#include "htmlengine/int_math.h"

namespace htmlengine {

TScrollBarLayout LayScrollBars(const TScrollBarInput& in) {
  TScrollBarLayout out;
  const int32_t F = in.Border == THTMLBorderStyle::htNone ? 0 : 1;
  const int32_t H = in.Height, W = in.Width, S = in.BarWidth, MV = in.MaxVertical;
  const int32_t SW = std::min(in.ScrollWidth, kMaxScrollWidth);
  const bool autoBar = !in.ShowVScroll;
  const bool verticalStyle = in.Style == TScrollStyle::ssVertical || in.Style == TScrollStyle::ssBoth;
  out.Frame = F;

  bool vNeeded = false, hBar = false;
  if ((autoBar && H - 2 * F >= MV && W - 2 * F >= SW) || in.Style == TScrollStyle::ssNone) {
  } else if (in.Style == TScrollStyle::ssHorizontal) {
    hBar = W - 2 * F < SW;
  } else {
    // Each bar takes room from the other. In a borderless 100 by 100 view with bars of 16, MV = 90
    // and SW = 110 need a horizontal bar, which leaves 84 of height, so the vertical one is needed
    // too.
    vNeeded = MV >= H - 2 * F || (in.Style == TScrollStyle::ssBoth && MV >= H - 2 * F - S && W - S - 2 * F < SW);
    hBar = in.Style == TScrollStyle::ssBoth && (W - 2 * F < SW || ((vNeeded || !autoBar) && W - S - 2 * F < SW));
  }
  bool vShown = vNeeded || (!autoBar && in.Style != TScrollStyle::ssNone && in.Style != TScrollStyle::ssHorizontal);
  if (in.Style == TScrollStyle::ssNone || in.Style == TScrollStyle::ssHorizontal) vShown = false;

  const bool narrow = vShown || (in.ShowVScroll && verticalStyle);
  const int32_t panelW = std::max(0, narrow ? W - S - 2 * F : W - 2 * F);
  const int32_t panelH = std::max(0, hBar ? H - 2 * F - S : H - 2 * F);
  out.Panel = {F, F, F + panelW, F + panelH};

  out.HBarVisible = hBar;
  out.HBar = {F, H - S - F, F + panelW, H - F};
  out.HLargeChange = std::max(1, panelW - 20);
  // Never less than the panel's width, so content narrower than the panel leaves no distance to
  // scroll.
  out.HMax = std::max({SW, panelW, 0});
  out.HPage = panelW;

  out.VBarVisible = in.ShowVScroll ? verticalStyle : vShown;
  // A bar that is shown permanently stays visible but disabled when the content fits.
  out.VBarEnabled = vNeeded;
  out.VBar = {W - S - F, F, W - F, F + panelH};
  out.VLargeChange = panelH - kVSmallChange;
  out.VPage = panelH + 1;
  out.VMax = MV;
  return out;
}

TLayoutResult LayoutForWidth(const TScrollBarInput& in, bool longSource,
                             const std::function<TLayoutResult(int32_t width)>& layout) {
  // The border takes one pixel on each side, as Frame does in LayScrollBars.
  const int32_t B = in.Border == THTMLBorderStyle::htNone ? 0 : 2;
  const int32_t W = in.Width - B, S = in.BarWidth;
  if (in.Style == TScrollStyle::ssNone || in.Style == TScrollStyle::ssHorizontal) return layout(W);
  if (in.ShowVScroll || longSource) return layout(W - S);
  // Up to three layouts follow: full width, then without the bar's width if the result is too
  // high, then full width again if the narrower result needs no bar. The callback must therefore
  // bear repeated calls.
  TLayoutResult r = layout(W);
  auto needed = [&](const TLayoutResult& res, int32_t widthLimit) {
    return res.Height > in.Height - B ||
           (in.Style == TScrollStyle::ssBoth && res.Height >= in.Height - B - S && res.ScrollWidth > widthLimit);
  };
  if (!needed(r, in.Width - S - B)) return r;
  r = layout(W - S);
  if (needed(r, in.Width - B)) return r;
  return layout(W);
}

int32_t ClampVertical(int64_t y, int32_t maxVertical, int32_t panelHeight) {
  // The upper limit comes first: a maximum of 300 in a panel of 400 gives -100, which the next
  // line raises to 0.
  y = std::min<int64_t>(y, int64_t{maxVertical} - panelHeight);
  return Sat(std::max<int64_t>(y, 0));
}

int32_t ClampHorizontal(int64_t x, int32_t hMax, int32_t panelWidth) {
  x = std::min<int64_t>(x, int64_t{hMax} - panelWidth);
  return Sat(std::max<int64_t>(x, 0));
}

int32_t ScrollCodePosition(int code, int32_t position, int32_t track, int32_t largeChange, int32_t maxVertical,
                           int32_t panelHeight) {
  int64_t p = position;
  switch (code) {
    case 0: p -= kVSmallChange; break;
    case 1: p += kVSmallChange; break;
    case 2: p -= largeChange; break;
    case 3: p += largeChange; break;
    case 5: p = track; break;
    case 6: p = 0; break;
    case 7: p = int64_t{maxVertical} - panelHeight; break;
    // Other codes, 4 among them, keep the position, which is still clamped.
    default: break;
  }
  return ClampVertical(p, maxVertical, panelHeight);
}

bool KeyScrollTarget(uint16_t key, int32_t vPosition, int32_t hPosition, int32_t largeChange, int32_t maxVertical,
                     TKeyScroll& out) {
  // Virtual-key codes of the navigation keys.
  enum : uint16_t {
    Prior = 0x21,
    Next = 0x22,
    End = 0x23,
    Home = 0x24,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28
  };
  out.Vertical = true;
  switch (key) {
    case Prior: out.Target = int64_t{vPosition} - largeChange; break;
    case Next: out.Target = int64_t{vPosition} + largeChange; break;
    case End: out.Target = maxVertical; break;
    case Home: out.Target = 0; break;
    case Up: out.Target = int64_t{vPosition} - kVSmallChange; break;
    case Down: out.Target = int64_t{vPosition} + kVSmallChange; break;
    case Left: out = {false, int64_t{hPosition} - kHSmallChange}; break;
    case Right: out = {false, int64_t{hPosition} + kHSmallChange}; break;
    default: return false;
  }
  // Only the lower end is limited here. End targets the full maximum, so the caller has to clamp,
  // as ClampVertical does.
  if (out.Target < 0) out.Target = 0;
  return true;
}

int32_t WheelStep(int lines, int wheelDelta) {
  // Without a line count the distance follows the wheel: a delta of 120 gives -60. Otherwise only
  // its sign counts, and 3 lines give -48 or 48.
  if (lines <= 0) return Sat(-int64_t{wheelDelta} / 2);
  int32_t step = Sat(int64_t{16} * lines);
  return wheelDelta <= 0 ? step : -step;
}

int32_t SelectionDragStep(int32_t mouseY, int32_t viewerHeight) {
  if (mouseY < -15) return -8 * kVSmallChange;
  if (mouseY <= 0) return -kVSmallChange;
  if (int64_t{mouseY} > int64_t{viewerHeight} + 15) return 8 * kVSmallChange;
  // Reached for every position from 1 to viewerHeight + 15, so the result does not tell whether
  // the pointer is inside the viewer.
  return kVSmallChange;
}

int32_t MiddleButtonStep(int32_t d) {
  if (d < -60) return -32;
  if (d < -20) return -8;
  if (d > 60) return 32;
  if (d > 20) return 8;
  // From -20 to 20 nothing moves, which gives the pointer a resting zone.
  return 0;
}

TViewPosition MakeViewPosition(int entryIndex, int32_t entryY, int32_t y) {
  if (entryIndex < 0) return static_cast<uint32_t>(std::max(y, 0));
  uint32_t offset = static_cast<uint32_t>(std::max<int64_t>(int64_t{y} - entryY, 0));
  // The high half is the index plus one, so that 0 can mark a plain pixel position. Index 2 at 500
  // with y = 530 gives 3 and 30; if the entry later lies at 800, ViewPositionTarget returns 830.
  return (static_cast<uint64_t>(entryIndex) + 1) << 32 | offset;
}

bool ViewPositionTarget(TViewPosition value, const std::function<bool(int index, int32_t& y)>& entryY,
                        int32_t& target) {
  uint32_t high = static_cast<uint32_t>(value >> 32), low = static_cast<uint32_t>(value);
  if (high == 0) {
    target = Sat(low);
    return true;
  }
  int32_t top = 0;
  // A larger value would not fit the int index. On failure the target is left unchanged.
  if (high > 0x7FFFFFFF || !entryY(static_cast<int>(high - 1), top)) return false;
  target = Sat(int64_t{top} + low);
  return true;
}

}  // namespace htmlengine
