// Win32 implementations of the engine's platform interfaces.
#pragma once

#include <windows.h>

#include "htmlengine/engine_platform.h"

namespace htmlengine {

// Installs the Win32 code pages, screen, font mapper, installed fonts,
// clipboard and key state as the engine's platform.
void InstallWin32Platform();

// The window the engine's clipboard opens the clipboard with while this
// lives: after emptying it under no owner the system takes no data.
class TClipboardOwner {
 public:
  explicit TClipboardOwner(HWND owner);
  ~TClipboardOwner();
  TClipboardOwner(const TClipboardOwner&) = delete;
  TClipboardOwner& operator=(const TClipboardOwner&) = delete;

 private:
  HWND old_;
};

// Text extents on a device context with its selected font.
class GdiTextMeasurer : public ITextMeasurer {
 public:
  explicit GdiTextMeasurer(HDC dc) : dc_(dc) {}
  int Extent(const char16_t* text, int count) override;
  bool FitExtent(const char16_t* text, int count, int width, int& fit, int& fitWidth) override;
  void PartialExtents(const char16_t* text, int count, int32_t* extents) override;

 private:
  HDC dc_;
};

}  // namespace htmlengine
