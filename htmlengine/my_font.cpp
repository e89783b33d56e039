/*
 * Turns font descriptions into pixel-based screen fonts and copies the metrics of the realised
 * font into the tm fields.
 */
#include "htmlengine/my_font.h"

#include "htmlengine/style_convert.h"

namespace htmlengine {

// At 96 pixels per inch, 12 points give -16.
int32_t FontHeightOfPoints(double points) {
  return -StyleUn::RoundSaturated(ScreenFacts().pixelsPerInch * points / 72.0);
}

// The tm fields are copies, so they go stale when the name, height, style or charset changes until
// this runs again.
const TFontMetrics& TMyFont::Measure() {
  const TFontMetrics& m = Realised().Metrics();
  tmHeight = m.Height;
  tmDescent = m.Descent;
  tmExternalLeading = m.ExternalLeading;
  tmAveCharWidth = m.AveCharWidth;
  tmMaxCharWidth = m.MaxCharWidth;
  tmCharset = m.CharSet;
  return m;
}

void TMyFont::ApplyToCanvas(ITextCanvas& canvas) const { canvas.SelectFont(Realised(), Color, charExtra); }

void TMyFont::SetFromInfo(const ThtFontInfo& info) {
  Name = info.iName;
  Height = FontHeightOfPoints(info.iSize);
  Style = static_cast<uint8_t>((info.bold ? fsBold : 0) | (info.italic ? fsItalic : 0) |
                               (info.underline ? fsUnderline : 0) | (info.strikeOut ? fsStrikeOut : 0));
  bgColor = info.ibgColor;
  Color = info.iColor;
  Charset = info.iCharset;
}

}  // namespace htmlengine
