// Picture data through the PNG chunk walk, the BMP header checks and the
// PNG, JPEG and GIF decoders, with small limits so that large claimed
// sizes stay quick.
#include <cstddef>
#include <cstdint>
#include <span>

#include "htmlengine/bitmap_decode.h"
#include "htmlengine/gif_image.h"
#include "htmlengine/picture_load.h"
#include "htmlengine/png_chunks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace htmlengine;
  std::span<const uint8_t> bytes(data, size);
  TPictureLimits limits;
  limits.MaxPixels = 1 << 20;
  limits.MaxSide = 4096;
  limits.MaxFramePixels = 1 << 21;
  uint32_t color = 0, w = 0, h = 0;
  HTMLUn2::PngTransparentColor(bytes, color);
  HTMLUn2::PngImageSize(bytes, w, h);
  TBmpInfo info;
  if (ParseBmpHeader(bytes, limits, info) && info.PixelOffset + info.PixelBytes != size) __builtin_trap();
  uint8_t kind = LLCorner;
  HTMLUn2::LoadBitmapFromStream(bytes, kind, limits);
  if (auto gif = TGifImage::Decode(bytes, limits)) {
    gif->Mask();
    for (int64_t t = 0; t < 4000; t += 500) gif->CheckTime(t);
    gif->SetCurrentFrame(gif->NumFrames());
    gif->SetCurrentFrame(1);
  }
  return 0;
}
