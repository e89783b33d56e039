// PNG and JPEG data to 32-bit pixels through libpng and libjpeg, and the
// checks of a BMP's headers before the platform converts its pixels.
// Each refuses a picture over the limits before allocating its pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "htmlengine/picture.h"
#include "htmlengine/picture_limits.h"

namespace htmlengine {

std::unique_ptr<TPictureBitmap> DecodePng(std::span<const uint8_t> data,
                                          const TPictureLimits& limits = DefaultPictureLimits());
std::unique_ptr<TPictureBitmap> DecodeJpeg(std::span<const uint8_t> data,
                                           const TPictureLimits& limits = DefaultPictureLimits());

// A BMP file whose headers hold together: the info header (with masks and
// colour table) lies at InfoOffset, InfoBytes long; pixels at PixelOffset.
struct TBmpInfo {
  int Width = 0, Height = 0;  // Height positive; TopDown for stored top-down rows
  bool TopDown = false;
  int BitCount = 0;
  uint32_t Compression = 0;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
  uint32_t HeaderSize = 0;   // 12 for the old core header, else 40 or more
  uint32_t ColorCount = 0;   // colour table entries (3 bytes each in a core header, else 4)
  std::size_t InfoOffset = 14, InfoBytes = 0;
  std::size_t PixelOffset = 0;
  std::size_t PixelBytes = 0;   // bytes present from PixelOffset
  std::size_t NeededBytes = 0;  // bytes the rows take (plain and bit fields)
};
bool ParseBmpHeader(std::span<const uint8_t> data, const TPictureLimits& limits, TBmpInfo& info);

}  // namespace htmlengine
