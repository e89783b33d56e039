/*
 * Turns encoded bytes into a picture with an optional mask. A file is read whole and passed to
 * LoadImageFromStream, which gives PNG data to GDI+ where there is one and the rest to
 * LoadBitmapFromStream; that decodes by signature, builds the mask and adapts the colours to the
 * screen. The transparency argument works both ways: it brings the caller's wish and may be
 * replaced by what the data says.
 */
#include "htmlengine/picture_load.h"

#include <fstream>
#include <iterator>
#include <new>
#include <vector>

#include "htmlengine/bitmap_decode.h"
#include "htmlengine/engine_palette.h"
#include "htmlengine/engine_platform.h"
#include "htmlengine/picture_kind.h"
#include "htmlengine/picture_platform.h"
#include "htmlengine/png_chunks.h"

namespace htmlengine::HTMLUn2 {
namespace {

std::unique_ptr<TPictureBitmap> DecodeBmp(std::span<const uint8_t> data, const TPictureLimits& limits) {
  TBmpInfo info;
  // The header check comes first, so the codec gets only sizes within the limits.
  if (!ParseBmpHeader(data, limits, info)) return nullptr;
  return GraphicsPlatform().codecs->DecodeBmp(data, info);
}

// Transparent pixels black, the others as they are: what ANDing the mask
// into the transparent colour and XORing the picture over it leaves.
void BlackOut(TPictureBitmap& bitmap, const TPictureMask& mask) {
  // The mask must cover the bitmap, as one from GetImageMask does. Alpha is kept: 0xFF336699
  // becomes 0xFF000000.
  for (int y = 0; y < bitmap.Height(); ++y) {
    uint32_t* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.Width(); ++x)
      if (mask.Transparent(x, y)) row[x] &= 0xFF000000u;
  }
  bitmap.Changed();
}

}  // namespace

std::unique_ptr<TPictureMask> GetImageMask(const TPictureBitmap& bitmap, bool colorGiven, uint32_t color) {
  int w = bitmap.Width(), h = bitmap.Height();
  if (w <= 0 || h <= 0) return nullptr;
  // Row h - 1 is the bottom one, as rows are top-down. Alpha is left out of the comparison: the
  // colour 0x000000FF (red) gives the key 0x00FF0000 and matches red pixels of any opacity.
  uint32_t key = (colorGiven ? PixelOf(color) : bitmap.Pixel(0, h - 1)) & 0x00FFFFFFu;
  auto mask = std::make_unique<TPictureMask>(w, h);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = bitmap.Row(y);
    for (int x = 0; x < w; ++x)
      if ((row[x] & 0x00FFFFFFu) == key) mask->Set(x, y, true);
  }
  return mask;
}

std::unique_ptr<TPictureBitmap> ConvertBitmap(std::unique_ptr<TPictureBitmap> bitmap) {
  if (bitmap && ScreenFacts().colorBits <= 8) DitherToPalette(*bitmap, EnginePalette());
  return bitmap;
}

TLoadedPicture LoadBitmapFromStream(std::span<const uint8_t> data, uint8_t& transparency,
                                    const TPictureLimits& limits) {
  TLoadedPicture out;
  if (data.size() <= 19) return out;
  try {
    std::unique_ptr<TPictureBitmap> bitmap;
    uint32_t pngColor = 0;
    switch (PictureKind(data)) {
      case pkJpeg:
        // JPEG has no transparent colour, so a caller's LLCorner is dropped and no mask is made.
        transparency = NotTransp;
        bitmap = DecodeJpeg(data, limits);
        break;
      case pkPng:
        // Without such a colour the caller's value stands, so LLCorner still gives a mask.
        if (PngTransparentColor(data, pngColor)) transparency = TPng;
        bitmap = DecodePng(data, limits);
        break;
      case pkBitmap: bitmap = DecodeBmp(data, limits); break;
      default: return out;
    }
    if (!bitmap) return out;
    if (transparency == LLCorner) {
      out.Mask = GetImageMask(*bitmap, false, 0);
    } else if (transparency == TPng) {
      out.Mask = GetImageMask(*bitmap, true, pngColor);
      if (out.Mask) BlackOut(*bitmap, *out.Mask);
    }
    // Comes after the masks, because dithering changes colours and the key would no longer match
    // the same pixels.
    out.Picture = ConvertBitmap(std::move(bitmap));
  } catch (const std::bad_alloc&) {
    // Also drops a mask already made, so a failure never leaves a mask without its picture.
    out = TLoadedPicture{};
  }
  return out;
}

TLoadedPicture LoadImageFromStream(std::span<const uint8_t> data, uint8_t& transparency) {
  if (data.size() < 20) return {};
  IPictureCodecs& codecs = *GraphicsPlatform().codecs;
  if (PictureKind(data) == pkPng && codecs.HasGdiPlus()) {
    // GDI+ gets no picture that the limits refuse.
    uint32_t w = 0, h = 0;
    if (!PngImageSize(data, w, h) || !DefaultPictureLimits().Allows(w, h)) return {};
    TLoadedPicture out;
    out.Picture = codecs.LoadGdiPlusPicture(data);
    // Changed only on success; the mask stays null on this path.
    if (out.Picture) transparency = NotTransp;
    return out;
  }
  return LoadBitmapFromStream(data, transparency);
}

TLoadedPicture LoadImageFromFile(const std::filesystem::path& file, uint8_t& transparency) {
  std::vector<uint8_t> bytes;
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    return {};
  }
  return LoadImageFromStream(bytes, transparency);
}

}  // namespace htmlengine::HTMLUn2
