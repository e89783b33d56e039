#include "setup/kitset32/gauge.h"

#include <cstdio>

#include "boundary/guard.h"

namespace {

struct gauge_state {
  DWORD flags = 0;
  uint64_t position = 0;
  uint64_t range = 100;
  int painted_percent = 0;
  COLORREF bar = 0x00800000;
};

gauge_state* state_of(HWND window) { return reinterpret_cast<gauge_state*>(GetWindowLongPtrA(window, 0)); }

int percent(const gauge_state& s) {
  if (!s.range) return 0;
  uint64_t p = s.position >= s.range ? 100 : s.position * 100 / s.range;
  return static_cast<int>(p);
}

void repaint(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

void paint(HWND window, gauge_state& s) {
  gauge_color query{window, static_cast<DWORD>(GetDlgCtrlID(window)), 0, s.bar};
  if (HWND parent = GetParent(window)) SendMessageA(parent, GGM_QUERYCOLOR, 0, reinterpret_cast<LPARAM>(&query));
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
  s.painted_percent = percent(s);
  if (s.range) {
    RECT inside = client;
    InflateRect(&inside, -2, -2);
    const int width = inside.right - inside.left;
    const uint64_t shown = s.position > s.range ? s.range : s.position;
    RECT filled = inside, rest = inside;
    filled.right = inside.left + static_cast<int>(width * shown / s.range);
    rest.left = filled.right;
    char text[16] = "";
    if (s.flags & GAUGE_SHOW_PERCENT) std::snprintf(text, sizeof text, "%d%%", s.painted_percent);
    const COLORREF window_colour = GetSysColor(COLOR_WINDOW);
    HBRUSH bar = CreateSolidBrush(query.colour);
    FillRect(dc, &filled, bar);
    DeleteObject(bar);
    FillRect(dc, &rest, GetSysColorBrush(COLOR_WINDOW));
    // The text in the window colour over the bar, in the bar's colour over
    // the rest: drawn twice, each time clipped to its part.
    SetBkMode(dc, TRANSPARENT);
    const RECT* parts[2] = {&filled, &rest};
    const COLORREF colours[2] = {window_colour, query.colour};
    for (int i = 0; i < 2; ++i) {
      if (parts[i]->right <= parts[i]->left) continue;
      SaveDC(dc);
      IntersectClipRect(dc, parts[i]->left, parts[i]->top, parts[i]->right, parts[i]->bottom);
      SetTextColor(dc, colours[i]);
      DrawTextA(dc, text, -1, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      RestoreDC(dc, -1);
    }
  }
  EndPaint(window, &ps);
}

LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  gauge_state* s = state_of(window);
  switch (message) {
    case WM_NCCREATE: SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(new gauge_state)); break;
    case WM_NCDESTROY:
      delete s;
      SetWindowLongPtrA(window, 0, 0);
      break;
    case WM_PAINT:
      if (s) {
        paint(window, *s);
        return 0;
      }
      break;
    case GGM_SETRANGE:
      if (!s) return 0;
      s->position = wparam;
      if (lparam) s->range = static_cast<DWORD>(lparam);
      repaint(window);
      return 1;
    case GGM_SETFLAGS: {
      if (!s) return 0;
      DWORD old = s->flags;
      s->flags = static_cast<DWORD>(lparam);
      return old;
    }
    case GGM_SETCOLOR:
      if (s && lparam) {
        const auto* colour = reinterpret_cast<const gauge_color*>(lparam);
        if (colour->reserved == 0) s->bar = colour->colour;
      }
      return 0;
    case GGM_ADVANCE:
      if (!s) return 0;
      s->position += wparam;
      if (percent(*s) - s->painted_percent > 5) repaint(window);
      return 1;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT CALLBACK gauge_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("gauge_proc", LRESULT(0), [&] { return handle(window, message, wparam, lparam); });
}

}  // namespace

bool register_gauge_class(HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = gauge_proc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = gauge_class;
  return RegisterClassA(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND create_gauge(HWND dialog, int item, int new_id, DWORD flags) {
  HWND over = GetDlgItem(dialog, item);
  if (!over) return nullptr;
  RECT rect;
  GetWindowRect(over, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  RECT client;
  GetClientRect(over, &client);
  HWND gauge = CreateWindowExA(0, gauge_class, "", WS_CHILD | WS_VISIBLE, rect.left, rect.top, client.right,
                               client.bottom, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(new_id)),
                               reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE)), nullptr);
  if (gauge) SendMessageA(gauge, GGM_SETFLAGS, 0, static_cast<LPARAM>(flags));
  return gauge;
}
