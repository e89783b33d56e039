/*
 * Supplies the engine with Win32 picture decoding, system colours, regions and stock pictures,
 * handed over together as four static objects. BMP data and device bitmaps both end in one GDI
 * conversion, which yields opaque 32-bit pixels. Stock pictures go the same way on first use and
 * are then kept. Failures in decoding mostly come back as null pictures, not as exceptions.
 */
#include "htmlengine/win32/win_pictures.h"

#include <cstring>
#include <new>
#include <vector>

#include "base/win_handles.h"
#include "htmlengine/win32/engine_stock.h"
#include "htmlengine/win32/gdiplus_api.h"
#include "htmlengine/win32/picture_draw.h"

namespace htmlengine {
namespace {

// Any device-independent pixels converted by GDI to 32 bits, opaque.
std::unique_ptr<TPictureBitmap> PixelsOfDib(const BITMAPINFO* info, const void* data, int width, int height) {
  auto out = std::make_unique<TPictureBitmap>(width, height);
  BITMAPINFO target{};
  // The negative height makes the section top-down, so its pixels can be copied in plain order.
  target.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  GdiObject<HBITMAP> section(CreateDIBSection(nullptr, &target, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!section) return nullptr;
  // SetDIBits returns the number of rows it set; 0 means failure and gives a null result below.
  int rows = SetDIBits(ScreenDC(), section, 0, static_cast<UINT>(height), data, info, DIB_RGB_COLORS);
  // GDI may batch its work, so it has to be finished before the section's memory is read directly.
  GdiFlush();
  const auto* src = static_cast<const uint32_t*>(bits);
  // GDI does not supply a usable alpha, so it is forced to opaque: 0x00336699 becomes 0xFF336699.
  for (std::size_t i = 0; i < out->Pixels().size(); ++i) out->Pixels()[i] = src[i] | 0xFF000000u;
  out->Changed();
  return rows > 0 ? std::move(out) : nullptr;
}

class Win32Codecs : public IPictureCodecs {
 public:
  bool HasGdiPlus() override { return TGdiPlus::Instance().Available(); }
  std::unique_ptr<TPicture> LoadGdiPlusPicture(std::span<const uint8_t> data) override {
    return TGpPicture::Load(data);
  }
  std::unique_ptr<TPictureBitmap> BitmapOf(const TPicture& picture) override {
    // The type test is what makes the cast below valid; a picture of another type gives null.
    if (picture.Type() != TPictureType::GpImage) return nullptr;
    return static_cast<const TGpPicture&>(picture).Pixels();
  }
  void AcquireLibrary() override { TGdiPlus::Instance().Acquire(); }
  void ReleaseLibrary() override { TGdiPlus::Instance().Release(); }

  // GDI converts the checked file: its info block copied (colour count and
  // RLE size set to what is there), rows short of the need padded with 0.
  std::unique_ptr<TPictureBitmap> DecodeBmp(std::span<const uint8_t> data, const TBmpInfo& info) override {
    try {
      // A copy, because the fields below are changed and the caller's data is read-only.
      std::vector<uint8_t> header(data.begin() + static_cast<std::ptrdiff_t>(info.InfoOffset),
                                  data.begin() + static_cast<std::ptrdiff_t>(info.InfoOffset + info.InfoBytes));
      // Headers shorter than 40 bytes lack these fields, and writing them would overwrite what
      // follows the header.
      if (info.HeaderSize >= 40) {
        auto* h = reinterpret_cast<BITMAPINFOHEADER*>(header.data());
        h->biClrUsed = info.ColorCount;
        if (info.Compression == BI_RLE4 || info.Compression == BI_RLE8)
          h->biSizeImage = static_cast<DWORD>(info.PixelBytes);
      }
      std::vector<uint8_t> pixels(data.begin() + static_cast<std::ptrdiff_t>(info.PixelOffset), data.end());
      // SetDIBits goes by the sizes in the header and knows nothing of the vector's length. With
      // 4000 bytes needed and 3000 present, 1000 zeros are added; without them it would read past
      // the end.
      if (pixels.size() < info.NeededBytes) pixels.resize(info.NeededBytes, 0);
      return PixelsOfDib(reinterpret_cast<const BITMAPINFO*>(header.data()), pixels.data(), info.Width, info.Height);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
};

class Win32Colors : public ISystemColors {
 public:
  uint32_t SysColor(int index) override { return GetSysColor(index) & 0xFFFFFF; }
  // The stock default palette holds the 20 static colours in order.
  void StaticPaletteEntries(uint32_t (&e)[20]) override {
    PALETTEENTRY entries[20]{};
    UINT n = GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, entries);
    // Entries the system did not deliver are set to 0, so the caller's array is filled in full.
    for (UINT i = 0; i < 20; ++i) e[i] = i < n ? RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue) : 0;
  }
};

class Win32Regions : public IRegionMaker {
 public:
  std::unique_ptr<TAreaRegion> Rectangle(const TRect& r) override {
    return Wrap(CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom));
  }
  std::unique_ptr<TAreaRegion> Ellipse(const TRect& r) override {
    return Wrap(CreateEllipticRgn(r.Left, r.Top, r.Right, r.Bottom));
  }
  std::unique_ptr<TAreaRegion> Polygon(const std::vector<TPoint>& points) override {
    std::vector<POINT> p;
    for (const TPoint& t : points) p.push_back({t.X, t.Y});
    // With WINDING, parts where an outline overlaps itself in the same direction count as inside,
    // where the alternate mode would leave holes.
    return Wrap(CreatePolygonRgn(p.data(), static_cast<int>(p.size()), WINDING));
  }

 private:
  // The region passes to TWinRegion, which deletes it; a failed creation gives null.
  static std::unique_ptr<TAreaRegion> Wrap(HRGN r) { return r ? std::make_unique<TWinRegion>(r) : nullptr; }
};

// Converted once from the resource bitmaps; the mask is white where
// transparent.
class Win32Stock : public IStockPictures {
 public:
  const TPicture* WaitPicture() override { return Load().wait.get(); }
  const TPicture* ErrorPicture() override { return Load().error.get(); }
  const TPictureMask* ErrorMask() override { return Load().mask.get(); }

 private:
  struct Pictures {
    std::unique_ptr<TPictureBitmap> wait, error;
    std::unique_ptr<TPictureMask> mask;
  };
  Pictures& Load() {
    if (!loaded_) {
      // Set before the work, so the conversion is tried only once, even if it fails.
      loaded_ = true;
      const TEngineStock& s = EngineStock();
      p_.wait = PixelsOfBitmap(s.WaitBitmap);
      p_.error = PixelsOfBitmap(s.ErrorBitmap);
      // Without a mask bitmap the mask stays null, so ErrorMask may return null, whereas the two
      // pictures get a grey 16 by 16 square instead.
      if (auto m = PixelsOfBitmap(s.ErrorBitmapMask)) {
        p_.mask = std::make_unique<TPictureMask>(m->Width(), m->Height());
        for (int y = 0; y < m->Height(); ++y)
          for (int x = 0; x < m->Width(); ++x) p_.mask->Set(x, y, (m->Pixel(x, y) & 0xFFFFFF) == 0xFFFFFF);
      }
      // A module without the resources still has pictures to show.
      if (!p_.wait) p_.wait = std::make_unique<TPictureBitmap>(16, 16, 0xFFC0C0C0u);
      if (!p_.error) p_.error = std::make_unique<TPictureBitmap>(16, 16, 0xFFC0C0C0u);
    }
    return p_;
  }
  bool loaded_ = false;
  Pictures p_;
};

}  // namespace

// Null for a null handle, or when memory or the conversion fails.
std::unique_ptr<TPictureBitmap> PixelsOfBitmap(HBITMAP bitmap) {
  if (!bitmap) return nullptr;
  try {
    auto copy = std::make_unique<TDib>(ScreenDC(), bitmap);  // the pixels in the bitmap's own format
    const BITMAPINFOHEADER& h = copy->Info()->bmiHeader;
    return PixelsOfDib(copy->Info(), copy->Bits(), h.biWidth, h.biHeight);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void InstallWin32Pictures() {
  // Static, because the platform is given bare pointers that must stay valid after this function
  // returns.
  static Win32Codecs codecs;
  static Win32Colors colors;
  static Win32Regions regions;
  static Win32Stock stock;
  SetGraphicsPlatform(&codecs, &colors, &regions, &stock);
}

}  // namespace htmlengine
