// Pictures through GDI+: decoding a picture's bytes (or a file the parent
// named) into pixels for painting, and making bytes the document can keep
// from a file (PNG and JPEG as they are, other kinds as PNG). Pictures
// larger than the limits below are refused rather than decoded.
#pragma once

#include "platform/ter32/layout/measurer.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ter {

constexpr int32_t kMaxPictureSide = 16384;         // pixels
constexpr int64_t kMaxPicturePixels = 32LL << 20;  // pixels in all
constexpr size_t kMaxPictureFile = 64u << 20;      // bytes

// Decoded pixels, 32 bits each, top-down, composited on white.
struct Decoded {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// The kind of picture the bytes hold by their first bytes: "png", "jpeg",
// "gif", "bmp", "tiff", "emf", "wmf", or empty.
std::string sniff_picture(const std::string& bytes);

// Decodes picture bytes in a format the document records ("png", "jpeg",
// "emf", "wmf", "dib", or a sniffed file kind); null when they do not
// decode or pass the limits.
std::shared_ptr<const Decoded> decode_picture(const std::string& bytes, const std::string& format);

// Bytes of a picture file as the document keeps them; false when the
// file does not decode.
bool picture_for_document(const std::string& file_bytes, std::string& data, std::string& format);

// Draws decoded pixels stretched into a rectangle.
void draw_decoded(HDC dc, const Rect& r, const Decoded& picture);

}  // namespace ter
