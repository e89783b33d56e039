// The fly-by tip: one small topmost window at a time, opened over or
// under a button whose pointer rested on it.
#include <cstring>

#include "base/button_internal.h"
#include "base/controls_internal.h"
#include "base/edge_lines.h"
#include "base/win_handles.h"
#include "base/window_classes.h"
#include "boundary/guard.h"

namespace {

constexpr int TIP_ABOVE = 21;  // pixels above a button in the lower two thirds of the screen
constexpr int TIP_BELOW = 6;

void paint_tip(HWND tip) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(tip, &ps);
  RECT client;
  GetClientRect(tip, &client);
  fill_solid_rect(dc, client.left, client.top, client.right, client.bottom, GetSysColor(COLOR_INFOBK));
  char text[BUTTON_TIP_TEXT + 1];
  const int length = GetWindowTextA(tip, text, sizeof text);
  {
    SelectedObject font(dc, button_library().font);
    const COLORREF old_text = SetTextColor(dc, RGB(0, 0, 0));
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    ExtTextOutA(dc, 4, 2, ETO_CLIPPED, &client, text, static_cast<UINT>(length), nullptr);
    SetBkMode(dc, old_mode);
    SetTextColor(dc, old_text);
  }
  FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EndPaint(tip, &ps);
}

LRESULT CALLBACK flyby_proc(HWND tip, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("flyby_proc", LRESULT(0), [&]() -> LRESULT {
    switch (message) {
      case WM_PAINT: paint_tip(tip); return 0;
      case WM_NCDESTROY:
        if (button_library().tip == tip) button_library().tip = nullptr;
        break;
    }
    return DefWindowProcA(tip, message, wparam, lparam);
  });
}

// Label, tooltip string, the parent's answer, then the bitmap's string.
void tip_text(HWND button, const ButtonState& s, char* text, int size) {
  text[0] = 0;
  if (s.style & BBS_TIP_IS_LABEL) {
    const size_t n = strnlen(s.label, static_cast<size_t>(size - 1));
    std::memcpy(text, s.label, n);
    text[n] = 0;
    return;
  }
  if (s.tip_id && LoadStringA(s.module, static_cast<UINT>(s.tip_id), text, size) > 0) return;
  text[0] = 0;
  SendMessageA(GetParent(button), BBN_GETTIP, reinterpret_cast<WPARAM>(button), reinterpret_cast<LPARAM>(text));
  text[size - 1] = 0;
  if (text[0]) return;
  if (s.bitmap_id <= 0 || LoadStringA(s.module, static_cast<UINT>(s.bitmap_id), text, size) <= 0) text[0] = 0;
}

}  // namespace

int register_flyby_class(HINSTANCE module) {
  WNDCLASSA wc = control_class(FLYBY_CLASS, flyby_proc, module);
  wc.cbWndExtra = 0;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  return register_base_class(wc) ? 1 : 0;
}

void hide_button_tip() {
  ButtonLibrary& lib = button_library();
  HWND tip = lib.tip;
  lib.tip = nullptr;
  if (tip) DestroyWindow(tip);
}

void show_button_tip(HWND button, ButtonState& s) {
  if (s.style & BBS_NO_TIP) return;
  char text[BUTTON_TIP_SIZE];
  tip_text(button, s, text, sizeof text);
  if (!text[0]) return;
  text[BUTTON_TIP_TEXT] = 0;
  hide_button_tip();
  SIZE extent{};
  TEXTMETRICA metrics{};
  {
    ScreenDC screen;
    SelectedObject font(screen, button_library().font);
    GetTextExtentPoint32A(screen, text, static_cast<int>(std::strlen(text)), &extent);
    GetTextMetricsA(screen, &metrics);
  }
  RECT r;
  GetWindowRect(button, &r);
  const int width = extent.cx + 8, height = metrics.tmHeight + metrics.tmExternalLeading + 6;
  const int y = r.top > GetSystemMetrics(SM_CYSCREEN) / 3 ? r.top - TIP_ABOVE : r.bottom + TIP_BELOW;
  HWND tip = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, FLYBY_CLASS, text, WS_POPUP, r.left, y, width, height,
                             GetDesktopWindow(), nullptr, base_class_instance(FLYBY_CLASS), nullptr);
  if (!tip) return;
  button_library().tip = tip;
  ShowWindow(tip, SW_SHOWNOACTIVATE);
}
