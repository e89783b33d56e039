// The viewer's scrolling arithmetic: where the paint panel and the two
// scroll bars go, how far each scroll code, key, wheel notch and pass of
// the scroll loop moves, and the positions that survive a new layout.
// Plain numbers, so that every rule is tested without a window.
#pragma once

#include <cstdint>
#include <functional>

#include "htmlengine/geometry.h"

namespace htmlengine {

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class THTMLBorderStyle { htFocused, htNone, htSingle };

// The vertical bar's line step, and the horizontal one's.
constexpr int32_t kVSmallChange = 16, kHSmallChange = 15;
// Documents are never scrolled wider than this.
constexpr int32_t kMaxScrollWidth = 6000;

struct TScrollBarInput {
  int32_t Width = 0, Height = 0;  // the viewer's
  int32_t BarWidth = 0;
  int32_t MaxVertical = 0;  // the document's height
  int32_t ScrollWidth = 0;  // the document's width
  bool ShowVScroll = false;
  TScrollStyle Style = TScrollStyle::ssBoth;
  THTMLBorderStyle Border = THTMLBorderStyle::htFocused;
};

struct TScrollBarLayout {
  int32_t Frame = 0;  // 0 without a border, else 1
  TRect Panel;
  bool HBarVisible = false;
  TRect HBar;
  int32_t HLargeChange = 1, HMax = 0, HPage = 0;
  bool VBarVisible = false, VBarEnabled = false;
  TRect VBar;
  int32_t VLargeChange = 0, VPage = 0, VMax = 0;
};

TScrollBarLayout LayScrollBars(const TScrollBarInput& in);

// The widths the document is laid out at for the viewer's width (one to
// three passes): layout(width) lays it out and gives its height and width.
struct TLayoutResult {
  int32_t Height = 0, ScrollWidth = 0;
};
TLayoutResult LayoutForWidth(const TScrollBarInput& in, bool longSource,
                             const std::function<TLayoutResult(int32_t width)>& layout);

// A vertical position kept within the document: cut to maxVertical -
// panelHeight, then raised to 0.
int32_t ClampVertical(int64_t y, int32_t maxVertical, int32_t panelHeight);
int32_t ClampHorizontal(int64_t x, int32_t hMax, int32_t panelWidth);

// The new position for a scroll code of the bar's message (0 line up ... 7
// bottom; others keep it), clamped.
int32_t ScrollCodePosition(int code, int32_t position, int32_t track, int32_t largeChange, int32_t maxVertical,
                           int32_t panelHeight);

// The unclamped target of a plain navigation key (virtual-key codes), or
// false for another key. Left and Right move horizontally.
struct TKeyScroll {
  bool Vertical = true;
  int64_t Target = 0;
};
bool KeyScrollTarget(uint16_t key, int32_t vPosition, int32_t hPosition, int32_t largeChange, int32_t maxVertical,
                     TKeyScroll& out);

// Pixels one wheel notch moves (positive: down) for the system's wheel
// lines.
int32_t WheelStep(int lines, int wheelDelta);

// One pass of the scroll loop: a selection dragged past the panel's edge
// (mouse Y in panel coordinates), and middle-button scrolling (D = mouse Y
// - press Y). Positive: down.
int32_t SelectionDragStep(int32_t mouseY, int32_t viewerHeight);
int32_t MiddleButtonStep(int32_t distance);

// A position that survives a new layout: (entry index + 1) << 32 | the
// offset from that entry's top; a high part of 0 is a plain Y, 0 the top.
using TViewPosition = uint64_t;
TViewPosition MakeViewPosition(int entryIndex, int32_t entryY, int32_t y);
// The Y a position stands for now; false when its entry is gone.
// entryY(index, y) gives the entry's current top, false past the list.
bool ViewPositionTarget(TViewPosition value, const std::function<bool(int index, int32_t& y)>& entryY, int32_t& target);

}  // namespace htmlengine
