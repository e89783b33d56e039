// What the viewer's sources share: the measuring device of layout and hit
// tests, and 8-bit names to the system's wide ones and back.
#pragma once

#include <windows.h>

#include <string>

#include "base/win_handles.h"
#include "htmlengine/win32/gdi_canvas.h"
#include "htmlengine/win32/gdi_fonts.h"
#include "htmlengine/win32/html_viewer.h"

namespace htmlengine {

struct THTMLViewer::TMeasure {
  TMeasure();
  ScreenDC screen;
  MemoryDC dc;
  GdiTextCanvas measure;
  TGdiCanvas paint;
  TSectionCanvas pair;
};

struct THTMLViewer::TScopedProcessing {
  explicit TScopedProcessing(THTMLViewer& v) : viewer(v), was(v.processing_) {
    if (!was) viewer.SetProcessing(true);
  }
  ~TScopedProcessing() {
    if (!was) viewer.SetProcessing(false);
  }
  THTMLViewer& viewer;
  bool was;
};

// In the system's code page, as the viewer's names are.
std::wstring Widen(const std::string& s);
std::string Narrow(const std::wstring& w);

}  // namespace htmlengine
