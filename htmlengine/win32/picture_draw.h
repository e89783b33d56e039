// Putting pictures on a device: device copies of decoded bitmaps and
// masks, stretched and transparent drawing, the clip-region route for
// printers, regions from bitmaps, the device-independent copy of a
// bitmap and the engine palette on 8-bit screens.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "htmlengine/picture.h"

namespace htmlengine {

// A device-independent copy of a bitmap. Sizes come from DibLayoutFor, so a
// width, height or pixel block it refuses throws std::bad_alloc before
// anything is allocated, as does a failure to fetch the pixels.
class TDib {
 public:
  TDib(HDC dc, HBITMAP bitmap, HPALETTE palette = nullptr);
  TDib(int width, int height, int bitsPerPixel);  // blank, for the sizing alone
  ~TDib();
  TDib(const TDib&) = delete;
  TDib& operator=(const TDib&) = delete;
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info_.data()); }
  void* Bits() const { return bits_; }
  std::size_t ImageSize() const { return imageSize_; }
  // A device bitmap of the copy on the screen, in the engine palette.
  HBITMAP CreateDIBitmap() const;

 private:
  void Allocate(int width, int height, int planes, int bitsPerPixel);
  void Free();
  std::vector<uint8_t> info_;
  void* bits_ = nullptr;
  std::size_t imageSize_ = 0;
  HGLOBAL global_ = nullptr;
};

namespace HTMLUn2 {

// A 32-bit DIB section of the pixels (top-down), kept on the picture until
// its pixels change; the handle stays the picture's.
HBITMAP DeviceBitmap(const TPictureBitmap& bitmap);
// A new one-bit bitmap of the mask: white where transparent. The caller's.
HBITMAP MaskBitmap(const TPictureMask& mask);

// The engine palette (8-bit screens only; null otherwise), made once.
HPALETTE EnginePaletteHandle();
// None above 8 colour bits; else a copy with the entries of the given one.
HPALETTE CopyPalette(HPALETTE source);

// Mask ANDed on (white-on-black stretching), then the picture with its
// transparent pixels black ORed on (colour-on-colour). Nothing on a
// monochrome device.
void StretchDrawTransparent(HDC dc, const TPictureBitmap& bitmap, const TPictureMask& mask, int x, int y, int width,
                            int height);
// Clipped to the mask's opaque pixels, for printers that cannot combine
// masks; stripHeight rows from stripTop (a strip of frames).
void DrawMaskedImage(HDC dc, int x, int y, int width, int height, const TPictureBitmap& bitmap,
                     const TPictureMask& mask, int stripTop, int stripHeight);
// Through a device-independent copy in the engine palette.
void StretchDrawDib(HDC dc, int x, int y, int width, int height, const TPictureBitmap& bitmap);
// With its alpha channel over what is there.
void AlphaDraw(HDC dc, const TPictureBitmap& bitmap, const TPictureMask* mask, int x, int y, int width, int height);

// The region of the pixels whose colour is not the transparent one, each
// row's runs as rectangles under the transform; null when every pixel is
// transparent.
HRGN BitmapToRegion(const TPictureBitmap& bitmap, const XFORM* transform, COLORREF transparent);

// The picture drawn into a new bitmap of its size, except that a side of
// one pixel becomes min(100, given) (strips widened before tiling).
std::unique_ptr<TPictureBitmap> ImageToBitmap(const TPicture& picture, int width, int height);

}  // namespace HTMLUn2
}  // namespace htmlengine
