#include "htmlengine/win32/picture_draw.h"

#include <algorithm>
#include <new>

#include "base/win_handles.h"
#include "htmlengine/win32/gdiplus_api.h"
#include "htmlengine/dib_layout.h"
#include "htmlengine/engine_palette.h"
#include "htmlengine/engine_platform.h"
#include "htmlengine/gif_image.h"
#include "htmlengine/win32/win_memory.h"

namespace htmlengine {
namespace {

// The device copies of one decoded bitmap: its pixels as they are, and
// premultiplied (mask applied) for alpha blending.
struct DeviceCopies {
  HBITMAP plain = nullptr, premultiplied = nullptr;
  uint32_t plainVersion = 0, premultipliedVersion = 0;
  const TPictureMask* premultipliedMask = nullptr;
  ~DeviceCopies() {
    if (plain) DeleteObject(plain);
    if (premultiplied) DeleteObject(premultiplied);
  }
};

DeviceCopies& CopiesOf(const TPictureBitmap& b) {
  if (!b.DeviceCopy) b.DeviceCopy = std::make_shared<DeviceCopies>();
  return *std::static_pointer_cast<DeviceCopies>(b.DeviceCopy);
}

BITMAPINFO Info32(int width, int height) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return bi;
}

HBITMAP Section(int width, int height, uint32_t*& bits) {
  BITMAPINFO bi = Info32(width, height);
  void* p = nullptr;
  HBITMAP h = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
  bits = static_cast<uint32_t*>(p);
  return h;
}

// Fills a section of the bitmap's size, making it first.
template <class Pixel>
HBITMAP Refresh(HBITMAP& slot, const TPictureBitmap& b, Pixel pixel) {
  uint32_t* bits = nullptr;
  if (slot) {
    DIBSECTION ds{};
    GetObjectW(slot, sizeof ds, &ds);
    bits = static_cast<uint32_t*>(ds.dsBm.bmBits);
  } else {
    slot = Section(b.Width(), b.Height(), bits);
    if (!slot) return nullptr;
  }
  GdiFlush();
  for (int y = 0; y < b.Height(); ++y) {
    const uint32_t* row = b.Row(y);
    uint32_t* out = bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(b.Width());
    for (int x = 0; x < b.Width(); ++x) out[x] = pixel(row[x], x, y);
  }
  return slot;
}

bool MonochromeDevice(HDC dc) { return GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) == 1; }

// Rows [top, top + height) of a bitmap and its mask.
std::unique_ptr<TPictureBitmap> StripOf(const TPictureBitmap& b, int top, int height) {
  auto out = std::make_unique<TPictureBitmap>(b.Width(), height, 0);
  for (int y = 0; y < height; ++y)
    if (top + y >= 0 && top + y < b.Height()) std::copy_n(b.Row(top + y), b.Width(), out->Row(y));
  return out;
}

std::unique_ptr<TPictureMask> StripOf(const TPictureMask& m, int top, int height) {
  auto out = std::make_unique<TPictureMask>(m.Width(), height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < m.Width(); ++x)
      out->Set(x, y, top + y >= 0 && top + y < m.Height() ? m.Transparent(x, top + y) : true);
  return out;
}

template <class Opaque>
HRGN RegionOf(int width, int height, const XFORM* transform, Opaque opaque) {
  constexpr DWORD kBatch = 2000, kGrowth = 100;
  std::vector<RECT> rects;
  rects.reserve(kGrowth);
  GdiObject<HRGN> result;
  auto flush = [&] {
    if (rects.empty()) return;
    std::vector<uint8_t> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = static_cast<DWORD>(rects.size());
    header->nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    header->rcBound = {0, 0, width, height};
    std::copy(rects.begin(), rects.end(), reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER)));
    GdiObject<HRGN> part(
        ExtCreateRegion(transform, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data())));
    rects.clear();
    if (!part) return;
    if (!result) result = std::move(part);
    else CombineRgn(result, result, part, RGN_OR);
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width;) {
      while (x < width && !opaque(x, y)) ++x;
      int start = x;
      while (x < width && opaque(x, y)) ++x;
      if (x > start) {
        if (rects.size() == rects.capacity()) rects.reserve(rects.capacity() + kGrowth);
        rects.push_back({start, y, x, y + 1});
        if (rects.size() == kBatch) flush();
      }
    }
  }
  flush();
  return result.release();
}

}  // namespace

// ---- TDib

TDib::TDib(HDC dc, HBITMAP bitmap, HPALETTE palette) {
  BITMAP bm{};
  if (!bitmap || !GetObjectW(bitmap, sizeof bm, &bm)) throw std::bad_alloc();
  Allocate(bm.bmWidth, bm.bmHeight, bm.bmPlanes, bm.bmBitsPixel);
  HPALETTE old = nullptr;
  if (palette) {
    old = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
  }
  int rows = GetDIBits(dc, bitmap, 0, static_cast<UINT>(bm.bmHeight), bits_,
                       reinterpret_cast<BITMAPINFO*>(info_.data()), DIB_RGB_COLORS);
  if (old) SelectPalette(dc, old, FALSE);
  if (rows == 0) {
    Free();
    throw std::bad_alloc();
  }
}

TDib::TDib(int width, int height, int bitsPerPixel) { Allocate(width, height, 1, bitsPerPixel); }

void TDib::Allocate(int width, int height, int planes, int bitsPerPixel) {
  TDibLayout layout;
  // Refused sizes go before any allocation: the caller sees out of memory.
  if (!DibLayoutFor(width, height, planes, bitsPerPixel, layout)) throw std::bad_alloc();
  info_.assign(sizeof(BITMAPINFOHEADER) + layout.ColorTableBytes, 0);
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(info_.data());
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = width;
  h->biHeight = height;
  h->biPlanes = 1;
  h->biBitCount = static_cast<WORD>(layout.Bits);
  h->biCompression = BI_RGB;
  imageSize_ = static_cast<std::size_t>(layout.ImageBytes);
  try {
    TMemoryRec rec = HTMLUn2::AllocMemory(imageSize_);
    bits_ = rec.Data;
    global_ = rec.Handle;
  } catch (const EAbort&) {
    throw std::bad_alloc();
  }
}

TDib::~TDib() { Free(); }

void TDib::Free() {
  if (!bits_) return;
  TMemoryRec rec;
  rec.Data = bits_;
  rec.Size = imageSize_;
  rec.Handle = global_;
  HTMLUn2::FreeMemory(rec);
  bits_ = nullptr;
}

HBITMAP TDib::CreateDIBitmap() const {
  ScreenDC screen;
  HPALETTE palette = HTMLUn2::EnginePaletteHandle(), old = nullptr;
  if (palette) {
    old = SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
  }
  HBITMAP b = ::CreateDIBitmap(screen, &Info()->bmiHeader, CBM_INIT, bits_, Info(), DIB_RGB_COLORS);
  if (old) SelectPalette(screen, old, FALSE);
  return b;
}

namespace HTMLUn2 {

HBITMAP DeviceBitmap(const TPictureBitmap& b) {
  if (b.Width() <= 0 || b.Height() <= 0) return nullptr;
  DeviceCopies& c = CopiesOf(b);
  if (!c.plain || c.plainVersion != b.Version) {
    if (!Refresh(c.plain, b, [](uint32_t p, int, int) { return p; })) return nullptr;
    c.plainVersion = b.Version;
  }
  return c.plain;
}

HBITMAP MaskBitmap(const TPictureMask& m) {
  if (m.Width() <= 0 || m.Height() <= 0) return nullptr;
  HBITMAP b = CreateBitmap(m.Width(), m.Height(), 1, 1, nullptr);
  if (!b) return nullptr;
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[2];
  } bi{};
  bi.h.biSize = sizeof(BITMAPINFOHEADER);
  bi.h.biWidth = m.Width();
  bi.h.biHeight = -m.Height();
  bi.h.biPlanes = 1;
  bi.h.biBitCount = 1;
  bi.colors[1] = {255, 255, 255, 0};
  SetDIBits(ScreenDC(), b, 0, static_cast<UINT>(m.Height()), m.Bits(), reinterpret_cast<BITMAPINFO*>(&bi),
            DIB_RGB_COLORS);
  return b;
}

HPALETTE EnginePaletteHandle() {
  static HPALETTE palette = []() -> HPALETTE {
    if (!ScreenFacts().usePalette) return nullptr;
    const TPaletteColors& colors = EnginePalette();
    struct {
      WORD version, count;
      PALETTEENTRY entries[256];
    } lp{0x300, 256, {}};
    for (int i = 0; i < 256; ++i) {
      uint32_t c = colors[static_cast<std::size_t>(i)];
      lp.entries[i] = {BYTE(c & 0xFF), BYTE((c >> 8) & 0xFF), BYTE((c >> 16) & 0xFF), 0};
    }
    return CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp));
  }();
  return palette;
}

HPALETTE CopyPalette(HPALETTE source) {
  if (!source || ScreenFacts().colorBits > 8) return nullptr;
  struct {
    WORD version, count;
    PALETTEENTRY entries[256];
  } lp{0x300, 0, {}};
  UINT n = GetPaletteEntries(source, 0, 256, lp.entries);
  if (n == 0) return nullptr;
  lp.count = static_cast<WORD>(std::min<UINT>(n, 256));
  return CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp));
}

void StretchDrawTransparent(HDC dc, const TPictureBitmap& b, const TPictureMask& mask, int x, int y, int width,
                            int height) {
  if (MonochromeDevice(dc) || b.Width() <= 0 || b.Height() <= 0) return;
  GdiObject<HBITMAP> maskBitmap(MaskBitmap(mask));
  // The picture with its transparent pixels black, for ORing.
  uint32_t* bits = nullptr;
  GdiObject<HBITMAP> blacked(Section(b.Width(), b.Height(), bits));
  if (!maskBitmap || !blacked) return;
  for (int row = 0; row < b.Height(); ++row)
    for (int col = 0; col < b.Width(); ++col)
      bits[static_cast<std::size_t>(row) * static_cast<std::size_t>(b.Width()) + static_cast<std::size_t>(col)] =
          mask.Transparent(col, row) ? 0 : b.Pixel(col, row) & 0xFFFFFF;
  MemoryDC maskDC(dc, maskBitmap), picDC(dc, blacked);
  // A one-bit source takes the text colour for 0 and the background for 1.
  COLORREF text = SetTextColor(dc, RGB(0, 0, 0)), back = SetBkColor(dc, RGB(255, 255, 255));
  int mode = SetStretchBltMode(dc, WHITEONBLACK);
  StretchBlt(dc, x, y, width, height, maskDC.get(), 0, 0, mask.Width(), mask.Height(), SRCAND);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, x, y, width, height, picDC.get(), 0, 0, b.Width(), b.Height(), SRCPAINT);
  SetStretchBltMode(dc, mode);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}

void StretchDrawDib(HDC dc, int x, int y, int width, int height, const TPictureBitmap& b) {
  if (b.Width() <= 0 || b.Height() <= 0) return;
  HPALETTE palette = EnginePaletteHandle(), old = nullptr;
  if (palette) {
    old = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
  }
  BITMAPINFO bi = Info32(b.Width(), b.Height());
  int mode = SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, x, y, width, height, 0, 0, b.Width(), b.Height(), b.Pixels().data(), &bi, DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(dc, mode);
  if (old) SelectPalette(dc, old, FALSE);
}

void AlphaDraw(HDC dc, const TPictureBitmap& b, const TPictureMask* mask, int x, int y, int width, int height) {
  if (b.Width() <= 0 || b.Height() <= 0) return;
  DeviceCopies& c = CopiesOf(b);
  if (!c.premultiplied || c.premultipliedVersion != b.Version || c.premultipliedMask != mask) {
    auto premultiply = [mask](uint32_t p, int px, int py) -> uint32_t {
      uint32_t a = p >> 24;
      if (a == 0 || (mask && mask->Transparent(px, py))) return 0;
      if (a == 255) return p;
      auto scale = [a](uint32_t v) { return (v * a + 127) / 255; };
      return (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
    };
    if (!Refresh(c.premultiplied, b, premultiply)) return;
    c.premultipliedVersion = b.Version;
    c.premultipliedMask = mask;
  }
  MemoryDC source(dc, c.premultiplied);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, x, y, width, height, source.get(), 0, 0, b.Width(), b.Height(), blend);
}

HRGN BitmapToRegion(const TPictureBitmap& b, const XFORM* transform, COLORREF transparent) {
  uint32_t key = PixelOf(transparent) & 0xFFFFFF;
  return RegionOf(b.Width(), b.Height(), transform, [&](int x, int y) { return (b.Pixel(x, y) & 0xFFFFFF) != key; });
}

void DrawMaskedImage(HDC dc, int x, int y, int width, int height, const TPictureBitmap& bitmap,
                     const TPictureMask& mask, int stripTop, int stripHeight) {
  if (stripHeight <= 0 || bitmap.Width() <= 0) return;
  try {
    std::unique_ptr<TPictureBitmap> stripCopy;
    std::unique_ptr<TPictureMask> maskCopy;
    const TPictureBitmap* picture = &bitmap;
    const TPictureMask* m = &mask;
    if (stripHeight != bitmap.Height()) {
      stripCopy = StripOf(bitmap, stripTop, stripHeight);
      maskCopy = StripOf(mask, stripTop, stripHeight);
      picture = stripCopy.get();
      m = maskCopy.get();
    }
    // Transparent pixels white: what ORing the mask in leaves.
    auto whitened = std::make_unique<TPictureBitmap>(*picture);
    whitened->DeviceCopy.reset();
    for (int row = 0; row < whitened->Height(); ++row)
      for (int col = 0; col < whitened->Width(); ++col)
        if (col < m->Width() && row < m->Height() && m->Transparent(col, row)) whitened->SetPixel(col, row, 0xFFFFFFFF);
    // Mask pixels to device units.
    POINT corners[2] = {{x, y}, {x + width, y + height}};
    LPtoDP(dc, corners, 2);
    XFORM xf{};
    xf.eM11 = static_cast<FLOAT>(double(corners[1].x - corners[0].x) / picture->Width());
    xf.eM22 = static_cast<FLOAT>(double(corners[1].y - corners[0].y) / stripHeight);
    xf.eDx = static_cast<FLOAT>(corners[0].x);
    xf.eDy = static_cast<FLOAT>(corners[0].y);
    GdiObject<HRGN> region(
        RegionOf(m->Width(), m->Height(), &xf, [&](int col, int row) { return !m->Transparent(col, row); }));
    if (!region) return;  // nothing opaque: nothing drawn
    GdiObject<HRGN> saved(CreateRectRgn(0, 0, 0, 0));
    bool hadClip = GetClipRgn(dc, saved) == 1;
    if (hadClip) CombineRgn(region, region, saved, RGN_AND);
    SelectClipRgn(dc, region);
    StretchDrawDib(dc, x, y, width, height, *whitened);
    SelectClipRgn(dc, hadClip ? saved.get() : nullptr);
  } catch (const std::bad_alloc&) {
  }
}

std::unique_ptr<TPictureBitmap> ImageToBitmap(const TPicture& picture, int width, int height) {
  std::unique_ptr<TPictureBitmap> own;
  const TPictureBitmap* source = nullptr;
  switch (picture.Type()) {
    case TPictureType::Bitmap: source = static_cast<const TPictureBitmap*>(&picture); break;
    case TPictureType::Gif: source = &static_cast<const TGifImage&>(picture).Bitmap(); break;
    case TPictureType::GpImage:
      own = static_cast<const TGpPicture&>(picture).Pixels();
      source = own.get();
      break;
  }
  if (!source || source->Width() <= 0 || source->Height() <= 0) return nullptr;
  int w = source->Width() == 1 ? std::max(1, std::min(100, width)) : source->Width();
  int h = source->Height() == 1 ? std::max(1, std::min(100, height)) : source->Height();
  auto out = std::make_unique<TPictureBitmap>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out->SetPixel(x, y,
                    source->Pixel(static_cast<int>(int64_t{x} * source->Width() / w),
                                  static_cast<int>(int64_t{y} * source->Height() / h)));
  return out;
}

}  // namespace HTMLUn2
}  // namespace htmlengine
