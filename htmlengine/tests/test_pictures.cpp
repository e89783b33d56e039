/*
 * Builds small PNG, GIF, JPEG and BMP pictures in memory as byte vectors. The encoders hand pixels
 * to libpng, giflib or libjpeg, and the two write callbacks append the PNG and GIF output to the
 * caller's vector. BMP files and single PNG chunks are put together byte by byte, so a PNG can
 * also be composed by hand: signature first, then one AddPngChunk call per chunk. Colours are
 * packed with red in bits 16 to 23, green below it and blue lowest; only the RGBA path of
 * EncodePng reads the top byte, as alpha.
 */
#include "htmlengine/tests/test_pictures.h"

#include <gif_lib.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>

namespace htmlengine::testing {
namespace {

// Big-endian, as PNG stores its numbers: 0x01020304 is appended as 01 02 03 04. The PutLe pair
// below serves BMP, which stores the low byte first.
void Put32(Bytes& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}
void PutLe16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutLe32(Bytes& b, uint32_t v) {
  PutLe16(b, v & 0xFFFF);
  PutLe16(b, v >> 16);
}

void PngWrite(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
// Nothing is buffered here, yet the function must exist: given a null flush callback, libpng may
// fall back to its own, which treats the io pointer as a FILE.
void PngFlush(png_structp) {}

int GifWrite(GifFileType* gif, const GifByteType* data, int n) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + n);
  // giflib takes any count other than n as a failed write.
  return n;
}

// giflib accepts only power-of-two map sizes, so the size doubles from 2 until the colours fit and
// the spare entries become black: 5 colours give a map of 8. The caller owns the result.
ColorMapObject* MapOf(const std::vector<uint32_t>& colors) {
  int size = 2;
  while (size < static_cast<int>(colors.size())) size *= 2;
  ColorMapObject* map = GifMakeMapObject(size, nullptr);
  for (int i = 0; i < size; ++i) {
    uint32_t c = i < static_cast<int>(colors.size()) ? colors[static_cast<std::size_t>(i)] : 0;
    map->Colors[i] =
        GifColorType{static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8), static_cast<GifByteType>(c)};
  }
  return map;
}

}  // namespace

Bytes PngSignature() { return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}; }

// The length field counts the data alone, while the CRC covers type and data, hence the joined
// copy. An empty chunk takes 12 bytes. Exactly four characters of the type are read, and the data
// goes in unchecked.
void AddPngChunk(Bytes& png, const char* type, const Bytes& data) {
  Put32(png, static_cast<uint32_t>(data.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png.insert(png.end(), typed.begin(), typed.end());
  Put32(png, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// The 13-byte IHDR body. The three closing zeros are compression, filter and interlace method; the
// other values are written as given, valid or not.
Bytes PngHeader(uint32_t width, uint32_t height, int bitDepth, int colorType) {
  Bytes d;
  Put32(d, width);
  Put32(d, height);
  d.push_back(static_cast<uint8_t>(bitDepth));
  d.push_back(static_cast<uint8_t>(colorType));
  d.insert(d.end(), {0, 0, 0});
  return d;
}

Bytes PngPalette(const std::vector<uint32_t>& colors) {
  Bytes d;
  for (uint32_t c : colors) d.insert(d.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
  return d;
}

Bytes EncodePng(const PngSpec& s) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> rows;
  int channels = s.ColorType == 3 ? 1 : s.ColorType == 2 ? 3 : 4;
  rows.resize(static_cast<std::size_t>(s.Width * s.Height * channels));
  for (int i = 0; i < s.Width * s.Height; ++i) {
    uint8_t* p = rows.data() + i * channels;
    if (s.ColorType == 3) {
      p[0] = s.Indices[static_cast<std::size_t>(i)];
    } else {
      uint32_t px = s.Pixels[static_cast<std::size_t>(i)];
      p[0] = uint8_t(px >> 16), p[1] = uint8_t(px >> 8), p[2] = uint8_t(px);
      if (channels == 4) p[3] = uint8_t(px >> 24);
    }
  }
  // The vectors are filled before setjmp, so a libpng error that jumps back skips none of their
  // constructors or destructors.
  std::vector<png_bytep> pointers(static_cast<std::size_t>(s.Height));
  for (int y = 0; y < s.Height; ++y) pointers[static_cast<std::size_t>(y)] = rows.data() + y * s.Width * channels;
  std::vector<png_color> palette;
  for (uint32_t c : s.Palette) palette.push_back({uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("png encoding failed");
  }
  png_set_write_fn(png, &out, &PngWrite, &PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(s.Width), static_cast<png_uint_32>(s.Height), 8,
               s.ColorType == 3   ? PNG_COLOR_TYPE_PALETTE
               : s.ColorType == 2 ? PNG_COLOR_TYPE_RGB
                                  : PNG_COLOR_TYPE_RGBA,
               s.Interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!s.Alphas.empty())
    png_set_tRNS(png, info, const_cast<png_bytep>(s.Alphas.data()), static_cast<int>(s.Alphas.size()), nullptr);
  // Writes the chunks ahead of the pixels, so palette and alphas must be set by now.
  // png_write_image then makes the Adam7 passes itself from the full set of row pointers.
  png_write_info(png, info);
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes EncodeGif(int width, int height, const std::vector<uint32_t>& globalColors,
                const std::vector<GifFrameSpec>& frames, int loopCount) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, &GifWrite, &error);
  // Extensions need GIF89a, and the version goes out with the screen descriptor, so it is chosen
  // first.
  EGifSetGifVersion(gif, true);
  ColorMapObject* global = globalColors.empty() ? nullptr : MapOf(globalColors);
  EGifPutScreenDesc(gif, width, height, 8, 0, global);
  // A negative count leaves the loop block out. The count is stored low byte first: 300 becomes
  // 44, 1.
  if (loopCount >= 0) {
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    uint8_t loop[3] = {1, uint8_t(loopCount), uint8_t(loopCount >> 8)};
    EGifPutExtensionBlock(gif, 3, loop);
    EGifPutExtensionTrailer(gif);
  }
  for (const GifFrameSpec& f : frames) {
    GraphicsControlBlock gcb{f.Disposal, false, f.DelayCs, f.Transparent};
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    ColorMapObject* local = f.Colors.empty() ? nullptr : MapOf(f.Colors);
    EGifPutImageDesc(gif, f.Left, f.Top, f.Width, f.Height, f.Interlace, local);
    std::vector<GifPixelType> line(static_cast<std::size_t>(f.Width));
    // EGifPutLine wants a writable line, so each row is copied out of the const indices.
    auto put = [&](int y) {
      std::memcpy(line.data(), f.Indices.data() + y * f.Width, static_cast<std::size_t>(f.Width));
      EGifPutLine(gif, line.data(), f.Width);
    };
    // giflib does not reorder lines, so an interlaced frame must be fed in pass order: for height
    // 8 that is 0, 4, 2, 6, 1, 3, 5, 7.
    if (f.Interlace) {
      static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < f.Height; y += step[pass]) put(y);
    } else {
      for (int y = 0; y < f.Height; ++y) put(y);
    }
    if (local) GifFreeMapObject(local);
  }
  EGifCloseFile(gif, &error);
  if (global) GifFreeMapObject(global);
  return out;
}

Bytes EncodeJpeg(int width, int height, const std::vector<uint32_t>& pixels, bool progressive) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = static_cast<JDIMENSION>(width);
  c.image_height = static_cast<JDIMENSION>(height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
  // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
  while (c.next_scanline < c.image_height) {
    for (int x = 0; x < width; ++x) {
      uint32_t p = pixels[static_cast<std::size_t>(c.next_scanline) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)];
      row[static_cast<std::size_t>(x) * 3] = JSAMPLE(p >> 16);
      row[static_cast<std::size_t>(x) * 3 + 1] = JSAMPLE(p >> 8);
      row[static_cast<std::size_t>(x) * 3 + 2] = JSAMPLE(p);
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  // jpeg_mem_dest allocated the buffer and jpeg_destroy_compress leaves it alone, so it is copied
  // and then freed here.
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// Overwrites the size in the first C0, C1 or C2 frame header and leaves the compressed data as it
// was. The walk starts after the two-byte start marker and gives up, changing nothing, where a
// segment does not begin with FF.
void SetJpegSize(Bytes& j, uint16_t width, uint16_t height) {
  for (std::size_t i = 2; i + 9 < j.size();) {
    if (j[i] != 0xFF) return;
    uint8_t marker = j[i + 1];
    std::size_t length = (std::size_t{j[i + 2]} << 8) | j[i + 3];
    if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
      j[i + 5] = uint8_t(height >> 8), j[i + 6] = uint8_t(height);
      j[i + 7] = uint8_t(width >> 8), j[i + 8] = uint8_t(width);
      return;
    }
    // The stored length includes its own two bytes but not the marker's, hence the extra 2.
    i += 2 + length;
  }
}

Bytes EncodeBmp4(int width, int height, const std::vector<uint8_t>& indices, const std::vector<uint32_t>& palette) {
  // Rows are padded to four bytes: width 5 needs 20 bits and takes 4 bytes, width 9 needs 36 bits
  // and takes 8.
  int stride = ((width * 4 + 31) / 32) * 4;
  uint32_t offBits = 14 + 40 + 16 * 4;
  Bytes b{'B', 'M'};
  PutLe32(b, offBits + static_cast<uint32_t>(stride * height));
  PutLe32(b, 0);
  PutLe32(b, offBits);
  PutLe32(b, 40);
  PutLe32(b, static_cast<uint32_t>(width));
  PutLe32(b, static_cast<uint32_t>(height));
  PutLe16(b, 1);
  PutLe16(b, 4);
  PutLe32(b, 0);
  PutLe32(b, static_cast<uint32_t>(stride * height));
  PutLe32(b, 2835);
  PutLe32(b, 2835);
  PutLe32(b, 16);
  PutLe32(b, 0);
  // All 16 entries are written, since offBits counts them; missing ones are black. Low byte first
  // gives the blue, green, red order BMP expects.
  for (int i = 0; i < 16; ++i)
    PutLe32(b, i < static_cast<int>(palette.size()) ? palette[static_cast<std::size_t>(i)] : 0);
  // A positive height in the header means rows run bottom up. Within a byte the left pixel takes
  // the high four bits.
  for (int y = height - 1; y >= 0; --y) {
    Bytes row(static_cast<std::size_t>(stride), 0);
    for (int x = 0; x < width; ++x) {
      uint8_t v = indices[static_cast<std::size_t>(y * width + x)] & 0x0F;
      row[static_cast<std::size_t>(x / 2)] |= static_cast<uint8_t>(x % 2 == 0 ? v << 4 : v);
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

std::vector<uint32_t> Fill(int width, int height, uint32_t pixel) {
  return std::vector<uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), pixel);
}

}  // namespace htmlengine::testing
