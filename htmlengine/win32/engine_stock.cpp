/*
 * Loads the engine's bitmaps and cursors together, the first time either is asked for, and hands
 * out the same handles from then on.
 */
#include "htmlengine/win32/engine_stock.h"

#include <initializer_list>

namespace htmlengine {
namespace {

HINSTANCE resourceModule = nullptr;

struct Loaded {
  TEngineStock stock;
  HCURSOR hand, upDown, upOnly, downOnly;
  Loaded() {
    // Read only once: a module set after the first use changes nothing, and without one the
    // process's executable is searched.
    HINSTANCE m = resourceModule ? resourceModule : GetModuleHandleW(nullptr);
    stock.WaitBitmap = LoadBitmapW(m, MAKEINTRESOURCEW(1002));
    stock.ErrorBitmap = LoadBitmapW(m, MAKEINTRESOURCEW(1001));
    stock.ErrorBitmapMask = LoadBitmapW(m, MAKEINTRESOURCEW(1005));
    hand = LoadCursorW(m, MAKEINTRESOURCEW(1003));
    upDown = LoadCursorW(m, L"UPDOWNCURSOR");
    upOnly = LoadCursorW(m, L"UPONLYCURSOR");
    downOnly = LoadCursorW(m, L"DOWNONLYCURSOR");
  }
  ~Loaded() {
    // A bitmap from LoadBitmapW must be deleted by its loader, while LoadCursorW gives shared
    // cursors that must not be destroyed.
    for (HBITMAP b : {stock.WaitBitmap, stock.ErrorBitmap, stock.ErrorBitmapMask})
      if (b) DeleteObject(b);
  }
};

const Loaded& Stock() {
  static const Loaded loaded;
  return loaded;
}

}  // namespace

void SetEngineResourceModule(HINSTANCE module) { resourceModule = module; }

const TEngineStock& EngineStock() { return Stock().stock; }

HCURSOR EngineCursor(int number) {
  const Loaded& s = Stock();
  switch (number) {
    case crHandCursor: return s.hand;
    case UpDownCursor: return s.upDown;
    case UpOnlyCursor: return s.upOnly;
    case DownOnlyCursor: return s.downOnly;
    default: return nullptr;
  }
}

}  // namespace htmlengine
