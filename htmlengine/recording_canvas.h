// A canvas that records what is drawn on it, for the native build and for
// tests that check the calls rather than the pixels.
#pragma once

#include <string>
#include <vector>

#include "htmlengine/engine_canvas.h"

namespace htmlengine {

class TRecordingCanvas : public IEngineCanvas {
 public:
  enum class Op {
    Line,
    Polyline,
    FillPolygon,
    FillRect,
    StrokePath,
    FrameRect,
    FocusRect,
    Ellipse,
    Arc,
    Text,
    TextRun,
    Rectangle,
    WrapText,
    Picture,
    Tiles,
    PushClip,
    NoClip,
    PopClip
  };
  struct Call {
    Op op = Op::Line;
    std::vector<TPoint> points;
    TRect rect{};
    TRect clip{};  // Text
    uint32_t color = 0;
    uint32_t fill = 0;                    // Ellipse
    const IRealisedFont* font = nullptr;  // Text
    int width = 0;
    bool closed = false;
    TStrokePattern pattern = TStrokePattern::Dashed;
    std::u16string text;
    // TextRun: the baseline point, the advances given (empty: none), the
    // background and whether it was clipped (to clip).
    std::vector<int32_t> dx;
    uint32_t background = kNoColor;
    bool clipped = false;
    const TPicture* picture = nullptr;
    const TPictureMask* mask = nullptr;
    TPictureDrawing drawing{};
    TTileDrawing tiles{};  // Tiles: the drawing; rect is its Dest
  };

  std::vector<Call> Calls;
  bool MonochromeDevice = false;
  // Wrapped text measures this much a character, one line of this height.
  int32_t CharWidth = 6, LineHeight = 14;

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
  void WrapText(const TRect& r, const std::u16string& text, uint32_t color) override;
  TSize MeasureWrapText(const std::u16string& text, int32_t maxWidth) override;
  void DrawPicture(const TPicture& picture, const TPictureMask* mask, const TPictureDrawing& how) override;
  void DrawTiles(const TTileDrawing& how) override;
  void PushClipRect(const TRect& r, bool printing) override;
  void PushNoClip() override;
  void PopClip() override;
  bool Monochrome() override { return MonochromeDevice; }
  void UseEnginePalette(bool on) override { PaletteSelections.push_back(on); }

  std::vector<bool> PaletteSelections;

  // The calls of one kind, in order.
  std::vector<Call> Of(Op op) const;
};

}  // namespace htmlengine
