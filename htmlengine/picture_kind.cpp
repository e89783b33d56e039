/*
 * Tells picture formats apart by their signature bytes, in memory or at the start of a file.
 */
#include "htmlengine/picture_kind.h"

#include <cstring>
#include <fstream>

namespace htmlengine::HTMLUn2 {

int PictureKind(std::span<const uint8_t> d) {
  if (d.size() >= 2 && d[0] == 'B' && d[1] == 'M') return pkBitmap;
  // Any fifth byte other than '9' counts as pkGif87, not just '7'.
  if (d.size() >= 5 && std::memcmp(d.data(), "GIF8", 4) == 0) return d[4] == '9' ? pkGif89 : pkGif87;
  if (d.size() >= 4 && d[0] == 0x89 && std::memcmp(d.data() + 1, "PNG", 3) == 0) return pkPng;
  if (d.size() >= 2 && d[0] == 0xFF && d[1] == 0xD8) return pkJpeg;
  return pkUnknown;
}

int PictureKindOfFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return pkUnknown;
  uint8_t head[10];
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // A short read ends here, so PictureKind sees only bytes that were really filled in.
  if (in.gcount() < static_cast<std::streamsize>(sizeof head)) return pkUnknown;
  return PictureKind(head);
}

}  // namespace htmlengine::HTMLUn2
