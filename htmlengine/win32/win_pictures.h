// Win32 implementations of the graphics platform: GDI+ pictures and BMP
// conversion by GDI, system colours and the default palette, regions, and
// the stock pictures from the module's resources.
#pragma once

#include <windows.h>

#include "htmlengine/picture_platform.h"

namespace htmlengine {

// Installs them as the engine's graphics platform.
void InstallWin32Pictures();

// A region of the platform as an area region (owned).
class TWinRegion : public TAreaRegion {
 public:
  explicit TWinRegion(HRGN region) : region_(region) {}
  ~TWinRegion() override { DeleteObject(region_); }
  bool Contains(int32_t x, int32_t y) const override { return PtInRegion(region_, x, y) != FALSE; }
  HRGN Handle() const { return region_; }

 private:
  HRGN region_;
};

// The pixels of a device bitmap, at 32 bits (alpha set opaque).
std::unique_ptr<TPictureBitmap> PixelsOfBitmap(HBITMAP bitmap);

}  // namespace htmlengine
