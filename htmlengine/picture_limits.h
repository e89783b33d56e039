// How large a picture may be before its pixels are allocated. Mail can
// claim any size in a few header bytes; these bounds keep memory in hand.
#pragma once

#include <cstdint>

namespace htmlengine {

struct TPictureLimits {
  // Pixels of one picture (or one GIF screen): 256 MiB at 32 bits a pixel.
  int64_t MaxPixels = int64_t{1} << 26;
  // Either side.
  int32_t MaxSide = 32767;
  // Index bytes of all frames of a GIF together.
  int64_t MaxFramePixels = int64_t{1} << 26;

  bool Allows(int64_t width, int64_t height) const {
    return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide && width * height <= MaxPixels;
  }
};

// The limits the loaders use unless told otherwise.
inline const TPictureLimits& DefaultPictureLimits() {
  static const TPictureLimits limits;
  return limits;
}

}  // namespace htmlengine
