// The native build's fonts: every face realises as a fixed-pitch font
// whose metrics follow from its height, and a text canvas that measures
// each UTF-16 unit as one average character plus the extra spacing. Layout
// tests compute their expectations from the same metrics.
#pragma once

#include "htmlengine/engine_fonts.h"

namespace htmlengine {

// Metrics of a portable font: em = the character height (or 7/8 of a cell
// height), internal leading em / 8, descent a fifth of the cell, average
// and maximum width (em + 1) / 2, one more in bold; the default charset
// realises as 0, a face named "Symbol" as the symbol set.
TFontMetrics PortableFontMetrics(const TFontSpec& spec);

IFontSystem& PortableFontSystem();

class PortableTextCanvas : public ITextCanvas {
 public:
  void SelectFont(IRealisedFont& font, uint32_t color, int32_t extra) override;
  int Extent(const char16_t* text, int count) override;
  bool FitExtent(const char16_t* text, int count, int width, int& fit, int& fitWidth) override;
  void PartialExtents(const char16_t* text, int count, int32_t* extents) override;
  uint32_t color = 0;

 private:
  int32_t charWidth_ = 0;
};

}  // namespace htmlengine
