/*
 * Converts picture bytes into pixels for painting and into bytes a document can store, through the
 * flat functions of GDI+. load wraps the bytes in a memory stream and makes an image;
 * decode_picture checks its size and draws it onto white pixels, which draw_decoded later
 * stretches to the screen or printer. picture_for_document uses the same decoding as a test before
 * it keeps a file's bytes or encodes them again as PNG. GDI+ is started by the first load.
 */
#include "platform/ter32/ter32/pictures.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstring>

namespace ter {

namespace {

using namespace Gdiplus;

bool gdiplus_ready() {
  // The static runs its initialiser once, so a failed start is remembered as well and later loads
  // return null.
  static bool ready = [] {
    GdiplusStartupInput input;
    ULONG_PTR token = 0;
    return GdiplusStartup(&token, &input, nullptr) == Ok;  // kept for the process
  }();
  return ready;
}

// A stream over a copy of the bytes.
IStream* stream_of(const std::string& bytes) {
  // A movable block of zero bytes would be created discarded and could not be locked, so at least
  // one byte is asked for.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1);
  if (!block) return nullptr;
  if (void* p = GlobalLock(block)) {
    memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  IStream* stream = nullptr;
  // TRUE hands the block to the stream, which frees it on its last release. When the call fails
  // the block still belongs to this function.
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
    GlobalFree(block);
    return nullptr;
  }
  return stream;
}

// Disposes of the image on whichever path the function leaves.
struct ImageHolder {
  GpImage* image = nullptr;
  ~ImageHolder() {
    if (image) DllExports::GdipDisposeImage(image);
  }
};

GpImage* load(const std::string& bytes) {
  if (!gdiplus_ready() || bytes.empty()) return nullptr;
  IStream* stream = stream_of(bytes);
  if (!stream) return nullptr;
  GpImage* image = nullptr;
  if (DllExports::GdipLoadImageFromStream(stream, &image) != Ok) image = nullptr;
  // The image holds its own reference to the stream, so the bytes last as long as it needs them.
  stream->Release();
  return image;
}

// A device-independent bitmap as RTF holds it, given the file header a
// BMP file has in front.
std::string bmp_of_dib(const std::string& dib) {
  if (dib.size() < sizeof(BITMAPINFOHEADER)) return {};
  BITMAPINFOHEADER h;
  memcpy(&h, dib.data(), sizeof h);
  // With 8 bits and biClrUsed 0 the table has 256 entries, so the pixels start at 14 + 40 + 1024 =
  // 1078; with 24 bits and no table, at 54. The 64-bit sums keep a huge biClrUsed from wrapping
  // round and passing the check below.
  uint64_t colours = h.biClrUsed ? h.biClrUsed : h.biBitCount <= 8 ? (1u << h.biBitCount) : 0;
  // The three colour masks follow a 40-byte header; longer headers hold them inside and biSize
  // already counts them.
  uint64_t masks = h.biCompression == BI_BITFIELDS && h.biSize == sizeof h ? 12 : 0;
  uint64_t offset = 14 + uint64_t(h.biSize) + colours * 4 + masks;
  if (h.biSize < sizeof h || offset > dib.size() + 14) return {};
  BITMAPFILEHEADER f{};
  f.bfType = 0x4D42;
  f.bfSize = static_cast<DWORD>(14 + dib.size());
  f.bfOffBits = static_cast<DWORD>(offset);
  // 14 is the packed size of BITMAPFILEHEADER.
  std::string out(reinterpret_cast<const char*>(&f), 14);
  return out + dib;
}

bool encoder_clsid(const wchar_t* mime, CLSID& clsid) {
  UINT count = 0, size = 0;
  if (DllExports::GdipGetImageEncodersSize(&count, &size) != Ok || !size) return false;
  // The size is in bytes and exceeds count times the structure, because the strings the entries
  // point to follow in the same buffer.
  std::vector<char> buffer(size);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
  if (DllExports::GdipGetImageEncoders(count, size, codecs) != Ok) return false;
  for (UINT i = 0; i < count; ++i)
    if (codecs[i].MimeType && lstrcmpiW(codecs[i].MimeType, mime) == 0) {
      clsid = codecs[i].Clsid;
      return true;
    }
  return false;
}

}  // namespace

std::string sniff_picture(const std::string& b) {
  // Lengths are passed explicitly because some signatures contain zero bytes. The EMF mark sits at
  // offset 40, so it needs at least 44 bytes.
  auto starts = [&](const char* magic, size_t n, size_t at = 0) {
    return b.size() >= at + n && memcmp(b.data() + at, magic, n) == 0;
  };
  if (starts("\x89PNG", 4)) return "png";
  if (starts("\xFF\xD8\xFF", 3)) return "jpeg";
  if (starts("GIF8", 4)) return "gif";
  if (starts("BM", 2)) return "bmp";
  if (starts("II*\0", 4) || starts("MM\0*", 4)) return "tiff";
  if (starts(" EMF", 4, 40)) return "emf";
  if (starts("\xD7\xCD\xC6\x9A", 4) || starts("\x01\x00\x09\x00", 4) || starts("\x02\x00\x09\x00", 4)) return "wmf";
  return {};
}

std::shared_ptr<const Decoded> decode_picture(const std::string& bytes, const std::string& format) {
  ImageHolder holder;
  // Only "dib" changes how the bytes are loaded; for other formats GDI+ recognises the content
  // itself.
  holder.image = load(format == "dib" ? bmp_of_dib(bytes) : bytes);
  if (!holder.image) return nullptr;
  // Starting from 0 means a failed size query is refused below. Both limits count: 8192 by 4096 is
  // exactly the 33554432 pixels allowed, while 16384 by 16384 passes the side limit but not the
  // total.
  UINT w = 0, h = 0;
  DllExports::GdipGetImageWidth(holder.image, &w);
  DllExports::GdipGetImageHeight(holder.image, &h);
  // A claimed size is checked before anything is allocated for it.
  if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide || int64_t(w) * h > kMaxPicturePixels)
    return nullptr;
  auto out = std::make_shared<Decoded>();
  out->width = static_cast<int32_t>(w);
  out->height = static_cast<int32_t>(h);
  // Opaque white to begin with, so transparent parts of the picture come out white.
  out->pixels.assign(size_t(w) * h, 0xFFFFFFFF);
  GpBitmap* target = nullptr;
  // The bitmap draws straight into out->pixels without a copy, so the vector must not be resized
  // until target is disposed of.
  if (DllExports::GdipCreateBitmapFromScan0(static_cast<INT>(w), static_cast<INT>(h), static_cast<INT>(w * 4),
                                            PixelFormat32bppARGB, reinterpret_cast<BYTE*>(out->pixels.data()),
                                            &target) != Ok)
    return nullptr;
  GpGraphics* g = nullptr;
  bool drawn = false;
  if (DllExports::GdipGetImageGraphicsContext(target, &g) == Ok) {
    // Width and height are given so that the picture's own resolution does not scale it.
    drawn = DllExports::GdipDrawImageRectI(g, holder.image, 0, 0, static_cast<INT>(w), static_cast<INT>(h)) == Ok;
    DllExports::GdipDeleteGraphics(g);
  }
  DllExports::GdipDisposeImage(target);
  return drawn ? out : nullptr;
}

bool picture_for_document(const std::string& file_bytes, std::string& data, std::string& format) {
  std::string kind = sniff_picture(file_bytes);
  // The decoding is a trial whose pixels are dropped: it refuses broken files and those over the
  // limits before anything is stored.
  if (kind.empty() || !decode_picture(file_bytes, kind)) return false;
  if (kind == "png" || kind == "jpeg" || kind == "emf" || kind == "wmf") {
    data = file_bytes;
    format = kind;
    return true;
  }
  // Kinds RTF has no name for are kept as PNG.
  ImageHolder holder;
  holder.image = load(file_bytes);
  CLSID png;
  if (!holder.image || !encoder_clsid(L"image/png", png)) return false;
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return false;
  bool done = DllExports::GdipSaveImageToStream(holder.image, stream, &png, nullptr) == Ok;
  HGLOBAL block = nullptr;
  // The block still belongs to the stream, so its bytes are copied out before Release.
  if (done && SUCCEEDED(GetHGlobalFromStream(stream, &block))) {
    // Stat gives the length written; the memory block itself may be larger.
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    if (const char* p = static_cast<const char*>(GlobalLock(block))) {
      data.assign(p, static_cast<size_t>(stat.cbSize.QuadPart));
      GlobalUnlock(block);
    }
  }
  stream->Release();
  // The format is set only once the first bytes have proved to be PNG.
  done = done && sniff_picture(data) == "png";
  if (done) format = "png";
  return done;
}

void draw_decoded(HDC dc, const Rect& r, const Decoded& picture) {
  if (r.width() <= 0 || r.height() <= 0 || picture.pixels.empty()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  // A negative height marks rows stored top-down; a positive one would paint the picture upside
  // down.
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  // HALFTONE averages pixels when shrinking. The DC is the caller's, so its old mode is put back.
  int old = SetStretchBltMode(dc, HALFTONE);
  StretchDIBits(dc, r.left, r.top, r.width(), r.height(), 0, 0, picture.width, picture.height, picture.pixels.data(),
                &info, DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(dc, old);
}

}  // namespace ter
