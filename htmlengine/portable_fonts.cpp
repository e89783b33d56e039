/*
 * Computes font metrics from a font's spec alone, keeps the realised fonts in one cache for the
 * process, and measures text from those metrics. SelectFont fixes the width of a character, and
 * the measuring methods work from that width and a count without looking at the text, so a font is
 * to be selected first.
 */
#include "htmlengine/portable_fonts.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

class PortableFont : public IRealisedFont {
 public:
  explicit PortableFont(const TFontSpec& spec) : metrics_(PortableFontMetrics(spec)) {}
  const TFontMetrics& Metrics() const override { return metrics_; }

 private:
  TFontMetrics metrics_;
};

class Fonts : public IFontSystem {
 public:
  IRealisedFont& Realise(const TFontSpec& spec) override {
    // An equal spec gives the same font object again; the reference handed out holds until Clear
    // destroys the font.
    auto& slot = fonts_[spec];
    if (!slot) slot = std::make_unique<PortableFont>(spec);
    return *slot;
  }
  void Clear() override { fonts_.clear(); }
  std::size_t Count() const override { return fonts_.size(); }

 private:
  std::unordered_map<TFontSpec, std::unique_ptr<PortableFont>, TFontSpecHash> fonts_;
};

}  // namespace

TFontMetrics PortableFontMetrics(const TFontSpec& spec) {
  int32_t h = spec.Height == 0 ? 16 : spec.Height;  // 0: the mapper's default size
  // A height of -16 gives em 16, leading 2, height 18, descent 3, ascent 15 and width 8; a height
  // of 16 gives em 14. INT32_MIN has no positive counterpart, so it is handled apart.
  int32_t em = h < 0 ? (h == INT32_MIN ? INT32_MAX : -h) : h - h / 8;
  if (em > 100000) em = 100000;  // absurd sizes stay in range
  TFontMetrics m;
  m.InternalLeading = em / 8;
  m.Height = em + m.InternalLeading;
  m.Descent = m.Height / 5;
  m.Ascent = m.Height - m.Descent;
  m.AveCharWidth = m.MaxCharWidth = (em + 1) / 2 + ((spec.Style & fsBold) ? 1 : 0);
  if (SameTextAscii(spec.Name, "Symbol")) m.CharSet = kSymbolCharset;
  else m.CharSet = spec.CharSet == kDefaultCharset ? 0 : spec.CharSet;
  return m;
}

IFontSystem& PortableFontSystem() {
  static Fonts fonts;
  return fonts;
}

void PortableTextCanvas::SelectFont(IRealisedFont& font, uint32_t c, int32_t extra) {
  charWidth_ = font.Metrics().AveCharWidth + extra;
  color = c;
}

int PortableTextCanvas::Extent(const char16_t*, int count) {
  int64_t w = count > 0 ? static_cast<int64_t>(count) * charWidth_ : 0;
  // Negative extra spacing can make the sum negative, which counts as 0.
  return w > INT32_MAX ? INT32_MAX : (w < 0 ? 0 : static_cast<int>(w));
}

bool PortableTextCanvas::FitExtent(const char16_t*, int count, int width, int& fit, int& fitWidth) {
  fit = 0;
  // With characters 8 wide, a width of 50 fits 6 and fitWidth becomes 48. Characters without width
  // all fit.
  if (charWidth_ > 0 && width > 0) fit = width / charWidth_ < count ? width / charWidth_ : count;
  else if (charWidth_ <= 0) fit = count > 0 ? count : 0;
  fitWidth = Extent(nullptr, fit);
  return true;
}

void PortableTextCanvas::PartialExtents(const char16_t*, int count, int32_t* extents) {
  for (int i = 0; i < count; ++i) extents[i] = Extent(nullptr, i + 1);
}

}  // namespace htmlengine
