/*
 * Reads the header of a BMP held in memory and works out where its colour table and pixels stand,
 * without decoding a pixel. Sizes, formats and offsets are checked against each other, the
 * caller's limits and the data length. The result is meant to be used only after true: a failure
 * can leave it partly filled.
 */
#include <climits>

#include "htmlengine/bitmap_decode.h"

namespace htmlengine {
namespace {

uint32_t Le16(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

}  // namespace

bool ParseBmpHeader(std::span<const uint8_t> d, const TPictureLimits& limits, TBmpInfo& info) {
  // 26 bytes cover the file header and the smallest info header, so every read up to the 12-byte
  // case is in range.
  if (d.size() < 14 + 12 || d[0] != 'B' || d[1] != 'M') return false;
  info = TBmpInfo{};
  std::size_t offBits = Le32(d.data() + 10);
  uint32_t hsize = Le32(d.data() + 14);
  const uint8_t* h = d.data() + 14;
  int64_t width, height;
  uint32_t planes, bits, clrUsed = 0;
  if (hsize == 12) {
    width = Le16(h + 4);
    height = Le16(h + 6);
    planes = Le16(h + 8);
    bits = Le16(h + 10);
  } else if (hsize >= 40 && hsize <= 124) {
    if (d.size() < 14 + std::size_t{hsize}) return false;
    // Height is signed: a negative one means the rows run from the top down. Holding it in 64 bits
    // lets the smallest 32-bit value be negated without overflow.
    width = static_cast<int32_t>(Le32(h + 4));
    height = static_cast<int32_t>(Le32(h + 8));
    planes = Le16(h + 12);
    bits = Le16(h + 14);
    info.Compression = Le32(h + 16);
    clrUsed = Le32(h + 32);
  } else {
    return false;
  }
  if (planes != 1) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  switch (info.Compression) {
    case 0: break;
    case 1:
      if (bits != 8) return false;
      break;
    case 2:
      if (bits != 4) return false;
      break;
    case 3:
      if (bits != 16 && bits != 32) return false;
      break;
    default: return false;  // JPEG or PNG inside, or unknown
  }
  info.TopDown = height < 0;
  if (info.TopDown && info.Compression != 0 && info.Compression != 3) return false;
  if (info.TopDown) height = -height;
  if (!limits.Allows(width, height)) return false;
  info.Width = static_cast<int>(width);
  info.Height = static_cast<int>(height);
  info.BitCount = static_cast<int>(bits);
  info.HeaderSize = hsize;

  // Only the 40-byte header is followed by three separate 4-byte colour masks.
  std::size_t masks = info.Compression == 3 && hsize == 40 ? 12 : 0;
  if (bits <= 8) {
    uint32_t full = 1u << bits;
    // With 4 bits, a count of 0 or 300 becomes 16, the most that the pixels can address.
    info.ColorCount = clrUsed == 0 || clrUsed > full ? full : clrUsed;
  }
  std::size_t entry = hsize == 12 ? 3 : 4;
  // An 8-bit picture with a 40-byte header and 256 entries needs 1064 bytes, so its pixels cannot
  // start before offset 1078.
  info.InfoBytes = hsize + masks + info.ColorCount * entry;
  if (14 + info.InfoBytes > d.size()) return false;
  if (offBits < 14 + info.InfoBytes || offBits >= d.size()) return false;
  info.PixelOffset = offBits;
  info.PixelBytes = d.size() - offBits;
  if (info.Compression == 0 || info.Compression == 3) {
    // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes and a stride of 16. Run-length
    // data has no size that follows from the header.
    uint64_t stride = ((uint64_t{bits} * static_cast<uint64_t>(width) + 31) / 32) * 4;
    info.NeededBytes = static_cast<std::size_t>(stride * static_cast<uint64_t>(height));
  }
  return true;
}

}  // namespace htmlengine
