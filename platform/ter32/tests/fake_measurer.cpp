/*
 * Computes fixed character, font and object sizes without a display, so layout results can be
 * worked out by hand.
 */
#include "platform/ter32/tests/fake_measurer.h"

using namespace ter;

FontMetrics FakeMeasurer::metrics(const Font& font) {
  // At 29 half-points this adds (29 - 20) / 2 = 4, for an ascent of 12.
  int32_t extra = font.half_points > 20 ? (font.half_points - 20) / 2 : 0;
  return FontMetrics{8 + extra, 2};
}

void FakeMeasurer::advances(const Font& font, std::u16string_view text, int32_t* out) {
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // A surrogate pair counts 10 in total: its low half adds nothing.
    out[i] = c == u' ' ? 5 : c >= 0x2E80 && c < 0xD800 ? 20 : c >= 0xDC00 && c <= 0xDFFF ? 0 : 10;
  }
  measured += static_cast<int>(text.size());
}

Size FakeMeasurer::object_size(uint32_t id, const InlineObject& object, int32_t column) {
  switch (object.kind) {
    case ObjectKind::rule: return Size{column, 4};
    case ObjectKind::picture:
      if (const Picture* p = doc_ ? doc_->picture(object.picture) : nullptr; p && p->width > 0)
        return Size{twips_to_pixels(p->width, 96), twips_to_pixels(p->height, 96)};
      return Size{20, 20};
    default: return Size{twips_to_pixels(object.width, 96), twips_to_pixels(object.height, 96)};
  }
}
