// The layout of a device-independent copy of a bitmap: bits per pixel,
// colour table, row and pixel sizes, computed in 64 bits so that the
// sizes of a crafted picture cannot wrap round.
#pragma once

#include <cstdint>

namespace htmlengine {

struct TDibLayout {
  int Bits = 0;                  // 16 and 32 are stored as 24
  uint32_t ColorTableBytes = 0;  // 2^bits entries of 4 bytes at 8 bits or fewer
  uint64_t RowBytes = 0;
  uint64_t ImageBytes = 0;
};

// Pixel blocks above this are refused (out of memory).
constexpr uint64_t kMaxDibBytes = uint64_t{256} << 20;

// False for a width or height of 0 or less, or pixels above kMaxDibBytes.
bool DibLayoutFor(int width, int height, int planes, int bitsPerPixel, TDibLayout& layout);

}  // namespace htmlengine
