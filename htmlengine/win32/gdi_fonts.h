// The engine's fonts over GDI: a cache of realised fonts (one HFONT per
// description, measured once on the screen, all freed by Clear at unload)
// and a text canvas over a device context.
#pragma once

#include <windows.h>

#include <memory>
#include <unordered_map>

#include "htmlengine/engine_fonts.h"
#include "htmlengine/win32/win_platform.h"

namespace htmlengine {

class GdiFontSystem : public IFontSystem {
 public:
  GdiFontSystem();
  ~GdiFontSystem() override;
  IRealisedFont& Realise(const TFontSpec& spec) override;
  void Clear() override;
  std::size_t Count() const override { return fonts_.size(); }
  std::unique_ptr<ITextCanvas> ScreenCanvas() override;
  class Font;

 private:
  std::unordered_map<TFontSpec, std::unique_ptr<Font>, TFontSpecHash> fonts_;
};

// The HFONT of a font the GDI font system realised; null for another kind.
HFONT FontHandle(IRealisedFont& font);

// The process-wide GDI font cache, installed as the engine's fonts.
GdiFontSystem& InstallWin32Fonts();

// Measures on a device context; the context's own font and extra spacing
// come back when the canvas goes.
class GdiTextCanvas : public ITextCanvas {
 public:
  explicit GdiTextCanvas(HDC dc) : dc_(dc), measurer_(dc) {}
  ~GdiTextCanvas() override;
  void SelectFont(IRealisedFont& font, uint32_t color, int32_t extra) override;
  int Extent(const char16_t* text, int count) override { return measurer_.Extent(text, count); }
  bool FitExtent(const char16_t* text, int count, int width, int& fit, int& fitWidth) override {
    return measurer_.FitExtent(text, count, width, fit, fitWidth);
  }
  void PartialExtents(const char16_t* text, int count, int32_t* extents) override {
    measurer_.PartialExtents(text, count, extents);
  }

 private:
  HDC dc_;
  GdiTextMeasurer measurer_;
  HGDIOBJ oldFont_ = nullptr;
  int oldExtra_ = 0;
};

}  // namespace htmlengine
