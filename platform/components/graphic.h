// Pictures a canvas can draw: a 32-bit DIB-section bitmap with its own
// canvas, an icon, and an enhanced metafile with a canvas that records it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/components/graphics.h"

namespace comp {

class TGraphic {
 public:
  virtual ~TGraphic() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const { return Width() == 0 || Height() == 0; }
  virtual void Draw(TCanvas& canvas, const RECT& dest) = 0;
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool t) { transparent_ = t; }

 protected:
  bool transparent_ = false;
};

// Top-down 32 bits per pixel; pixel (x, y) is ScanLine(y)[x] as 0x00RRGGBB.
class TBitmap : public TGraphic {
 public:
  TBitmap() = default;
  TBitmap(int width, int height) { SetSize(width, height); }
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetSize(int width, int height);  // contents become black
  HBITMAP Handle() const { return bitmap_; }
  uint32_t* ScanLine(int y);
  TCanvas& Canvas();

  // The colour drawn as see-through when Transparent is set; clDefault means
  // the bottom-left pixel.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor c) { transparent_color_ = c; }

  // Copies any bitmap handle in (the handle stays the caller's).
  void Assign(HBITMAP source);
  void Assign(TBitmap& source);
  // Resource of type RT_BITMAP of the module; false when it is missing.
  bool LoadFromResourceName(HINSTANCE module, const std::wstring& name);
  // .bmp files of any bit depth the system reads; false when it cannot.
  bool LoadFromFile(const std::filesystem::path& path);
  // Writes a 32-bit .bmp file; false on a write error.
  bool SaveToFile(const std::filesystem::path& path) const;

  void Draw(TCanvas& canvas, const RECT& dest) override;

 private:
  class BitmapCanvas;
  void Free();

  HBITMAP bitmap_ = nullptr;
  uint32_t* bits_ = nullptr;
  int width_ = 0, height_ = 0;
  TColor transparent_color_ = clDefault;
  std::unique_ptr<TCanvas> canvas_;
};

class TIcon : public TGraphic {
 public:
  TIcon() = default;
  ~TIcon() override;
  TIcon(const TIcon&) = delete;
  TIcon& operator=(const TIcon&) = delete;
  HICON Handle() const { return icon_; }
  void SetHandle(HICON icon);  // takes ownership
  HICON ReleaseHandle();       // gives ownership back
  bool LoadFromResourceName(HINSTANCE module, const std::wstring& name, int size = 0);
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Draw(TCanvas& canvas, const RECT& dest) override;

 private:
  HICON icon_ = nullptr;
  int width_ = 0, height_ = 0;
};

class TMetafile : public TGraphic {
 public:
  TMetafile() = default;
  ~TMetafile() override;
  TMetafile(const TMetafile&) = delete;
  TMetafile& operator=(const TMetafile&) = delete;
  HENHMETAFILE Handle() const { return emf_; }
  void SetHandle(HENHMETAFILE emf);  // takes ownership
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetSize(int width, int height) { width_ = width, height_ = height; }
  void Draw(TCanvas& canvas, const RECT& dest) override;
  bool SaveToFile(const std::filesystem::path& path) const;

 private:
  HENHMETAFILE emf_ = nullptr;
  int width_ = 0, height_ = 0;  // pixels of the reference device
};

// Records into a metafile while it lives; the recording is handed to the
// metafile when the canvas is destroyed (or Finish is called).
class TMetafileCanvas : public TCanvas {
 public:
  // reference: the device the pages are meant for (a printer), or the
  // screen when null. width, height: the frame in the reference's pixels.
  TMetafileCanvas(TMetafile& metafile, HDC reference, int width, int height);
  ~TMetafileCanvas() override;
  void Finish();

 private:
  TMetafile& metafile_;
  HDC dc_ = nullptr;
  int width_, height_;
};

}  // namespace comp
