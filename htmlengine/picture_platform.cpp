#include "htmlengine/picture_platform.h"

#include <cmath>

namespace htmlengine {
namespace {

// With these codecs the loaders take PNG data through DecodePng, while BMP data gives no picture.
class NoCodecs : public IPictureCodecs {
 public:
  bool HasGdiPlus() override { return false; }
  std::unique_ptr<TPicture> LoadGdiPlusPicture(std::span<const uint8_t>) override { return nullptr; }
  std::unique_ptr<TPictureBitmap> DecodeBmp(std::span<const uint8_t>, const TBmpInfo&) override { return nullptr; }
  std::unique_ptr<TPictureBitmap> BitmapOf(const TPicture&) override { return nullptr; }
  void AcquireLibrary() override {}
  void ReleaseLibrary() override {}
};

// The colours of a classic desktop, for builds without a system.
class ClassicColors : public ISystemColors {
 public:
  uint32_t SysColor(int index) override {
    static const uint32_t colors[] = {0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
                                      0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
                                      0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
                                      0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFF0000, 0xC8D0D4};
    // An index outside the table gives 0, which is black.
    return index >= 0 && index < static_cast<int>(std::size(colors)) ? colors[index] : 0;
  }
  void StaticPaletteEntries(uint32_t (&e)[20]) override {
    static const uint32_t entries[20] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
                                         0xC0C0C0, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF,
                                         0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int i = 0; i < 20; ++i) e[i] = entries[i];
  }
};

// Pixel centres decide, as for a raster of the shape.
class RectRegion : public TAreaRegion {
 public:
  explicit RectRegion(const TRect& r) : r_(r) {}
  bool Contains(int32_t x, int32_t y) const override {
    // Left and top belong to the region, right and bottom do not: from 10 to 20, x = 19 is inside
    // and 20 is outside.
    return r_.Left <= x && x < r_.Right && r_.Top <= y && y < r_.Bottom;
  }

 private:
  TRect r_;
};

class EllipseRegion : public TAreaRegion {
 public:
  explicit EllipseRegion(const TRect& r) : r_(r) {}
  bool Contains(int32_t x, int32_t y) const override {
    double rx = (double(r_.Right) - r_.Left) / 2, ry = (double(r_.Bottom) - r_.Top) / 2;
    // An empty or inverted rectangle contains nothing, and the divisions below never meet a zero
    // radius.
    if (rx <= 0 || ry <= 0) return false;
    // Distances are scaled by the radii, so the edge lies at 1. For a rectangle from (0, 0) to
    // (10, 10), pixel (0, 0) gives -0.9 twice, 1.62 in all, and is outside; pixel (5, 0) gives 0.1
    // and -0.9, 0.82 in all, and is inside.
    double dx = (x + 0.5 - (double(r_.Left) + rx)) / rx, dy = (y + 0.5 - (double(r_.Top) + ry)) / ry;
    return dx * dx + dy * dy <= 1.0;
  }

 private:
  TRect r_;
};

class PolygonRegion : public TAreaRegion {
 public:
  explicit PolygonRegion(std::vector<TPoint> p) : p_(std::move(p)) {}
  bool Contains(int32_t x, int32_t y) const override {
    double px = x + 0.5, py = y + 0.5;
    // Counts the edges passing on one side of the point, plus one for one direction and minus one
    // for the other. In the square (0, 0), (10, 0), (10, 10), (0, 10), pixel (5, 5) meets only the
    // edge at x = 10, with cross = 45, so winding is 1.
    int winding = 0;
    for (std::size_t i = 0; i < p_.size(); ++i) {
      const TPoint& a = p_[i];
      // The modulo joins the last point to the first, so the list need not repeat its start. An
      // empty list never enters the loop and contains nothing.
      const TPoint& b = p_[(i + 1) % p_.size()];
      double cross = (double(b.X) - a.X) * (py - a.Y) - (px - a.X) * (double(b.Y) - a.Y);
      if (a.Y <= py) {
        if (b.Y > py && cross > 0) ++winding;
      } else if (b.Y <= py && cross < 0) {
        --winding;
      }
    }
    // Overlaps wound twice the same way stay inside; opposite windings cancel out.
    return winding != 0;
  }

 private:
  std::vector<TPoint> p_;
};

class GeometricRegions : public IRegionMaker {
 public:
  std::unique_ptr<TAreaRegion> Rectangle(const TRect& r) override { return std::make_unique<RectRegion>(r); }
  std::unique_ptr<TAreaRegion> Ellipse(const TRect& r) override { return std::make_unique<EllipseRegion>(r); }
  std::unique_ptr<TAreaRegion> Polygon(const std::vector<TPoint>& p) override {
    return std::make_unique<PolygonRegion>(p);
  }
};

class PlainStock : public IStockPictures {
 public:
  // The mask has the same size as the error picture it goes with.
  PlainStock() : wait_(16, 16, 0xFFC0C0C0u), error_(16, 16, 0xFFFF0000u), mask_(16, 16) {
    for (int i = 0; i < 16; ++i) mask_.Set(i, 0, true);  // a transparent top row
  }
  const TPicture* WaitPicture() override { return &wait_; }
  const TPicture* ErrorPicture() override { return &error_; }
  const TPictureMask* ErrorMask() override { return &mask_; }

 private:
  TPictureBitmap wait_, error_;
  TPictureMask mask_;
};

TGraphicsPlatform& Platform() {
  static TGraphicsPlatform p{&PortableCodecs(), &PortableSystemColors(), &PortableRegions(), &PortableStockPictures()};
  return p;
}

}  // namespace

IPictureCodecs& PortableCodecs() {
  static NoCodecs c;
  return c;
}
ISystemColors& PortableSystemColors() {
  static ClassicColors c;
  return c;
}
IRegionMaker& PortableRegions() {
  static GeometricRegions r;
  return r;
}
IStockPictures& PortableStockPictures() {
  static PlainStock s;
  return s;
}

TGraphicsPlatform& GraphicsPlatform() { return Platform(); }

// Only pointers are stored and nothing here deletes them, so the installed objects must outlive
// their use. Picture caches acquire and release the library through whichever codecs are current,
// so a change belongs before the first cache is made.
void SetGraphicsPlatform(IPictureCodecs* codecs, ISystemColors* colors, IRegionMaker* regions, IStockPictures* stock) {
  TGraphicsPlatform& p = Platform();
  if (codecs) p.codecs = codecs;
  if (colors) p.colors = colors;
  if (regions) p.regions = regions;
  if (stock) p.stock = stock;
}

}  // namespace htmlengine
