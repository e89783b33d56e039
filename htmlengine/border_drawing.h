// Box drawing: CSS borders in their nine styles, three-dimensional frames,
// printed form-control frames, fills, clips and wrapped text, all through
// the drawing seam.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "htmlengine/colors.h"
#include "htmlengine/engine_canvas.h"

namespace htmlengine {

// Border style codes (StyleUn.BorderStyleCode's order).
enum TBorderStyle : uint8_t {
  bssNone = 0,
  bssSolid,
  bssInset,
  bssOutset,
  bssGroove,
  bssRidge,
  bssDashed,
  bssDotted,
  bssDouble
};

// Side 0 left, 1 top, 2 right, 3 bottom.
using TSideColors = std::array<uint32_t, 4>;
using TSideStyles = std::array<uint8_t, 4>;

// What a frame's colours depend on in its document.
struct TFrameDocument {
  bool Printing = false;
  bool MonochromeDevice = false;  // printing on a one-bit device
  uint32_t Background = 0xFFFFFF;
};

namespace HTMLUn2 {

// A system colour (0x80000000 | index) resolved, the flags removed, and
// the palette flag added when the screen needs it.
uint32_t ResolveColor(uint32_t color);
// Three quarters of each component, rounded; system colours resolved first.
uint32_t Darker(uint32_t color);

void DrawBorder(IEngineCanvas& canvas, TRect outer, TRect inner, const TSideColors& colors, const TSideStyles& styles,
                uint32_t background, bool print);
// One band: points 0 to 3 are outer i, outer i + 1, inner i + 1, inner i.
void DrawBorderSide(IEngineCanvas& canvas, const std::array<TPoint, 4>& band, uint32_t color, bool print, int side);

void RaisedRect(const TFrameDocument& document, IEngineCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                bool raised, int32_t width);
void RaisedFrame(IEngineCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t first, uint32_t second,
                 bool raised, int32_t width);
void FrameLines(IEngineCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t first, uint32_t second,
                bool raised);
void FormControlRect(IEngineCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool raised, bool printing,
                     bool disabled, uint32_t color);
void FillRectColor(IEngineCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color);
void WrapTextW(IEngineCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::u16string& text,
               uint32_t color);

}  // namespace HTMLUn2
}  // namespace htmlengine
