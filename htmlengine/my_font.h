// The engine's screen font: a font description with the metrics of the
// font realised from it.
#pragma once

#include <cstdint>
#include <string>

#include "htmlengine/colors.h"
#include "htmlengine/engine_fonts.h"
#include "htmlengine/font_info.h"

namespace htmlengine {

class TMyFont {
 public:
  // The platform font's own fields.
  std::string Name;
  int32_t Height = 0;  // pixels; negative: character height
  uint8_t Style = 0;   // fsBold, fsItalic, fsUnderline, fsStrikeOut
  uint32_t Color = 0;
  uint8_t Charset = kDefaultCharset;
  // Added: text background and the metrics of the realised font.
  uint32_t bgColor = kNoColor;
  int32_t tmHeight = 0, tmDescent = 0, tmExternalLeading = 0;
  int32_t tmAveCharWidth = 0, tmMaxCharWidth = 0;
  int32_t tmCharset = 0;  // the set the font mapper chose
  int32_t charExtra = 0;  // extra pixels between characters

  void Assign(const TMyFont& source) { *this = source; }
  TFontSpec Spec() const { return {Name, Height, Style, Charset}; }
  // The realised font, from the engine's font cache.
  IRealisedFont& Realised() const { return EngineFonts().Realise(Spec()); }
  // Realises the font and takes its metrics (the charset field stays).
  const TFontMetrics& Measure();
  void ApplyToCanvas(ITextCanvas& canvas) const;
  // Face, height at the screen's resolution, style, colours and charset
  // from a description; the metrics are not measured.
  void SetFromInfo(const ThtFontInfo& info);
};

// The font height of a size in points at the screen's resolution: minus
// the rounded pixels (a character height).
int32_t FontHeightOfPoints(double points);

}  // namespace htmlengine
