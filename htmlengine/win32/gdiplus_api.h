// GDI+ bound at run time: the flat calls the engine uses, a use count
// that keeps the library started while caches or pictures need it, and
// GDI+ pictures loaded from memory (no file stays open or locked).
#pragma once

#include <windows.h>
#include <objidl.h>

#include <cstdint>
#include <memory>
#include <span>

#include "htmlengine/picture.h"
#include "interfaces/gdiplus_flat.h"

namespace htmlengine {

class TGdiPlus {
 public:
  static TGdiPlus& Instance();
  // Loads and starts the library the first time; false when it has none.
  bool Available();
  void Acquire();
  void Release();
  int UseCount() const { return uses_; }

  // The flat calls (valid while Available).
  gdiplus::TGdipLoadImageFromStream LoadImageFromStream = nullptr;
  gdiplus::TGdipDisposeImage DisposeImage = nullptr;
  gdiplus::TGdipGetImageWidth GetImageWidth = nullptr;
  gdiplus::TGdipGetImageHeight GetImageHeight = nullptr;
  gdiplus::TGdipCreateFromHDC CreateFromHDC = nullptr;
  gdiplus::TGdipDeleteGraphics DeleteGraphics = nullptr;
  gdiplus::TGdipDrawImageI DrawImageI = nullptr;
  gdiplus::TGdipDrawImageRectI DrawImageRectI = nullptr;
  gdiplus::TGdipDrawImagePointRectI DrawImagePointRectI = nullptr;
  gdiplus::TGdipScaleWorldTransform ScaleWorldTransform = nullptr;
  gdiplus::TGdipBitmapLockBits BitmapLockBits = nullptr;
  gdiplus::TGdipBitmapUnlockBits BitmapUnlockBits = nullptr;

 private:
  TGdiPlus() = default;
  bool Start();
  void Stop();
  enum class State { Unknown, Missing, Loaded } state_ = State::Unknown;
  HMODULE module_ = nullptr;
  ULONG_PTR token_ = 0;
  bool started_ = false;
  int uses_ = 0;
  gdiplus::TGdiplusStartup startup_ = nullptr;
  gdiplus::TGdiplusShutdown shutdown_ = nullptr;
};

// A picture held by GDI+, with the stream it reads from.
class TGpPicture : public TPicture {
 public:
  ~TGpPicture() override;
  // PNG or other data GDI+ reads; null when it cannot.
  static std::unique_ptr<TGpPicture> Load(std::span<const uint8_t> data);
  TPictureType Type() const override { return TPictureType::GpImage; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  gdiplus::GpImage* Image() const { return image_; }
  // The pixels with straight alpha; null when GDI+ cannot give them.
  std::unique_ptr<TPictureBitmap> Pixels() const;

 private:
  TGpPicture() = default;
  gdiplus::GpImage* image_ = nullptr;
  IStream* stream_ = nullptr;
  int width_ = 0, height_ = 0;
};

namespace HTMLUn2 {
// GDI+ drawing; each makes a drawing surface on the device context for
// the call. A GDI+ failure draws nothing.
void DrawGpImage(HDC dc, const TGpPicture& picture, int x, int y);
void StretchDrawGpImage(HDC dc, const TGpPicture& picture, const RECT& r);
void DrawGpImageScaled(HDC dc, const TGpPicture& picture, double scaleX, double scaleY, const RECT& r);
void DrawGpImageScaledNatural(HDC dc, const TGpPicture& picture, double scaleX, double scaleY, int x, int y);
// The part (srcX, srcY, width, height) of the picture at (x, y).
void DrawGpBitmapPart(HDC dc, const TGpPicture& picture, int x, int y, int srcX, int srcY, int width, int height);
// The picture over a bitmap of its own size filled with the background
// colour, stretched onto the rectangle (for printers).
void DrawGdiPlusImage(HDC dc, const TGpPicture& picture, const RECT& r, COLORREF background);
}  // namespace HTMLUn2

}  // namespace htmlengine
