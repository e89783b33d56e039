// What pictures, image maps and frame colours need of the platform, apart
// from drawing (engine_canvas.h): the platform's own picture loader (GDI+)
// and BMP conversion, system colours and palette entries, hit-test
// regions and the stock pictures. The Windows build installs Win32
// implementations (win32/win_pictures.h); the native build runs on the
// portable defaults or on fakes the tests install.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "htmlengine/bitmap_decode.h"
#include "htmlengine/geometry.h"
#include "htmlengine/picture.h"

namespace htmlengine {

class IPictureCodecs {
 public:
  virtual ~IPictureCodecs() = default;
  virtual bool HasGdiPlus() = 0;
  // PNG data as a GDI+ picture; null when that fails.
  virtual std::unique_ptr<TPicture> LoadGdiPlusPicture(std::span<const uint8_t> data) = 0;
  // The pixels of a BMP whose headers were checked; null when it cannot.
  virtual std::unique_ptr<TPictureBitmap> DecodeBmp(std::span<const uint8_t> data, const TBmpInfo& info) = 0;
  // The pixels of a GDI+ picture; null when that fails.
  virtual std::unique_ptr<TPictureBitmap> BitmapOf(const TPicture& picture) = 0;
  // Picture caches hold the library from their creation to their end.
  virtual void AcquireLibrary() = 0;
  virtual void ReleaseLibrary() = 0;
};

class ISystemColors {
 public:
  virtual ~ISystemColors() = default;
  virtual uint32_t SysColor(int index) = 0;  // 0x00BBGGRR
  // The platform's 20 static palette colours: entries 0 to 9, then 246 to 255.
  virtual void StaticPaletteEntries(uint32_t (&entries)[20]) = 0;
};

// One hit-test region of an image map.
class TAreaRegion {
 public:
  virtual ~TAreaRegion() = default;
  virtual bool Contains(int32_t x, int32_t y) const = 0;
};

class IRegionMaker {
 public:
  virtual ~IRegionMaker() = default;
  // Right and bottom edges excluded; null when the platform cannot make it.
  virtual std::unique_ptr<TAreaRegion> Rectangle(const TRect& r) = 0;
  virtual std::unique_ptr<TAreaRegion> Ellipse(const TRect& bounds) = 0;
  // Filled by the winding rule.
  virtual std::unique_ptr<TAreaRegion> Polygon(const std::vector<TPoint>& points) = 0;
};

class IStockPictures {
 public:
  virtual ~IStockPictures() = default;
  virtual const TPicture* WaitPicture() = 0;   // while a picture is awaited
  virtual const TPicture* ErrorPicture() = 0;  // for a picture not available
  virtual const TPictureMask* ErrorMask() = 0;
};

struct TGraphicsPlatform {
  IPictureCodecs* codecs;
  ISystemColors* colors;
  IRegionMaker* regions;
  IStockPictures* stock;
};

TGraphicsPlatform& GraphicsPlatform();
// Installs implementations; null keeps the current one.
void SetGraphicsPlatform(IPictureCodecs* codecs, ISystemColors* colors, IRegionMaker* regions, IStockPictures* stock);

// The portable defaults: no GDI+ and no BMP conversion, the classic
// system colours, geometric regions and plain-coloured stock pictures.
IPictureCodecs& PortableCodecs();
ISystemColors& PortableSystemColors();
IRegionMaker& PortableRegions();
IStockPictures& PortableStockPictures();

}  // namespace htmlengine
