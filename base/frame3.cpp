#include "base/frame3.h"

#include "base/controls_internal.h"
#include "base/edge_lines.h"
#include "base/window_classes.h"
#include "base/window_rects.h"
#include "boundary/guard.h"

namespace {

constexpr LONG_PTR NO_ERASE = 0x1;

LRESULT CALLBACK frame3_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("frame3_proc", LRESULT(0), [&]() -> LRESULT {
    switch (message) {
      case WM_CREATE:
        SetWindowLongPtrA(window, 0, 0);
        ShowWindow(window, SW_SHOW);
        return 0;
      case FRM_SETNOERASE: SetWindowLongPtrA(window, 0, lparam); return 0;
      case WM_ERASEBKGND:
        if (!(GetWindowLongPtrA(window, 0) & NO_ERASE)) {
          RECT client;
          GetClientRect(window, &client);
          FillRect(reinterpret_cast<HDC>(wparam), &client, GetSysColorBrush(COLOR_BTNFACE));
        }
        return 1;
      case WM_SIZE: InvalidateRect(window, nullptr, FALSE); return 0;
      case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        draw_frame3_edge(dc, client, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)));
        EndPaint(window, &paint);
        return 0;
      }
    }
    return DefWindowProcA(window, message, wparam, lparam);
  });
}

}  // namespace

void draw_frame3_edge(HDC dc, const RECT& rect, DWORD style) {
  const COLORREF white = nearest_white(dc), black = nearest_black(dc);
  const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
  if (style & FRAME3_RAISED) draw_edge_lines(dc, rect, {face, black, white, shadow}, (style & FRAME3_OPEN_TOP) == 0);
  else draw_edge_lines(dc, rect, {shadow, white, black, face});
}

int register_frame3_class(HINSTANCE module) {
  WNDCLASSA wc = control_class(FRAME3_CLASS, frame3_proc, module, 0);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  return register_base_class(wc) ? 1 : 0;
}

HWND create_frame3(const RECT* rect, HWND parent, int id, DWORD style) {
  if (!rect || IsRectEmpty(rect) || !register_frame3_class(nullptr)) return nullptr;
  HWND frame =
      CreateWindowExA(0, FRAME3_CLASS, "", style | WS_CHILD | WS_VISIBLE, rect->left, rect->top,
                      rect->right - rect->left, rect->bottom - rect->top, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), base_class_instance(FRAME3_CLASS), nullptr);
  if (frame) EnableWindow(frame, FALSE);
  return frame;
}

HWND create_frame3_from_placeholder(HWND placeholder, HWND dialog, int id, DWORD style) {
  RECT rect;
  placeholder_rect(placeholder, dialog, &rect, LESS_FRAME_UNLESS_CHILD);
  return create_frame3(&rect, dialog, id, style);
}

HWND create_frame3_over_item(HWND dialog, int item, int id) {
  return create_frame3_from_placeholder(dialog_item(dialog, item), dialog, id, 0);
}
