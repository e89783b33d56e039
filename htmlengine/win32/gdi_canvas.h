// The drawing seam over a device context, with GDI (and GDI+ for GDI+
// pictures). The context stays the caller's; every object the canvas
// selects is restored and freed by the call that made it.
#pragma once

#include <windows.h>

#include <vector>

#include "htmlengine/engine_canvas.h"

namespace htmlengine {

class TGdiCanvas : public IEngineCanvas {
 public:
  explicit TGdiCanvas(HDC dc) : dc_(dc) {}
  ~TGdiCanvas() override;
  HDC Handle() const { return dc_; }

  void Line(TPoint from, TPoint to, uint32_t color) override;
  void Polyline(const TPoint* points, int count, uint32_t color) override;
  void FillPolygon(const TPoint* points, int count, uint32_t color) override;
  void FillRect(const TRect& r, uint32_t color) override;
  void StrokePath(const TPoint* points, int count, bool closed, int width, uint32_t color,
                  TStrokePattern pattern) override;
  void FrameRect(const TRect& r, int width, uint32_t color) override;
  void FocusRect(const TRect& r) override;
  void Ellipse(const TRect& r, uint32_t fill, uint32_t outline) override;
  void Arc(const TRect& r, TPoint start, TPoint end, int width, uint32_t color) override;
  void TextOut(int32_t x, int32_t y, const TRect& clip, IRealisedFont& font, uint32_t color,
               const std::u16string& text) override;
  void TextRun(IRealisedFont& font, const TTextRunDrawing& run) override;
  void Rectangle(const TRect& r, uint32_t fill, uint32_t outline) override;
  void ResetJustification() override { SetTextJustification(dc_, 0, 0); }
  void WrapText(const TRect& r, const std::u16string& text, uint32_t color) override;
  TSize MeasureWrapText(const std::u16string& text, int32_t maxWidth) override;
  void DrawPicture(const TPicture& picture, const TPictureMask* mask, const TPictureDrawing& how) override;
  void DrawTiles(const TTileDrawing& how) override;  // gdi_tiles.cpp
  void PushClipRect(const TRect& r, bool printing) override;
  void PushNoClip() override;
  void PopClip() override;
  bool Monochrome() override;
  void UseEnginePalette(bool on) override;

 private:
  HFONT PlaceholderFont();
  HDC dc_;
  HFONT font_ = nullptr;
  std::vector<HRGN> savedClips_;  // null: there was no clip
  std::vector<HPALETTE> savedPalettes_;
};

}  // namespace htmlengine
