// GdiPlus.dll bound by name once per process, on first use: the nineteen
// flat entries the picture class calls.
#pragma once

#include <windows.h>

#include "interfaces/gdiplus_flat.h"

namespace GdiPlus {

struct TGdiPlusEntries {
  gdiplus::TGdiplusStartup Startup = nullptr;
  gdiplus::TGdiplusShutdown Shutdown = nullptr;
  gdiplus::TGdipGetImageEncodersSize GetImageEncodersSize = nullptr;
  gdiplus::TGdipGetImageEncoders GetImageEncoders = nullptr;
  gdiplus::TGdipLoadImageFromFile LoadImageFromFile = nullptr;
  gdiplus::TGdipLoadImageFromStream LoadImageFromStream = nullptr;
  gdiplus::TGdipSaveImageToFile SaveImageToFile = nullptr;
  gdiplus::TGdipSaveImageToStream SaveImageToStream = nullptr;
  gdiplus::TGdipDisposeImage DisposeImage = nullptr;
  gdiplus::TGdipGetImageRawFormat GetImageRawFormat = nullptr;
  gdiplus::TGdipGetImageWidth GetImageWidth = nullptr;
  gdiplus::TGdipGetImageHeight GetImageHeight = nullptr;
  gdiplus::TGdipGetImageThumbnail GetImageThumbnail = nullptr;
  gdiplus::TGdipGetPropertyItemSize GetPropertyItemSize = nullptr;
  gdiplus::TGdipGetPropertyItem GetPropertyItem = nullptr;
  gdiplus::TGdipCreateFromHDC CreateFromHDC = nullptr;
  gdiplus::TGdipDeleteGraphics DeleteGraphics = nullptr;
  gdiplus::TGdipDrawImageRectRect DrawImageRectRect = nullptr;
  gdiplus::TGdipEmfToWmfBits EmfToWmfBits = nullptr;
};

// Null when the library or one of its entries is missing.
const TGdiPlusEntries* GdiPlusEntries();

// Test seam: how the library is loaded (nullptr: LoadLibraryW). The entries
// are bound again at the next use.
void SetGdiPlusLoader(HMODULE (*loader)(const wchar_t* name));

}  // namespace GdiPlus
