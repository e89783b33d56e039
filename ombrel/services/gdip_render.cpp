// Drawing a GDI+ picture: into bitmaps, the clipboard, a DIB, a Windows
// metafile, a thumbnail and onto the printer; and the quarter turn of a
// bitmap.
#include <windows.h>

#include <cstring>
#include <exception>

#include "base/clipboard_text.h"
#include "base/win_handles.h"
#include "ombrel/services/gdip_image.h"
#include "ombrel/services/thumbnail_size.h"
#include "ombrel/services/win_text.h"
#include "platform/components/printers.h"

namespace GdiPlus {
namespace {

constexpr int kTwipsPerInch = 1440;

void FillWhite(comp::TBitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    uint32_t* row = bitmap.ScanLine(y);
    std::fill(row, row + bitmap.Width(), 0x00FFFFFFu);
  }
}

// A bottom-up DIB of the bitmap: the header, then bits_per_pixel rows.
std::string PackedDib(comp::TBitmap& bitmap, WORD bits_per_pixel) {
  const int width = bitmap.Width(), height = bitmap.Height();
  const size_t stride = (static_cast<size_t>(width) * bits_per_pixel / 8 + 3) & ~size_t(3);
  std::string dib(sizeof(BITMAPINFOHEADER) + stride * static_cast<size_t>(height), '\0');
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = bits_per_pixel;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(stride * static_cast<size_t>(height));
  std::memcpy(dib.data(), &header, sizeof header);
  auto* bits = reinterpret_cast<uint8_t*>(dib.data() + sizeof header);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = bitmap.ScanLine(height - 1 - y);
    uint8_t* out = bits + stride * static_cast<size_t>(y);
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = row[x];
      out[0] = static_cast<uint8_t>(pixel);
      out[1] = static_cast<uint8_t>(pixel >> 8);
      out[2] = static_cast<uint8_t>(pixel >> 16);
      if (bits_per_pixel == 32) out[3] = 0;
      out += bits_per_pixel / 8;
    }
  }
  return dib;
}

int Twips(int pixels, int pixels_per_inch) {
  return pixels_per_inch > 0 ? MulDiv(pixels, kTwipsPerInch, pixels_per_inch) : 0;
}

}  // namespace

bool TGdipImage::Render(HDC dc, int x, int y, int width, int height) {
  if (!image_) return Fail(gdiplus::GenericError);
  gdiplus::GpGraphics* graphics = nullptr;
  if (!Check(gdip_->CreateFromHDC(dc, &graphics))) return false;
  const TGpStatus drawn = gdip_->DrawImageRectRect(
      graphics, image_, static_cast<gdiplus::REAL>(x), static_cast<gdiplus::REAL>(y), static_cast<gdiplus::REAL>(width),
      static_cast<gdiplus::REAL>(height), 0, 0, static_cast<gdiplus::REAL>(width_), static_cast<gdiplus::REAL>(height_),
      gdiplus::UnitPixel, nullptr, nullptr, nullptr);
  gdip_->DeleteGraphics(graphics);
  return Check(drawn);
}

bool TGdipImage::DrawImage(comp::TBitmap& bitmap) {
  if (!image_) return Fail(gdiplus::GenericError);
  comp::TBitmap drawn(width_, height_);
  FillWhite(drawn);  // as a new bitmap's canvas is
  if (!Render(drawn.Canvas().Handle(), 0, 0, width_, height_)) return false;
  bitmap.Assign(drawn);
  return true;
}

bool TGdipImage::CopyImage() {
  comp::TBitmap bitmap;
  if (!DrawImage(bitmap)) return false;
  const std::string dib = PackedDib(bitmap, 32);
  return put_clipboard(nullptr, CF_DIB, dib.data(), dib.size()) || Fail(gdiplus::Win32Error);
}

std::string TGdipImage::GetDIBitstream(int& w_pixels, int& h_pixels, int& w_twips, int& h_twips) {
  w_pixels = width_;
  h_pixels = height_;
  ScreenDC screen;
  w_twips = Twips(width_, GetDeviceCaps(screen, LOGPIXELSX));
  h_twips = Twips(height_, GetDeviceCaps(screen, LOGPIXELSY));
  comp::TBitmap bitmap;
  if (!DrawImage(bitmap)) return {};
  return PackedDib(bitmap, 24);
}

std::string TGdipImage::GetWmfBitstream(int& w_pixels, int& h_pixels, int& w_twips, int& h_twips) {
  w_pixels = width_;
  h_pixels = height_;
  ScreenDC screen;
  const int ppi_x = GetDeviceCaps(screen, LOGPIXELSX), ppi_y = GetDeviceCaps(screen, LOGPIXELSY);
  w_twips = Twips(width_, ppi_x);
  h_twips = Twips(height_, ppi_y);
  if (!image_ || ppi_x <= 0 || ppi_y <= 0) return Fail(gdiplus::GenericError), std::string();
  // The frame in hundredths of a millimetre.
  const RECT frame{0, 0, MulDiv(width_, 2540, ppi_x), MulDiv(height_, 2540, ppi_y)};
  HDC recorder = CreateEnhMetaFileW(screen, nullptr, &frame, nullptr);
  if (!recorder) return Fail(gdiplus::Win32Error), std::string();
  const bool drawn = Render(recorder, 0, 0, width_, height_);
  HENHMETAFILE emf = CloseEnhMetaFile(recorder);
  std::string bits;
  if (drawn && emf) {
    const UINT size = gdip_->EmfToWmfBits(emf, 0, nullptr, MM_ANISOTROPIC, 0);
    if (size > 0) {
      bits.resize(size);
      if (gdip_->EmfToWmfBits(emf, size, reinterpret_cast<BYTE*>(bits.data()), MM_ANISOTROPIC, 0) != size) bits.clear();
    }
    if (bits.empty()) Fail(gdiplus::GenericError);
  }
  if (emf) DeleteEnhMetaFile(emf);
  return bits;
}

bool TGdipImage::CreateThumbnail(int width, int height, bool keep_aspect_ratio) {
  if (!image_) return Fail(gdiplus::GenericError);
  const TSize size = ThumbnailSize({width_, height_}, {width, height}, keep_aspect_ratio);
  if (size.Width <= 0 || size.Height <= 0) return Fail(gdiplus::GenericError);
  gdiplus::GpImage* small = nullptr;
  if (!Check(gdip_->GetImageThumbnail(image_, static_cast<UINT>(size.Width), static_cast<UINT>(size.Height), &small,
                                      nullptr, nullptr)))
    return false;
  thumbnail_.SetSize(size.Width, size.Height);
  FillWhite(thumbnail_);
  UINT small_width = 0, small_height = 0;
  gdip_->GetImageWidth(small, &small_width);
  gdip_->GetImageHeight(small, &small_height);
  gdiplus::GpGraphics* graphics = nullptr;
  TGpStatus status = gdip_->CreateFromHDC(thumbnail_.Canvas().Handle(), &graphics);
  if (status == gdiplus::Ok) {
    status = gdip_->DrawImageRectRect(graphics, small, 0, 0, static_cast<gdiplus::REAL>(size.Width),
                                      static_cast<gdiplus::REAL>(size.Height), 0, 0,
                                      static_cast<gdiplus::REAL>(small_width), static_cast<gdiplus::REAL>(small_height),
                                      gdiplus::UnitPixel, nullptr, nullptr, nullptr);
    gdip_->DeleteGraphics(graphics);
  }
  gdip_->DisposeImage(small);
  return Check(status);
}

bool TGdipImage::RotateImage(comp::TBitmap& bitmap, bool to_left) {
  // Pixel by pixel: Wine's parallelogram blit does not turn a bitmap.
  const int width = bitmap.Width(), height = bitmap.Height();
  if (width <= 0 || height <= 0) return Fail(gdiplus::GenericError);
  comp::TBitmap turned;
  try {
    turned.SetSize(height, width);
  } catch (const std::exception&) {
    return Fail(gdiplus::Win32Error);
  }
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      if (to_left) turned.ScanLine(width - 1 - x)[y] = row[x];  // counter-clockwise
      else turned.ScanLine(x)[height - 1 - y] = row[x];
    }
  }
  bitmap.Assign(turned);
  return Check(gdiplus::Ok);
}

bool TGdipImage::PrintImage(PrintDlg::TBitmapPrinterData& bpd) {
  if (!bpd.Bitmap || bpd.Bitmap->Empty()) return Fail(gdiplus::GenericError);
  bpd.PD.PrinterPrefs.PrintRange = comp::TPrintRange::prAllPages;
  if (!PrintDlg::PrintBitmapDialog(bpd)) return false;
  comp::TPrinter& printer = comp::Printer();
  printer.SetTitle(StrTools::W(bpd.PD.PrintJobName));
  try {
    printer.BeginDoc();
  } catch (const std::exception&) {
    return Fail(gdiplus::GenericError);
  }
  constexpr int kStretchFailed = static_cast<int>(GDI_ERROR);
  int result = kStretchFailed;
  try {
    HDC dc = printer.Canvas().Handle();
    const int page_width = printer.PageWidth(), page_height = printer.PageHeight();
    const int mm_width = GetDeviceCaps(dc, HORZSIZE), mm_height = GetDeviceCaps(dc, VERTSIZE);
    const RECT& mm = bpd.PD.PrinterPrefs.Margins;
    auto pixels = [](LONG margin, int page, int page_mm) { return page_mm > 0 ? MulDiv(margin, page, page_mm) : 0; };
    const int available_width =
        page_width - pixels(mm.left, page_width, mm_width) - pixels(mm.right, page_width, mm_width);
    const int available_height =
        page_height - pixels(mm.top, page_height, mm_height) - pixels(mm.bottom, page_height, mm_height);
    comp::TBitmap& bitmap = *bpd.Bitmap;
    ScreenDC screen;
    int width = MulDiv(bitmap.Width(), printer.PixelsPerInchX(), GetDeviceCaps(screen, LOGPIXELSX));
    int height = MulDiv(bitmap.Height(), printer.PixelsPerInchY(), GetDeviceCaps(screen, LOGPIXELSY));
    if ((width > available_width || height > available_height) && available_width > 0 && available_height > 0) {
      if (MulDiv(height, available_width, width) <= available_height) {
        height = MulDiv(height, available_width, width);
        width = available_width;
      } else {
        width = MulDiv(width, available_height, height);
        height = available_height;
      }
    }
    // Centred on the whole page, whatever the margins.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bitmap.Width();
    info.bmiHeader.biHeight = -bitmap.Height();  // top-down, as the bitmap holds its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    result = StretchDIBits(dc, (page_width - width) / 2, (page_height - height) / 2, width, height, 0, 0,
                           bitmap.Width(), bitmap.Height(), bitmap.ScanLine(0), &info, DIB_RGB_COLORS, SRCCOPY);
  } catch (const std::exception&) {
    result = kStretchFailed;
  }
  printer.EndDoc();
  return result != kStretchFailed ? Check(gdiplus::Ok) : Fail(gdiplus::Win32Error);
}

}  // namespace GdiPlus
