// A 32-bit DIB section to paint controls into and sample.
#pragma once

#include <windows.h>

#include <cstdint>

class KitDib {
 public:
  KitDib(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(nullptr);
    // The pixel memory belongs to the bitmap: bits_ is valid until DeleteObject and is not freed
    // by itself.
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~KitDib() {
    // The old bitmap goes back first, because GDI does not delete one that is still selected into
    // a DC.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  void fill(COLORREF colour) {
    GdiFlush();
    for (int i = 0; i < width_ * height_; ++i) bits_[i] = rgb(colour);
  }
  // As a COLORREF, to compare with GetSysColor.
  COLORREF at(int x, int y) const {
    // GDI may batch drawing calls; without the flush the memory could lag behind them.
    GdiFlush();
    const uint32_t pixel = bits_[y * width_ + x] & 0xFFFFFF;
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }

 private:
  // A pixel holds red in the high byte, a COLORREF in the low one: RGB(200, 10, 30) is 0x1E0AC8
  // but is stored as 0xC80A1E.
  static uint32_t rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  uint32_t* bits_ = nullptr;
};
