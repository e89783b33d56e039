// A picture library for the button's picture-face tests: it reads the
// tests' own tiny format ("PIC1", width and height as 16-bit numbers, then
// bottom-up rows of blue, green, red and alpha bytes) under any name, and
// does the conversions the buttons ask for on 32-bit pictures.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/freeimage_types.h"

namespace {

struct Picture {
  unsigned width = 0, height = 0;
  std::vector<BYTE> bits;  // 4 bytes a pixel, rows bottom-up
};

constexpr FREE_IMAGE_FORMAT TEST_FORMAT = static_cast<FREE_IMAGE_FORMAT>(13);
constexpr FREE_IMAGE_TYPE BITMAP_TYPE = static_cast<FREE_IMAGE_TYPE>(1);
// Counts successful premultiply calls across all pictures; nothing here resets it, so compare
// differences.
int premultiplied = 0;

Picture* picture_of(FIBITMAP* dib) { return dib ? static_cast<Picture*>(dib->data) : nullptr; }

// The handle takes over the heap picture; FreeImage_Unload deletes both.
FIBITMAP* wrap(Picture* picture) {
  auto* dib = new FIBITMAP;
  dib->data = picture;
  return dib;
}

// Succeeds only if the header and every pixel byte can be read. On failure the output may already
// hold a size and partly filled bits, so callers must discard it.
bool read_picture(const char* name, Picture* out) {
  FILE* file = std::fopen(name, "rb");
  if (!file) return false;
  unsigned char head[8];
  bool ok = std::fread(head, 1, 8, file) == 8 && std::memcmp(head, "PIC1", 4) == 0;
  if (ok) {
    // Low byte first: bytes 16 and 1 give 16 + 256 = 272.
    out->width = head[4] | head[5] << 8;
    out->height = head[6] | head[7] << 8;
    out->bits.resize(static_cast<size_t>(out->width) * out->height * 4);
    ok = std::fread(out->bits.data(), 1, out->bits.size(), file) == out->bits.size();
  }
  std::fclose(file);
  return ok;
}

}  // namespace

extern "C" {

// Reads the whole picture, so a file with a good header but missing pixels is also unknown. A 2 by
// 1 picture needs 8 + 8 bytes.
FREE_IMAGE_FORMAT WINAPI FreeImage_GetFileType(const char* name, int) {
  Picture probe;
  return read_picture(name, &probe) ? TEST_FORMAT : FIF_UNKNOWN;
}

// The name never identifies a format; only the content check in FreeImage_GetFileType does.
FREE_IMAGE_FORMAT WINAPI FreeImage_GetFIFFromFilename(const char*) { return FIF_UNKNOWN; }

FIBITMAP* WINAPI FreeImage_Load(FREE_IMAGE_FORMAT format, const char* name, int) {
  auto* picture = new Picture;
  if (format != TEST_FORMAT || !read_picture(name, picture)) {
    delete picture;
    return nullptr;
  }
  return wrap(picture);
}

void WINAPI FreeImage_Unload(FIBITMAP* dib) {
  if (!dib) return;
  delete picture_of(dib);
  delete dib;
}

// Copies the pixels too, so changing or unloading the clone leaves the source alone.
FIBITMAP* WINAPI FreeImage_Clone(FIBITMAP* dib) {
  Picture* picture = picture_of(dib);
  return picture ? wrap(new Picture(*picture)) : nullptr;
}

FREE_IMAGE_TYPE WINAPI FreeImage_GetImageType(FIBITMAP*) { return BITMAP_TYPE; }
unsigned WINAPI FreeImage_GetBPP(FIBITMAP* dib) { return dib ? 32 : 0; }
unsigned WINAPI FreeImage_GetWidth(FIBITMAP* dib) { return dib ? picture_of(dib)->width : 0; }
unsigned WINAPI FreeImage_GetHeight(FIBITMAP* dib) { return dib ? picture_of(dib)->height : 0; }
// Four-byte pixels keep each row a multiple of 4 bytes, so no padding is needed.
unsigned WINAPI FreeImage_GetPitch(FIBITMAP* dib) { return dib ? picture_of(dib)->width * 4 : 0; }
// Points into the picture's own vector and is valid only until the picture is unloaded.
BYTE* WINAPI FreeImage_GetBits(FIBITMAP* dib) { return dib ? picture_of(dib)->bits.data() : nullptr; }

// Scales each colour by its alpha, rounding down: 200 at alpha 128 becomes 25600 / 255 = 100. A
// second call would darken the picture again.
BOOL WINAPI FreeImage_PreMultiplyWithAlpha(FIBITMAP* dib) {
  Picture* picture = picture_of(dib);
  if (!picture) return FALSE;
  for (size_t i = 0; i < picture->bits.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      picture->bits[i + c] = static_cast<BYTE>(picture->bits[i + c] * picture->bits[i + 3] / 255);
  ++premultiplied;
  return TRUE;
}

// Maps each colour through the power 1 / gamma and rounds to nearest, leaving alpha as it is: 64
// at gamma 2 becomes 128. Zero is refused because of the division.
BOOL WINAPI FreeImage_AdjustGamma(FIBITMAP* dib, double gamma) {
  Picture* picture = picture_of(dib);
  if (!picture || gamma <= 0) return FALSE;
  for (size_t i = 0; i < picture->bits.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      picture->bits[i + c] = static_cast<BYTE>(255.0 * std::pow(picture->bits[i + c] / 255.0, 1.0 / gamma) + 0.5);
  return TRUE;
}

int probe_premultiplied() { return premultiplied; }
}
