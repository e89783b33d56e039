/*
 * Builds a 24-bit BMP in memory: a 54-byte header of little-endian fields, then rows of one
 * colour, each padded to a multiple of four bytes.
 */
#include "platform/ter32/tests/test_pictures.h"

namespace {

void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

void put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

}  // namespace

std::string solid_bmp(int width, int height, uint32_t rgb) {
  // Rounds up to four bytes: width 5 needs 15 bytes and gets 16.
  int stride = (width * 3 + 3) & ~3;
  std::string out = "BM";
  put32(out, static_cast<uint32_t>(54 + stride * height));
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);
  put32(out, static_cast<uint32_t>(width));
  put32(out, static_cast<uint32_t>(height));
  put16(out, 1);
  put16(out, 24);
  for (int i = 0; i < 6; ++i) put32(out, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Pixels are stored blue, green, red.
      out += static_cast<char>(rgb & 0xFF);
      out += static_cast<char>(rgb >> 8 & 0xFF);
      out += static_cast<char>(rgb >> 16 & 0xFF);
    }
    out.append(static_cast<size_t>(stride - width * 3), '\0');
  }
  return out;
}
