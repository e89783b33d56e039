#include "htmlengine/png_chunks.h"

#include <algorithm>
#include <cstring>

#include "htmlengine/picture_kind.h"

namespace htmlengine::HTMLUn2 {
namespace {

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

struct Chunk {
  const uint8_t* type;
  const uint8_t* data;
  uint32_t length;
};

// Walks the chunks from offset 8; stops at the end of the data or at a
// length that passes it, so a crafted length never reads outside.
template <class Visit>
void WalkChunks(std::span<const uint8_t> bytes, Visit visit) {
  if (bytes.size() < 8 || PictureKind(bytes) != pkPng) return;
  std::size_t at = 8;
  while (bytes.size() - at >= 8) {
    uint32_t length = BigEndian32(bytes.data() + at);
    const uint8_t* type = bytes.data() + at + 4;
    at += 8;
    if (length > bytes.size() - at) return;
    if (!visit(Chunk{type, bytes.data() + at, length})) return;
    at += length;
    if (bytes.size() - at < 4) return;
    at += 4;  // check value
  }
}

bool Is(const Chunk& c, const char* name) { return std::memcmp(c.type, name, 4) == 0; }

}  // namespace

bool PngTransparentColor(std::span<const uint8_t> data, uint32_t& color) {
  int colorType = -1;
  uint8_t palette[256 * 3];
  std::size_t paletteCount = 0;
  bool found = false;
  WalkChunks(data, [&](const Chunk& c) {
    if (Is(c, "IHDR")) {
      if (c.length < 13) return false;
      colorType = c.data[9];
      return colorType == 2 || colorType == 3;
    }
    if (Is(c, "PLTE")) {
      // A palette holds at most 256 entries, whatever the length says.
      paletteCount = std::min<std::size_t>(c.length / 3, 256);
      std::memcpy(palette, c.data, paletteCount * 3);
      return true;
    }
    if (Is(c, "tRNS")) {
      if (colorType == 3) {
        // Entries past the palette stand for nothing.
        std::size_t n = std::min<std::size_t>(c.length, paletteCount);
        for (std::size_t i = 0; i < n; ++i)
          if (c.data[i] == 0) {
            const uint8_t* e = palette + i * 3;
            color = uint32_t{e[0]} | (uint32_t{e[1]} << 8) | (uint32_t{e[2]} << 16);
            found = true;
            break;
          }
      }
      return false;
    }
    return !Is(c, "IDAT");
  });
  return found;
}

bool PngImageSize(std::span<const uint8_t> data, uint32_t& width, uint32_t& height) {
  bool got = false;
  WalkChunks(data, [&](const Chunk& c) {
    if (Is(c, "IHDR") && c.length >= 13) {
      width = BigEndian32(c.data);
      height = BigEndian32(c.data + 4);
      got = true;
    }
    return false;  // IHDR comes first or not at all
  });
  return got;
}

}  // namespace htmlengine::HTMLUn2
