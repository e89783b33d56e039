// What the layout needs to know of a device: font metrics, the advance of
// every character, the size an object shows at and the resolution. The
// window measures through GDI; tests measure with fixed numbers.
#pragma once

#include "platform/ter32/model/formats.h"

#include <cstdint>
#include <string_view>

namespace ter {

struct FontMetrics {
  int32_t ascent = 0;   // pixels above the baseline
  int32_t descent = 0;  // pixels below it
};

struct Size {
  int32_t width = 0;
  int32_t height = 0;
};

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

class Measurer {
 public:
  virtual ~Measurer() = default;
  virtual FontMetrics metrics(const Font& font) = 0;
  // The advance in pixels of each UTF-16 unit of `text` in `font`; the
  // second unit of a surrogate pair gets 0.
  virtual void advances(const Font& font, std::u16string_view text, int32_t* out) = 0;
  // The size an object shows at; `column` is the width of the text column
  // it stands in (rules take a share of it).
  virtual Size object_size(uint32_t object_id, const InlineObject& object, int32_t column) = 0;
  // Pixels per inch.
  virtual int32_t dpi() const = 0;
};

// Twips (1/1440 inch) to pixels, rounded, held to a range no layout sum
// can overflow.
int32_t twips_to_pixels(int64_t twips, int32_t dpi);

// The largest extent of anything on a page, in pixels.
constexpr int32_t kMaxExtent = 32767;

}  // namespace ter
