// The splitter bar: drag tracking with an XOR line on the parent, limits
// from the parent or the default margins, and the panes' new sizes.
#include "help/splitter.h"

#include <algorithm>

#include "base/win_handles.h"
#include "base/window_classes.h"
#include "boundary/guard.h"
#include "help/module_pin.h"

namespace {

struct splitter_state {
  uint32_t flags;
  int32_t last;  // the track line's position, 0 = none drawn
  HWND first, second, parent;
};

// Only one drag can hold the mouse, so one set serves the process.
struct drag_state {
  bool dragging = false, captured = false;
  int offset = 0;
  int low = -32766, high = 32767;
} g_drag;

HCURSOR g_cursor_we, g_cursor_ns;

splitter_state* state_of(HWND window) { return reinterpret_cast<splitter_state*>(GetWindowLongPtrA(window, 0)); }
bool vertical(const splitter_state* s) { return s->flags & SPLITTER_VERTICAL; }

RECT child_rect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

POINT cursor_in(HWND window) {
  POINT p{};
  GetCursorPos(&p);
  if (window) ScreenToClient(window, &p);
  return p;
}

void draw_line(HWND bar, const splitter_state* s, int position) {
  if (!s->parent) return;
  RECT r = child_rect(bar);
  WindowDC dc(s->parent);
  GdiObject<HPEN> pen(CreatePen(PS_DOT, 1, GetSysColor(COLOR_BTNFACE)));
  SelectedObject keep(dc, pen);
  int mode = SetROP2(dc, R2_XORPEN);
  if (vertical(s)) {
    MoveToEx(dc, position, r.top, nullptr);
    LineTo(dc, position, r.bottom - 1);
  } else {
    MoveToEx(dc, r.left, position, nullptr);
    LineTo(dc, r.right - 1, position);
  }
  SetROP2(dc, mode);
}

void track_to(HWND bar, splitter_state* s, int position) {
  if (position == s->last) return;
  if (s->last) draw_line(bar, s, s->last);
  draw_line(bar, s, position);
  s->last = position;
}

void erase_track(HWND bar, splitter_state* s) {
  if (s->last) draw_line(bar, s, s->last);
  s->last = 0;
}

int coordinate(const splitter_state* s, POINT p) { return vertical(s) ? p.x : p.y; }

// The drop's leading edge within the parent's limits, or the default
// margins inside the panes' far edges.
int limit_edge(HWND bar, const splitter_state* s, int edge) {
  LRESULT limits = SendMessageA(s->parent, WM_SPLITTER_GET_LIMITS, 0, GetDlgCtrlID(bar));
  if (limits) {
    int low = LOWORD(limits), high = HIWORD(limits);
    if (edge < low) edge = low;
    if (edge > high) edge = high;
    return edge;
  }
  if (s->first) {
    RECT f = child_rect(s->first);
    int far_edge = vertical(s) ? f.left : f.top;
    if (edge < far_edge + SPLITTER_DEFAULT_MARGIN) edge = far_edge + SPLITTER_DEFAULT_MARGIN;
  }
  if (s->second) {
    RECT r = child_rect(s->second);
    int far_edge = vertical(s) ? r.right : r.bottom;
    if (edge > far_edge - SPLITTER_DEFAULT_MARGIN) edge = far_edge - SPLITTER_DEFAULT_MARGIN;
  }
  return edge;
}

void resize_panes(const splitter_state* s, int distance) {
  if (s->first) {
    RECT r = child_rect(s->first);
    int w = r.right - r.left, h = r.bottom - r.top;
    if (vertical(s)) w += distance;
    else h += distance;
    MoveWindow(s->first, r.left, r.top, w, h, TRUE);
  }
  if (s->second) {
    RECT r = child_rect(s->second);
    int w = r.right - r.left, h = r.bottom - r.top;
    if (vertical(s)) MoveWindow(s->second, r.left + distance, r.top, w - distance, h, TRUE);
    else MoveWindow(s->second, r.left, r.top + distance, w, h - distance, TRUE);
  }
}

void drop(HWND bar, splitter_state* s) {
  erase_track(bar, s);
  g_drag.dragging = false;
  if (s->parent) {
    RECT r = child_rect(bar);
    int old_edge = vertical(s) ? r.left : r.top;
    int edge = limit_edge(bar, s, coordinate(s, cursor_in(s->parent)) - g_drag.offset);
    if (vertical(s)) MoveWindow(bar, edge, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    else MoveWindow(bar, r.left, edge, r.right - r.left, r.bottom - r.top, TRUE);
    int distance = edge - old_edge;
    if (s->flags & SPLITTER_RESIZE_PANES) resize_panes(s, distance);
    SendMessageA(s->parent, WM_SPLITTER_MOVED, WPARAM(distance), GetDlgCtrlID(bar));
  }
  if (g_drag.captured) ReleaseCapture();
  g_drag.captured = false;
}

LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  splitter_state* s = state_of(window);
  switch (message) {
    case WM_NCCREATE: {
      auto* made = new splitter_state{};
      made->parent = GetParent(window);
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lparam);
      if (cs->cy > cs->cx) made->flags = SPLITTER_VERTICAL;
      SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(made));
      break;
    }
    case WM_NCDESTROY:
      SetWindowLongPtrA(window, 0, 0);
      delete s;
      s = nullptr;
      break;
    case WM_SPLITTER_SET_PANES:
      if (!s) return 0;
      s->first = reinterpret_cast<HWND>(wparam);
      s->second = reinterpret_cast<HWND>(lparam);
      return 1;
    case WM_SPLITTER_SET_FLAGS:
      if (!s) return 0;
      s->flags = uint32_t(wparam);
      return 1;
    case WM_SETCURSOR:
      if (!s) break;
      SetCursor(vertical(s) ? g_cursor_we : g_cursor_ns);
      return TRUE;
    case WM_PAINT: ValidateRect(window, nullptr); return 0;
    case WM_ENABLE: InvalidateRect(window, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN: {
      if (!s) return 0;
      s->last = 0;
      g_drag = drag_state{};
      g_drag.dragging = true;
      SetCapture(window);
      g_drag.captured = true;
      RECT bar;
      GetWindowRect(window, &bar);
      POINT screen = cursor_in(nullptr);
      g_drag.offset = vertical(s) ? screen.x - bar.left : screen.y - bar.top;
      if (s->parent) track_to(window, s, coordinate(s, cursor_in(s->parent)));
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s && g_drag.dragging && s->parent) {
        int at = coordinate(s, cursor_in(s->parent));
        if (at >= g_drag.low && at <= g_drag.high) track_to(window, s, at);
      }
      return 0;
    case WM_LBUTTONUP:
      if (s && g_drag.dragging) drop(window, s);
      return 0;
    case WM_CAPTURECHANGED:
      if (s && g_drag.dragging && reinterpret_cast<HWND>(lparam) != window) {
        erase_track(window, s);
        g_drag.dragging = g_drag.captured = false;
      }
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT CALLBACK splitter_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("ZT_SPLITTER", LRESULT(0), [&] { return handle(window, message, wparam, lparam); });
}

}  // namespace

int register_splitter_class(HINSTANCE module) {
  kvhelp_pin_module();
  if (!module) module = base_own_module();
  WNDCLASSA existing;
  if (GetClassInfoA(module, SPLITTER_CLASS, &existing)) return 1;
  g_cursor_we = LoadCursor(nullptr, IDC_SIZEWE);
  g_cursor_ns = LoadCursor(nullptr, IDC_SIZENS);
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = splitter_proc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = module;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = SPLITTER_CLASS;
  return RegisterClassA(&wc) != 0;
}

HWND create_splitter(HWND parent, HWND first, HWND second, int id, uint32_t flags) {
  if (!parent || !first || !register_splitter_class(nullptr)) return nullptr;
  RECT f = child_rect(first);
  RECT bar;
  if (flags & SPLITTER_VERTICAL) {
    int width = second ? child_rect(second).left - f.right + 2 : 3;
    bar = {f.right - 1, f.top, f.right - 1 + std::max(width, 3), f.bottom};
  } else {
    int height = second ? child_rect(second).top - f.bottom + 2 : 3;
    bar = {f.left, f.bottom - 1, f.right, f.bottom - 1 + std::max(height, 3)};
  }
  DWORD style = WS_CHILD | WS_VISIBLE | ((flags & SPLITTER_TABSTOP) ? WS_TABSTOP : 0);
  HWND window =
      CreateWindowExA(WS_EX_TRANSPARENT, SPLITTER_CLASS, "", style, bar.left, bar.top, bar.right - bar.left,
                      bar.bottom - bar.top, parent, reinterpret_cast<HMENU>(INT_PTR(id)), base_own_module(), nullptr);
  if (!window) return nullptr;
  SendMessageA(window, WM_SPLITTER_SET_PANES, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(second));
  SendMessageA(window, WM_SPLITTER_SET_FLAGS, flags, 0);
  return window;
}
