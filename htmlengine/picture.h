// Pictures as the engine holds them: a decoded bitmap with straight alpha,
// a one-bit mask, and the base every picture kind shares (bitmaps, GIF
// animations, and the platform's own pictures in the Windows build).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace htmlengine {

// Kind of picture data, from its first bytes.
enum TPictureKind : int { pkUnknown = 0, pkBitmap = 1, pkGif87 = 2, pkGif89 = 3, pkPng = 4, pkJpeg = 5 };

// Transparency kind travelling with a picture.
enum TTransparency : uint8_t {
  NotTransp = 0,
  LLCorner = 1,  // the lower-left pixel's colour is transparent
  TGif = 2,      // the GIF's own mask
  TPng = 3,      // a known colour from a PNG palette
};

enum class TPictureType { Bitmap, Gif, GpImage };

class TPicture {
 public:
  virtual ~TPicture() = default;
  virtual TPictureType Type() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // The platform's device copy of the picture (a DIB section, say), made
  // on first drawing and freed with the picture.
  mutable std::shared_ptr<void> DeviceCopy;
};

// Pixel (x, y) of a TPictureBitmap: 0xAARRGGBB, the byte order of a 32-bit
// device-independent bitmap. Engine colours are 0x00BBGGRR.
constexpr uint32_t PixelOf(uint32_t color) {
  return 0xFF000000u | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
constexpr uint32_t ColorOfPixel(uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
}

// Top-down 32-bit pixels with straight (not premultiplied) alpha.
class TPictureBitmap : public TPicture {
 public:
  TPictureBitmap() = default;
  // Throws std::bad_alloc when the pixels cannot be had.
  TPictureBitmap(int width, int height, uint32_t fill = 0xFF000000u);
  TPictureType Type() const override { return TPictureType::Bitmap; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
  const uint32_t* Row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }
  uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
  void SetPixel(int x, int y, uint32_t p) { Row(y)[x] = p; }
  std::vector<uint32_t>& Pixels() { return pixels_; }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  // Some pixel is not fully opaque (found once per Version).
  bool HasAlpha() const;
  // Marks the pixels changed, so device copies are made again.
  void Changed() { ++Version; }
  uint32_t Version = 1;

 private:
  mutable uint32_t alphaVersion_ = 0;
  mutable bool alpha_ = false;
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

// One bit per pixel, set where the picture is transparent (white in the
// platform's masks). Rows are top-down, padded to 32 bits, most
// significant bit first: the layout of a one-bit device-independent bitmap.
class TPictureMask {
 public:
  TPictureMask(int width, int height);  // all opaque; throws std::bad_alloc
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }
  bool Transparent(int x, int y) const {
    return (bits_[Index(y) + static_cast<std::size_t>(x >> 3)] >> (7 - (x & 7))) & 1;
  }
  void Set(int x, int y, bool transparent);
  void Fill(bool transparent) { bits_.assign(bits_.size(), transparent ? 0xFF : 0); }
  const uint8_t* Bits() const { return bits_.data(); }

 private:
  std::size_t Index(int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_); }
  int width_, height_, stride_;
  std::vector<uint8_t> bits_;
};

// A picture with the mask that came with it (either may be null).
struct TLoadedPicture {
  std::unique_ptr<TPicture> Picture;
  std::unique_ptr<TPictureMask> Mask;
};

}  // namespace htmlengine
