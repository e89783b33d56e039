/*
 * Allocates pixel and mask buffers, and works out once per Version whether a bitmap has any pixel
 * below full opacity.
 */
#include "htmlengine/picture.h"

#include <algorithm>

namespace htmlengine {

TPictureBitmap::TPictureBitmap(int width, int height, uint32_t fill)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

bool TPictureBitmap::HasAlpha() const {
  // Version starts at 1 and alphaVersion_ at 0, so the first call scans; later writes to pixels
  // need Changed() to be noticed here.
  if (alphaVersion_ != Version) {
    alpha_ = std::any_of(pixels_.begin(), pixels_.end(), [](uint32_t p) { return (p >> 24) != 0xFF; });
    alphaVersion_ = Version;
  }
  return alpha_;
}

TPictureMask::TPictureMask(int width, int height)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height), stride_(((width_ + 31) / 32) * 4) {
  bits_.assign(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_), 0);
}

void TPictureMask::Set(int x, int y, bool transparent) {
  uint8_t& b = bits_[Index(y) + static_cast<std::size_t>(x >> 3)];
  // For x = 10 this is byte 1, bit 0x80 >> 2 = 0x20.
  uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
  b = transparent ? static_cast<uint8_t>(b | bit) : static_cast<uint8_t>(b & ~bit);
}

}  // namespace htmlengine
