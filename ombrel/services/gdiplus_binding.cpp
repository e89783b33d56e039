/*
 * Resolves a fixed table of GdiPlus.dll functions on first request and hands out a pointer to it,
 * or null unless every lookup succeeded. One mutex guards the loader, the table and the outcome,
 * which live together in a single function-local object. The first outcome is kept, failure
 * included, until SetGdiPlusLoader drops it; that call also ends the life of the table, so a
 * pointer obtained earlier must not be used after it.
 */
#include "ombrel/services/gdiplus_binding.h"

#include <mutex>
#include <optional>

#include "ombrel/services/module_entry.h"

namespace GdiPlus {
namespace {

struct TBinding {
  std::mutex lock;
  HMODULE (*loader)(const wchar_t*) = nullptr;
  std::optional<TGdiPlusEntries> entries;  // bound; empty inside when missing
  bool complete = false;
};

TBinding& Binding() {
  static TBinding binding;
  return binding;
}

template <class F>
bool Bind(HMODULE module, F& entry, const char* name) {
  entry = StrTools::ModuleEntry<F>(module, name);
  return entry != nullptr;
}

// The chain stops at the first failure: a null module binds nothing, and the entries after a
// missing one stay null.
bool BindAll(HMODULE m, TGdiPlusEntries& e) {
  return m && Bind(m, e.Startup, "GdiplusStartup") && Bind(m, e.Shutdown, "GdiplusShutdown") &&
         Bind(m, e.GetImageEncodersSize, "GdipGetImageEncodersSize") &&
         Bind(m, e.GetImageEncoders, "GdipGetImageEncoders") && Bind(m, e.LoadImageFromFile, "GdipLoadImageFromFile") &&
         Bind(m, e.LoadImageFromStream, "GdipLoadImageFromStream") &&
         Bind(m, e.SaveImageToFile, "GdipSaveImageToFile") && Bind(m, e.SaveImageToStream, "GdipSaveImageToStream") &&
         Bind(m, e.DisposeImage, "GdipDisposeImage") && Bind(m, e.GetImageRawFormat, "GdipGetImageRawFormat") &&
         Bind(m, e.GetImageWidth, "GdipGetImageWidth") && Bind(m, e.GetImageHeight, "GdipGetImageHeight") &&
         Bind(m, e.GetImageThumbnail, "GdipGetImageThumbnail") &&
         Bind(m, e.GetPropertyItemSize, "GdipGetPropertyItemSize") &&
         Bind(m, e.GetPropertyItem, "GdipGetPropertyItem") && Bind(m, e.CreateFromHDC, "GdipCreateFromHDC") &&
         Bind(m, e.DeleteGraphics, "GdipDeleteGraphics") && Bind(m, e.DrawImageRectRect, "GdipDrawImageRectRect") &&
         Bind(m, e.EmfToWmfBits, "GdipEmfToWmfBits");
}

}  // namespace

const TGdiPlusEntries* GdiPlusEntries() {
  TBinding& b = Binding();
  std::lock_guard<std::mutex> hold(b.lock);
  // Engaged entries mean that binding was tried, not that it worked; complete tells that.
  // Emplacing before the load keeps a failed load from being repeated at each call.
  if (!b.entries) {
    b.entries.emplace();
    HMODULE module = b.loader ? b.loader(L"GdiPlus.dll") : LoadLibraryW(L"GdiPlus.dll");
    b.complete = BindAll(module, *b.entries);  // a library once loaded stays
  }
  return b.complete ? &*b.entries : nullptr;
}

void SetGdiPlusLoader(HMODULE (*loader)(const wchar_t* name)) {
  TBinding& b = Binding();
  std::lock_guard<std::mutex> hold(b.lock);
  b.loader = loader;
  b.entries.reset();
  b.complete = false;
}

}  // namespace GdiPlus
