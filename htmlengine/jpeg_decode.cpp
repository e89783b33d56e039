// JPEG through libjpeg (baseline and progressive). libjpeg reports errors
// by calling error_exit, which jumps back here; the calls that can fail run
// in one function with no C++ objects of its own.
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <new>

#include "htmlengine/bitmap_decode.h"

namespace htmlengine {
namespace {

// Corrupt progressive files can hold endless scans; real ones use a few dozen.
constexpr int kMaxScans = 500;

struct JpegRead {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr errors;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
  const TPictureLimits* limits = nullptr;
  std::unique_ptr<TPictureBitmap> bitmap;
  std::unique_ptr<JSAMPLE[]> line;  // one CMYK row
};

JpegRead& Of(j_common_ptr c) { return *reinterpret_cast<JpegRead*>(c->client_data); }

[[noreturn]] void Fail(j_common_ptr c) { std::longjmp(Of(c).jump, 1); }
void Quiet(j_common_ptr, int) {}

void Progress(j_common_ptr c) {
  auto* d = reinterpret_cast<j_decompress_ptr>(c);
  if (d->is_decompressor && d->input_scan_number > kMaxScans) Fail(c);
}

bool Allocate(JpegRead& r, JDIMENSION width, JDIMENSION height, bool cmyk) {
  try {
    r.bitmap = std::make_unique<TPictureBitmap>(static_cast<int>(width), static_cast<int>(height));
    if (cmyk) r.line = std::make_unique<JSAMPLE[]>(static_cast<std::size_t>(width) * 4);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Adobe writes CMYK inverted: the stored values are 255 − ink.
void CmykToPixels(const JSAMPLE* in, uint32_t* out, JDIMENSION width) {
  for (JDIMENSION x = 0; x < width; ++x, in += 4) {
    uint32_t k = in[3];
    uint32_t r = in[0] * k / 255, g = in[1] * k / 255, b = in[2] * k / 255;
    out[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
  }
}

bool Read(JpegRead& r, const uint8_t* data, std::size_t size) {
  if (setjmp(r.jump)) return false;
  jpeg_mem_src(&r.cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&r.cinfo, TRUE);
  if (!r.limits->Allows(r.cinfo.image_width, r.cinfo.image_height)) return false;
  bool cmyk = r.cinfo.jpeg_color_space == JCS_CMYK || r.cinfo.jpeg_color_space == JCS_YCCK;
  r.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(&r.cinfo);
  JDIMENSION width = r.cinfo.output_width, height = r.cinfo.output_height;
  if (!r.limits->Allows(width, height) || !Allocate(r, width, height, cmyk)) return false;
  while (r.cinfo.output_scanline < height) {
    int y = static_cast<int>(r.cinfo.output_scanline);
    uint32_t* row = r.bitmap->Row(y);
    JSAMPROW target = cmyk ? r.line.get() : reinterpret_cast<JSAMPROW>(row);
    if (jpeg_read_scanlines(&r.cinfo, &target, 1) != 1) return false;
    if (cmyk) CmykToPixels(r.line.get(), row, width);
  }
  jpeg_finish_decompress(&r.cinfo);
  return true;
}

}  // namespace

std::unique_ptr<TPictureBitmap> DecodeJpeg(std::span<const uint8_t> data, const TPictureLimits& limits) {
  if (data.size() < 2) return nullptr;
  auto r = std::make_unique<JpegRead>();
  r->limits = &limits;
  r->cinfo.err = jpeg_std_error(&r->errors);
  r->errors.error_exit = &Fail;
  r->errors.emit_message = &Quiet;
  r->cinfo.client_data = r.get();
  if (setjmp(r->jump)) return nullptr;  // jpeg_create_decompress itself can fail
  jpeg_create_decompress(&r->cinfo);
  // Memory for coefficients and buffers: the pixels' worth and some room.
  r->cinfo.mem->max_memory_to_use = static_cast<long>(std::min<int64_t>(limits.MaxPixels * 4 + (16 << 20), 0x7FFFFFFF));
  r->progress.progress_monitor = &Progress;
  r->cinfo.progress = &r->progress;
  bool ok = Read(*r, data.data(), data.size());
  jpeg_destroy_decompress(&r->cinfo);
  if (!ok) return nullptr;
  r->bitmap->Changed();
  return std::move(r->bitmap);
}

}  // namespace htmlengine
