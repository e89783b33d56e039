// The engine's fonts over GDI: a cache of realised fonts (one HFONT per
// description, measured once on the screen, all freed by Clear at unload)
// and a text canvas over a device context.
#pragma once

#include <windows.h>

#include <memory>
#include <unordered_map>

#include "base/win_handles.h"
#include "htmlengine/engine_fonts.h"
#include "htmlengine/win32/advance_cache.h"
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
  TFontSpec lastSpec_;
  Font* last_ = nullptr;
  std::unique_ptr<MemoryDC> measuring_;  // where new fonts are measured
};

// The HFONT of a font the GDI font system realised; null for another kind.
HFONT FontHandle(IRealisedFont& font);
// A number no other font of the system has had; 0 for another kind.
uint32_t FontSerial(IRealisedFont& font);

// The process-wide GDI font cache, installed as the engine's fonts.
GdiFontSystem& InstallWin32Fonts();

// Measures on a device context; the context's own font and extra spacing
// come back when the canvas goes.
class GdiTextCanvas : public ITextCanvas {
 public:
  explicit GdiTextCanvas(HDC dc);
  ~GdiTextCanvas() override;
  // Keeps the advances of the fonts it measures, for a context whose
  // mapping never changes (the viewer's own): the font then reaches the
  // context only when the system is asked.
  void KeepAdvances();
  void SelectFont(IRealisedFont& font, uint32_t color, int32_t extra) override;
  int Extent(const char16_t* text, int count) override;
  bool FitExtent(const char16_t* text, int count, int width, int& fit, int& fitWidth) override;
  void PartialExtents(const char16_t* text, int count, int32_t* extents) override;

 private:
  struct TSelection {
    HFONT font = nullptr;
    uint32_t serial = 0;
    int32_t extra = 0;
    COLORREF color = 0;
    bool operator==(const TSelection&) const = default;
  };
  void Apply();
  bool Cached() const { return advances_ && wanted_.font; }
  TAdvanceCache::TKey Key() const { return {wanted_.serial, wanted_.extra}; }

  HDC dc_;
  GdiTextMeasurer measurer_;
  HGDIOBJ oldFont_ = nullptr;
  int oldExtra_ = 0;
  TSelection wanted_, applied_;
  std::unique_ptr<TAdvanceCache> advances_;
  TAdvanceCache::TPrepare prepare_;
};

}  // namespace htmlengine
