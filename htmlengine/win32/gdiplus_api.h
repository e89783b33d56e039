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

namespace htmlengine {

namespace gdiplus {
using GpStatus = int;
struct GpImage;
struct GpGraphics;
constexpr GpStatus Ok = 0;
}  // namespace gdiplus

class TGdiPlus {
 public:
  static TGdiPlus& Instance();
  // Loads and starts the library the first time; false when it has none.
  bool Available();
  void Acquire();
  void Release();
  int UseCount() const { return uses_; }

  // The flat calls (valid while Available).
  gdiplus::GpStatus(WINAPI* LoadImageFromStream)(IStream*, gdiplus::GpImage**) = nullptr;
  gdiplus::GpStatus(WINAPI* DisposeImage)(gdiplus::GpImage*) = nullptr;
  gdiplus::GpStatus(WINAPI* GetImageWidth)(gdiplus::GpImage*, UINT*) = nullptr;
  gdiplus::GpStatus(WINAPI* GetImageHeight)(gdiplus::GpImage*, UINT*) = nullptr;
  gdiplus::GpStatus(WINAPI* CreateFromHDC)(HDC, gdiplus::GpGraphics**) = nullptr;
  gdiplus::GpStatus(WINAPI* DeleteGraphics)(gdiplus::GpGraphics*) = nullptr;
  gdiplus::GpStatus(WINAPI* DrawImageI)(gdiplus::GpGraphics*, gdiplus::GpImage*, INT, INT) = nullptr;
  gdiplus::GpStatus(WINAPI* DrawImageRectI)(gdiplus::GpGraphics*, gdiplus::GpImage*, INT, INT, INT, INT) = nullptr;
  gdiplus::GpStatus(WINAPI* DrawImagePointRectI)(gdiplus::GpGraphics*, gdiplus::GpImage*, INT, INT, INT, INT, INT, INT,
                                                 int) = nullptr;
  gdiplus::GpStatus(WINAPI* ScaleWorldTransform)(gdiplus::GpGraphics*, float, float, int) = nullptr;
  gdiplus::GpStatus(WINAPI* BitmapLockBits)(gdiplus::GpImage*, const void*, UINT, INT, void*) = nullptr;
  gdiplus::GpStatus(WINAPI* BitmapUnlockBits)(gdiplus::GpImage*, void*) = nullptr;

 private:
  TGdiPlus() = default;
  bool Start();
  void Stop();
  enum class State { Unknown, Missing, Loaded } state_ = State::Unknown;
  HMODULE module_ = nullptr;
  ULONG_PTR token_ = 0;
  bool started_ = false;
  int uses_ = 0;
  gdiplus::GpStatus(WINAPI* startup_)(ULONG_PTR*, const void*, void*) = nullptr;
  void(WINAPI* shutdown_)(ULONG_PTR) = nullptr;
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
