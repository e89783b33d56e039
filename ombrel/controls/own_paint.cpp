#include "ombrel/controls/own_paint.h"

#include "base/scope_exit.h"

namespace OmbrelControls {

bool OwnPaint(HWND window, comp::TMessage& m, const std::function<void(HDC)>& paint) {
  if (m.Msg == WM_PRINTCLIENT) {
    paint(reinterpret_cast<HDC>(m.WParam));
    return true;
  }
  if (m.Msg != WM_PAINT) return false;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  ScopeExit end([&] { EndPaint(window, &ps); });
  paint(dc);
  m.Result = 0;
  return true;
}

}  // namespace OmbrelControls
