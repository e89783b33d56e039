// A 32-bit DIB section with a memory device context, for painting tests
// that read pixels back.
#pragma once

#include <windows.h>

#include <cstdint>

namespace htmlengine::testing {

// Paints through GDI into memory that a test can read directly. The bitmap stays selected into dc_
// for the object's whole life, so drawing goes through DC() while At() and Count() look at bits_.
// Copying is deleted because the destructor frees the handles.
class TDibSurface {
 public:
  TDibSurface(int width, int height, COLORREF fill = RGB(255, 255, 255)) : width_(width), height_(height) {
    BITMAPINFO bi{};
    // The negative height stores the rows top-down, so row y starts at y * width_ in bits_.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<uint32_t*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
    Fill(fill);
  }
  ~TDibSurface() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  TDibSurface(const TDibSurface&) = delete;
  TDibSurface& operator=(const TDibSurface&) = delete;

  HDC DC() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Fill(COLORREF c) {
    RECT r{0, 0, width_, height_};
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc_, &r, b);
    DeleteObject(b);
    GdiFlush();
  }
  // The colour at (x, y) as 0x00BBGGRR.
  COLORREF At(int x, int y) const {
    // GDI may batch its calls; the flush completes them before the memory is read.
    GdiFlush();
    uint32_t p = bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    // Red and blue trade places: the pixel 0x00FF0000 comes back as 0x000000FF.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Pixels of colour c in the rectangle.
  int Count(COLORREF c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const {
    if (x1 < 0) x1 = width_;
    if (y1 < 0) y1 = height_;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += At(x, y) == c;
    return n;
  }

 private:
  int width_, height_;
  HBITMAP bitmap_;
  uint32_t* bits_;
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace htmlengine::testing
