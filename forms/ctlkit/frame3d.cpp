/*
 * Registers the kit's two window classes and implements the one that draws a sunken edge over a
 * control's area. Registration fills both class name buffers and kit_instance, which frame
 * creation passes to CreateWindowExA, so it has to come first. The window procedure leaves
 * painting to frame3d_paint by way of kit_paint_message and keeps its flags in the window's extra
 * bytes, where they decide whether the background is erased.
 */
#include "forms/ctlkit/frame3d.h"

#include <cstdio>

#include "base/edge_lines.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/ctlkit/listselect.h"
#include "boundary/guard.h"

char kit_frame_class[32];
char kit_list_class[32];

void frame3d_paint(HWND frame, HDC dc) {
  RECT client;
  GetClientRect(frame, &client);
  // Outer lines shadow and white, inner black and button face.
  draw_edge_lines(
      dc, client,
      {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT), RGB(0, 0, 0), GetSysColor(COLOR_BTNFACE)});
}

extern "C" LRESULT WINAPI frame3d_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("frame3d_proc", LRESULT(0), [&]() -> LRESULT {
    if (kit_paint_message(window, message, wparam, frame3d_paint)) return 0;
    switch (message) {
      case WM_CREATE:
        SetWindowLongA(window, 0, 0);
        ShowWindow(window, SW_SHOW);
        return 0;
      // The edge lines follow the client size, so a resize repaints the whole area; otherwise
      // lines drawn for the old size could stay visible inside the frame.
      case WM_SIZE: InvalidateRect(window, nullptr, TRUE); return 0;
      case WM_ERASEBKGND:
        // With FRM_NOERASE the interior stays untouched, so sibling windows lying on the frame are
        // not painted over. The result is 1 either way, which tells Windows that no erasing is
        // left to do.
        if (!(GetWindowLongA(window, 0) & FRM_NOERASE)) {
          RECT client;
          GetClientRect(window, &client);
          FillRect(reinterpret_cast<HDC>(wparam), &client, GetSysColorBrush(COLOR_BTNFACE));
        }
        return 1;
      case FRM_SETNOERASE: SetWindowLongA(window, 0, static_cast<LONG>(lparam)); return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
  });
}

BOOL register_listselect_classes(HINSTANCE instance) {
  const DWORD tick = GetTickCount();
  std::snprintf(kit_list_class, sizeof kit_list_class, "LDUwinDLL%lX", tick);
  std::snprintf(kit_frame_class, sizeof kit_frame_class, "Frame3ZT%lX", tick);
  WNDCLASSA list{};
  list.lpfnWndProc = listselect_proc;
  list.cbWndExtra = 4;
  list.hInstance = instance;
  list.hCursor = LoadCursor(nullptr, IDC_ARROW);
  list.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  list.lpszClassName = kit_list_class;
  // Failing here leaves the frame class unregistered and kit_instance as it was.
  if (!RegisterClassA(&list)) return 0;
  WNDCLASSA frame{};
  frame.lpfnWndProc = frame3d_proc;
  frame.cbWndExtra = 4;
  frame.hInstance = instance;
  frame.hCursor = LoadCursor(nullptr, IDC_ARROW);
  frame.lpszClassName = kit_frame_class;
  RegisterClassA(&frame);
  kit_instance = instance;
  return 1;
}

void unregister_listselect_classes(HINSTANCE instance) {
  UnregisterClassA(kit_list_class, instance);
  UnregisterClassA(kit_frame_class, instance);
}

HWND create_frame3d_over(HWND control, HWND dialog, int id, DWORD extra_style) {
  RECT rect;
  rect_over_control(control, dialog, &rect);
  HWND frame = CreateWindowExA(0, kit_frame_class, "", WS_CHILD | WS_VISIBLE | extra_style, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, dialog,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), kit_instance, nullptr);
  if (frame) EnableWindow(frame, FALSE);  // it never takes input
  return frame;
}

HWND create_frame3d_from_item(HWND dialog, int item, int new_id) {
  HWND control = GetDlgItem(dialog, item);
  return control ? create_frame3d_over(control, dialog, new_id, 0) : nullptr;
}
