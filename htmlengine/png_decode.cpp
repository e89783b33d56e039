// PNG through libpng. libpng reports errors by longjmp, so the calls that
// can fail run in one function with no C++ objects of its own.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include "htmlengine/bitmap_decode.h"
#include "htmlengine/png_chunks.h"

namespace htmlengine {
namespace {

// Shared by DecodePng, Read and the read callback. The bitmap and the row table live here rather
// than in Read, so when a longjmp leaves Read they still have their owner and are freed when
// DecodePng returns.
struct PngRead {
  png_structp png = nullptr;
  png_infop info = nullptr;
  const uint8_t* at = nullptr;
  std::size_t left = 0;
  const TPictureLimits* limits = nullptr;
  std::unique_ptr<TPictureBitmap> bitmap;
  std::unique_ptr<png_bytep[]> rows;
};

void ReadData(png_structp png, png_bytep out, png_size_t count) {
  auto* r = static_cast<PngRead*>(png_get_io_ptr(png));
  // png_error does not return: it reaches Fail, which jumps to the setjmp in Read, so the copy
  // below runs only with enough bytes left.
  if (count > r->left) png_error(png, "truncated");
  std::memcpy(out, r->at, count);
  r->at += count;
  r->left -= count;
}

void Quiet(png_structp, png_const_charp) {}
// libpng requires an error handler that never returns; the 1 makes the setjmp in Read return
// again, as a failure.
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Allocation outside the longjmp-protected calls' reach: may throw.
bool Allocate(PngRead& r, png_uint_32 width, png_uint_32 height) {
  r.bitmap = std::make_unique<TPictureBitmap>(static_cast<int>(width), static_cast<int>(height));
  r.rows = std::make_unique<png_bytep[]>(height);
  // The row pointers lead straight into the bitmap, so png_read_image writes the pixels in place.
  for (png_uint_32 y = 0; y < height; ++y) r.rows[y] = reinterpret_cast<png_bytep>(r.bitmap->Row(static_cast<int>(y)));
  return true;
}

bool Read(PngRead& r) {
  // Must come before the libpng calls below: an error in one of them jumps back here.
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_set_read_fn(r.png, &r, &ReadData);
  png_set_user_limits(r.png, static_cast<png_uint_32>(r.limits->MaxSide), static_cast<png_uint_32>(r.limits->MaxSide));
  png_set_chunk_malloc_max(r.png, 8u << 20);
  png_read_info(r.png, r.info);
  png_uint_32 width = png_get_image_width(r.png, r.info), height = png_get_image_height(r.png, r.info);
  if (!r.limits->Allows(width, height)) return false;
  png_set_expand(r.png);  // palette and small greys to 8 bits, tRNS to alpha
  png_set_strip_16(r.png);
  png_set_gray_to_rgb(r.png);
  png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(r.png);
  png_set_interlace_handling(r.png);
  png_read_update_info(r.png, r.info);
  // The transforms must end in four bytes a pixel; a width of 100 needs rows of 400 bytes, and any
  // other size is refused before memory is taken.
  if (png_get_rowbytes(r.png, r.info) != static_cast<png_size_t>(width) * 4) return false;
  try {
    Allocate(r, width, height);
  } catch (const std::bad_alloc&) {
    return false;
  }
  png_read_image(r.png, r.rows.get());
  return true;
}

}  // namespace

std::unique_ptr<TPictureBitmap> DecodePng(std::span<const uint8_t> data, const TPictureLimits& limits) {
  uint32_t w = 0, h = 0;
  if (!HTMLUn2::PngImageSize(data, w, h) || !limits.Allows(w, h)) return nullptr;
  PngRead r;
  r.at = data.data();
  r.left = data.size();
  r.limits = &limits;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &Fail, &Quiet);
  if (!r.png) return nullptr;
  r.info = png_create_info_struct(r.png);
  bool ok = r.info && Read(r);
  // Runs on success and failure alike; info is passed only if it was created.
  png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr);
  if (!ok) return nullptr;
  r.bitmap->Changed();
  return std::move(r.bitmap);
}

}  // namespace htmlengine
