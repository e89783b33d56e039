/*
 * Holds the pictures and the canvases that write into them. The bitmap keeps its pixels in a DIB
 * section, reachable both through a memory DC and directly through ScanLine, with GdiFlush called
 * before direct reads so that queued drawing is included. Bitmaps from handles, resources and
 * files are all copied into that 32-bit form. The icon and the metafile each own a system handle,
 * which SetHandle replaces and frees. A metafile canvas records into its own DC until Finish
 * passes the result to its metafile.
 */
#include "platform/components/graphic.h"

#include <cstring>
#include <vector>

#include "platform/components/streams.h"
#include "base/win_handles.h"

namespace comp {

// ---- bitmap

class TBitmap::BitmapCanvas : public TCanvas {
 public:
  explicit BitmapCanvas(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)) {
    old_ = SelectObject(dc_, bitmap);
    SetHandle(dc_);
  }
  ~BitmapCanvas() override {
    // The canvas lets go of the DC first, then the old bitmap is selected back, so that ours is
    // free to be deleted.
    SetHandle(nullptr);
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

TBitmap::~TBitmap() { Free(); }

void TBitmap::Free() {
  // The canvas must go first: DeleteObject fails on a bitmap that is still selected into a DC.
  canvas_.reset();
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
}

void TBitmap::SetSize(int width, int height) {
  // Even an unchanged size starts afresh, so earlier ScanLine pointers and Canvas references
  // become invalid. A size of zero or less leaves the bitmap empty.
  Free();
  if (width <= 0 || height <= 0) return;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  // A negative height makes the rows run top-down, which ScanLine relies on.
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap_) throw std::runtime_error("Out of Resources");
  bits_ = static_cast<uint32_t*>(bits);
  width_ = width, height_ = height;
}

uint32_t* TBitmap::ScanLine(int y) {
  if (!bits_ || y < 0 || y >= height_) return nullptr;
  GdiFlush();  // drawing through the canvas may still be queued
  // At 32 bits per pixel rows need no padding, so the stride equals the width: with width 10, row
  // 3 starts at pixel 30.
  return bits_ + static_cast<size_t>(y) * width_;
}

TCanvas& TBitmap::Canvas() {
  if (!canvas_) {
    // An empty bitmap grows to 1 by 1 so there is something to select; it no longer counts as
    // empty afterwards.
    if (!bitmap_) SetSize(1, 1);
    canvas_ = std::make_unique<BitmapCanvas>(bitmap_);
  }
  return *canvas_;
}

TColor TBitmap::TransparentColor() const {
  if (transparent_color_ != clDefault || !bits_) return transparent_color_;
  GdiFlush();
  // Rows run top-down, so the bottom-left pixel is the first one of the last row.
  uint32_t p = bits_[static_cast<size_t>(height_ - 1) * width_];
  // Swaps red and blue, since pixels are 0x00RRGGBB and colours 0x00BBGGRR: 0x00112233 becomes
  // 0x00332211.
  return static_cast<TColor>(((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF));
}

void TBitmap::Assign(HBITMAP source) {
  BITMAP info{};
  if (!source || !GetObjectW(source, sizeof info, &info)) {
    Free();
    return;
  }
  SetSize(info.bmWidth, info.bmHeight);
  MemoryDC src(nullptr);
  SelectedObject selected(src, source);
  BitBlt(Canvas().Handle(), 0, 0, width_, height_, src, 0, 0, SRCCOPY);
}

void TBitmap::Assign(TBitmap& source) {
  SetSize(source.width_, source.height_);
  // ScanLine(0) also flushes drawing still queued for the source. Without padding, one copy takes
  // all rows.
  if (bits_) std::memcpy(bits_, source.ScanLine(0), static_cast<size_t>(width_) * height_ * 4);
  transparent_ = source.transparent_;
  transparent_color_ = source.transparent_color_;
}

bool TBitmap::LoadFromResourceName(HINSTANCE module, const std::wstring& name) {
  GdiObject<HBITMAP> h(static_cast<HBITMAP>(LoadImageW(module, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!h) return false;
  // Assign makes its own copy, so the loaded handle can be freed on return.
  Assign(h);
  return true;
}

bool TBitmap::LoadFromFile(const std::filesystem::path& path) {
  GdiObject<HBITMAP> h(static_cast<HBITMAP>(
      LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
  if (!h) return false;
  Assign(h);
  return true;
}

bool TBitmap::SaveToFile(const std::filesystem::path& path) const {
  // Bottom-up rows, the form every reader takes.
  BITMAPINFOHEADER ih{};
  ih.biSize = sizeof ih;
  ih.biWidth = width_;
  ih.biHeight = height_;
  ih.biPlanes = 1;
  ih.biBitCount = 32;
  ih.biCompression = BI_RGB;
  size_t bytes = static_cast<size_t>(width_) * height_ * 4;
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih;
  // A 2 by 2 picture gives 14 + 40 header bytes plus 16 pixel bytes, 70 in all.
  fh.bfSize = static_cast<DWORD>(fh.bfOffBits + bytes);
  try {
    TFileStream file(path, TFileMode::fmCreate);
    GdiFlush();
    if (file.Write(&fh, sizeof fh) != sizeof fh || file.Write(&ih, sizeof ih) != sizeof ih) return false;
    size_t row = static_cast<size_t>(width_) * 4;
    // The positive height in the header promises bottom-up rows while memory is top-down, so the
    // last row is written first.
    for (int y = height_ - 1; y >= 0; --y)
      if (file.Write(bits_ + static_cast<size_t>(y) * width_, row) != row) return false;
    return true;
  } catch (const EFOpenError&) {
    return false;
  }
}

void TBitmap::Draw(TCanvas& canvas, const RECT& dest) {
  if (!bitmap_) return;
  HDC dc = canvas.Handle();
  HDC src = Canvas().Handle();
  int w = dest.right - dest.left, h = dest.bottom - dest.top;
  if (transparent_) {
    TransparentBlt(dc, dest.left, dest.top, w, h, src, 0, 0, width_, height_, ColorToRGB(TransparentColor()));
  } else {
    // When shrinking, this mode drops surplus rows and columns; the default one would combine them
    // and darken the picture.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, dest.left, dest.top, w, h, src, 0, 0, width_, height_, SRCCOPY);
  }
}

// ---- icon

TIcon::~TIcon() { SetHandle(nullptr); }

void TIcon::SetHandle(HICON icon) {
  // Setting the same handle again must not destroy it.
  if (icon_ && icon_ != icon) DestroyIcon(icon_);
  icon_ = icon;
  width_ = height_ = 0;
  ICONINFO info{};
  if (icon_ && GetIconInfo(icon_, &info)) {
    GdiObject<HBITMAP> color(info.hbmColor), mask(info.hbmMask);  // the copies GetIconInfo made
    BITMAP bm{};
    HBITMAP b = info.hbmColor ? info.hbmColor : info.hbmMask;
    if (GetObjectW(b, sizeof bm, &bm)) {
      width_ = bm.bmWidth;
      // A monochrome icon has no colour bitmap, and its mask stacks two images: a 32 by 64 mask
      // means a height of 32.
      height_ = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
    }
  }
}

// The destructor has nothing left to destroy after this; the caller must destroy the icon.
HICON TIcon::ReleaseHandle() {
  HICON h = icon_;
  icon_ = nullptr;
  width_ = height_ = 0;
  return h;
}

bool TIcon::LoadFromResourceName(HINSTANCE module, const std::wstring& name, int size) {
  HICON h = static_cast<HICON>(LoadImageW(module, name.c_str(), IMAGE_ICON, size, size, size ? 0 : LR_DEFAULTSIZE));
  // On failure the previous icon stays in place.
  if (!h) return false;
  SetHandle(h);
  return true;
}

void TIcon::Draw(TCanvas& canvas, const RECT& dest) {
  if (icon_)
    DrawIconEx(canvas.Handle(), dest.left, dest.top, icon_, dest.right - dest.left, dest.bottom - dest.top, 0, nullptr,
               DI_NORMAL);
}

// ---- metafile

TMetafile::~TMetafile() { SetHandle(nullptr); }

void TMetafile::SetHandle(HENHMETAFILE emf) {
  if (emf_ && emf_ != emf) DeleteEnhMetaFile(emf_);
  emf_ = emf;
}

void TMetafile::Draw(TCanvas& canvas, const RECT& dest) {
  if (emf_) PlayEnhMetaFile(canvas.Handle(), emf_, &dest);
}

bool TMetafile::SaveToFile(const std::filesystem::path& path) const {
  if (!emf_) return false;
  HENHMETAFILE copy = CopyEnhMetaFileW(emf_, path.c_str());
  if (!copy) return false;
  // Only the handle to the copy is released; the file stays on disk.
  DeleteEnhMetaFile(copy);
  return true;
}

TMetafileCanvas::TMetafileCanvas(TMetafile& metafile, HDC reference, int width, int height)
    : metafile_(metafile), width_(width), height_(height) {
  ScreenDC screen;
  HDC ref = reference ? reference : screen.get();
  // The frame is given in 0.01 mm of the reference device.
  int hres = GetDeviceCaps(ref, HORZRES), vres = GetDeviceCaps(ref, VERTRES);
  int hmm = GetDeviceCaps(ref, HORZSIZE), vmm = GetDeviceCaps(ref, VERTSIZE);
  // On a device 1920 pixels and 508 mm wide, 960 pixels give 960 * 50800 / 1920 = 25400, or 254
  // mm.
  RECT frame{0, 0, hres ? MulDiv(width, hmm * 100, hres) : 0, vres ? MulDiv(height, vmm * 100, vres) : 0};
  dc_ = CreateEnhMetaFileW(ref, nullptr, &frame, nullptr);
  if (!dc_) throw std::runtime_error("cannot create a metafile");
  SetHandle(dc_);
}

TMetafileCanvas::~TMetafileCanvas() { Finish(); }

void TMetafileCanvas::Finish() {
  // Makes a second call harmless, as when the destructor follows an explicit Finish.
  if (!dc_) return;
  // Closing the metafile invalidates the DC, so the canvas drops it first. The metafile must
  // outlive this canvas, since the result is stored through a reference.
  SetHandle(nullptr);
  metafile_.SetHandle(CloseEnhMetaFile(dc_));
  metafile_.SetSize(width_, height_);
  dc_ = nullptr;
}

}  // namespace comp
