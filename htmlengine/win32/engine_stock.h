// Stock pictures and cursors of the engine, from the viewer module's
// resources, loaded on first use.
#pragma once

#include <windows.h>

namespace htmlengine {

// Cursor numbers the viewer asks for.
constexpr int crHandCursor = 10101;  // resource 1003
constexpr int UpDownCursor = 10103;
constexpr int UpOnlyCursor = 10104;
constexpr int DownOnlyCursor = 10105;

struct TEngineStock {
  HBITMAP WaitBitmap = nullptr;       // 1002: picture still loading
  HBITMAP ErrorBitmap = nullptr;      // 1001: picture that failed
  HBITMAP ErrorBitmapMask = nullptr;  // 1005: its one-bit mask
};

// The module that carries the resources (the viewer DLL); before the first
// use of EngineStock or EngineCursor.
void SetEngineResourceModule(HINSTANCE module);
const TEngineStock& EngineStock();
// Null for a number the engine does not register.
HCURSOR EngineCursor(int number);

}  // namespace htmlengine
