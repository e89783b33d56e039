// The drawing seam of borders, frames and pictures: what they ask of a
// device. The Windows build draws with GDI on a device context
// (win32/gdi_canvas.h); tests and the native build record the calls
// (recording_canvas.h). Colours arrive resolved (no system-colour bit) and
// may carry the palette flag, as the platform's colour references do.
#pragma once

#include <cstdint>
#include <string>

#include "htmlengine/colors.h"
#include "htmlengine/geometry.h"
#include "htmlengine/picture.h"

namespace htmlengine {

class IRealisedFont;

enum class TStrokePattern { Dotted, Dashed };

// How a picture is put on the device.
struct TPictureDrawing {
  TRect Dest;
  // Rows of the picture to draw (a strip of frames); all when StripHeight < 0.
  int32_t StripTop = 0, StripHeight = -1;
  bool Printing = false;
  // Printing a GDI+ picture: composed over white (true) or drawn scaled.
  bool ComposeOnWhite = false;
  double ScaleX = 1.0, ScaleY = 1.0;
};

// A run of text standing on its baseline, as a paragraph's lines draw it.
struct TTextRunDrawing {
  int32_t X = 0, BaselineY = 0;
  const char16_t* Text = nullptr;
  int Count = 0;
  // The advance of each character (justified lines); null: the font's own.
  const int32_t* Dx = nullptr;
  uint32_t Color = 0;
  // Fills the characters' cells behind the text; kNoColor: transparent.
  uint32_t Background = kNoColor;
  bool Clipped = false;
  TRect Clip;
};

// Background tiles put on the device: the part of the tiles at (SrcX,
// SrcY) the size of Dest. On screen the tiles are combined with their
// mask over what is painted (white mask pixels keep it); when printing,
// they are first composed over Background when it is a colour.
struct TTileDrawing {
  const TPictureBitmap* Tiles = nullptr;
  const TPictureMask* Mask = nullptr;  // null: the tiles cover everything
  int32_t SrcX = 0, SrcY = 0;
  TRect Dest;
  bool Printing = false;
  uint32_t Background = kNoColor;
};

class IEngineCanvas {
 public:
  virtual ~IEngineCanvas() = default;

  // A 1-pixel solid line; the end point is not drawn.
  virtual void Line(TPoint from, TPoint to, uint32_t color) = 0;
  // Connected 1-pixel solid lines; the last point is not drawn.
  virtual void Polyline(const TPoint* points, int count, uint32_t color) = 0;
  // The polygon's inside by alternate filling, without an outline.
  virtual void FillPolygon(const TPoint* points, int count, uint32_t color) = 0;
  virtual void FillRect(const TRect& r, uint32_t color) = 0;
  // One path through the points stroked with a geometric pen of that width,
  // mitred joins, round ends for dots and square ends for dashes.
  virtual void StrokePath(const TPoint* points, int count, bool closed, int width, uint32_t color,
                          TStrokePattern pattern) = 0;
  // The rectangle's outline with a pen of that width kept inside it.
  virtual void FrameRect(const TRect& r, int width, uint32_t color) = 0;
  virtual void FocusRect(const TRect& r) = 0;
  // The ellipse in r, filled (unless fill is kNoColor) and outlined with a
  // 1-pixel pen.
  virtual void Ellipse(const TRect& r, uint32_t fill, uint32_t outline) = 0;
  // An arc of the ellipse in r, counter-clockwise from the ray through
  // start to the ray through end, with a pen of that width.
  virtual void Arc(const TRect& r, TPoint start, TPoint end, int width, uint32_t color) = 0;
  // One line of text in the font, its cell's top-left corner at (x, y),
  // clipped to clip, the background left as it is.
  virtual void TextOut(int32_t x, int32_t y, const TRect& clip, IRealisedFont& font, uint32_t color,
                       const std::u16string& text) = 0;
  virtual void TextRun(IRealisedFont& font, const TTextRunDrawing& run) = 0;
  // The rectangle filled and outlined with a 1-pixel pen inside it.
  virtual void Rectangle(const TRect& r, uint32_t fill, uint32_t outline) = 0;
  // No extra spacing between words from here on (justification is drawn
  // with explicit advances, never by the device).
  virtual void ResetJustification() {}

  // Text in the placeholder font ("Arial" 8 points), left-aligned and
  // word-wrapped inside r; and the size it takes wrapped at maxWidth.
  virtual void WrapText(const TRect& r, const std::u16string& text, uint32_t color) = 0;
  virtual TSize MeasureWrapText(const std::u16string& text, int32_t maxWidth) = 0;

  virtual void DrawPicture(const TPicture& picture, const TPictureMask* mask, const TPictureDrawing& how) = 0;
  virtual void DrawTiles(const TTileDrawing& how) = 0;

  // Clipping to r (intersected with the clip in force) until PopClip.
  virtual void PushClipRect(const TRect& r, bool printing) = 0;
  // No clipping at all until PopClip (positioned blocks inside tables
  // paint beyond their cell).
  virtual void PushNoClip() = 0;
  virtual void PopClip() = 0;

  // A device of one bit per pixel (a monochrome printer).
  virtual bool Monochrome() = 0;
  // Screens of 8 bits or fewer: the engine palette selected and realised
  // (on), the previous one back (off).
  virtual void UseEnginePalette(bool on) {}
};

}  // namespace htmlengine
