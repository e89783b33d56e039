/*
 * Derives each size from the one before, colour depth first, and lets the final pixel size decide
 * between success and refusal.
 */
#include "htmlengine/dib_layout.h"

namespace htmlengine {

bool DibLayoutFor(int width, int height, int planes, int bitsPerPixel, TDibLayout& l) {
  if (width <= 0 || height <= 0 || planes <= 0 || bitsPerPixel <= 0) return false;
  int64_t bits = int64_t{planes} * bitsPerPixel;
  if (bits == 16 || bits == 32) bits = 24;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  l.Bits = static_cast<int>(bits);
  l.ColorTableBytes = bits <= 8 ? (uint32_t{1} << bits) * 4 : 0;
  // Rows are padded to whole 32-bit words: 3 pixels at 24 bits are 72 bits and take 12 bytes.
  l.RowBytes = ((static_cast<uint64_t>(bits) * static_cast<uint64_t>(width) + 31) / 32) * 4;
  l.ImageBytes = l.RowBytes * static_cast<uint64_t>(height);
  return l.ImageBytes <= kMaxDibBytes;
}

}  // namespace htmlengine
