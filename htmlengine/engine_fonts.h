// Fonts and text measuring as layout and painting need them: a font
// system that realises fonts once per description and measures them, and a
// text canvas that selects a realised font and measures text in it. The
// Windows build installs the GDI font cache (win32/gdi_fonts.h); natively
// the portable fixed-pitch fonts (portable_fonts.h) or a test's own stand
// in, so layout runs the same code in both builds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "htmlengine/engine_platform.h"

namespace htmlengine {

// Font style bits.
constexpr uint8_t fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;
constexpr uint8_t kDefaultCharset = 1, kSymbolCharset = 2;

// What a font is realised from.
struct TFontSpec {
  std::string Name;    // face in the system code page; empty: the mapper chooses
  int32_t Height = 0;  // pixels; negative: character height
  uint8_t Style = 0;
  uint8_t CharSet = kDefaultCharset;
  bool operator==(const TFontSpec&) const = default;
};

struct TFontSpecHash {
  std::size_t operator()(const TFontSpec& s) const;
};

// The text metrics of a realised font.
struct TFontMetrics {
  int32_t Height = 0;  // cell height
  int32_t Ascent = 0, Descent = 0;
  int32_t InternalLeading = 0, ExternalLeading = 0;
  int32_t AveCharWidth = 0, MaxCharWidth = 0;
  int32_t Overhang = 0;
  uint8_t CharSet = 0;  // the set the font mapper chose
};

class ITextCanvas;

class IRealisedFont {
 public:
  virtual ~IRealisedFont() = default;
  virtual const TFontMetrics& Metrics() const = 0;
};

class IFontSystem {
 public:
  virtual ~IFontSystem() = default;
  // The font for the spec, realised and measured on first request: the
  // same object for the same spec until Clear.
  virtual IRealisedFont& Realise(const TFontSpec& spec) = 0;
  // Frees every realised font (the engine unloads).
  virtual void Clear() = 0;
  virtual std::size_t Count() const = 0;
  // A canvas measuring on the screen (control widths); the portable one
  // unless the system has its own.
  virtual std::unique_ptr<ITextCanvas> ScreenCanvas();
};

// A device that measures text in the font selected into it.
class ITextCanvas : public ITextMeasurer {
 public:
  // color: a colour reference with system colours still tagged (resolved
  // by the canvas); extra: pixels between characters.
  virtual void SelectFont(IRealisedFont& font, uint32_t color, int32_t extra) = 0;
};

IFontSystem& EngineFonts();
// Installs a font system (null: the portable one).
void SetEngineFonts(IFontSystem* fonts);

}  // namespace htmlengine
