#include "base/window_rects.h"

void get_child_rect_ex(HWND window, RECT* rect, int flags) {
  if (!rect) return;
  *rect = RECT{};
  if (!window) return;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if ((flags & CHILD_RECT_RESTORED) && GetWindowPlacement(window, &placement)) {
    *rect = placement.rcNormalPosition;  // already in the parent's client coordinates for a child
    if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) {
      HWND parent = GetParent(window);
      if (parent) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(rect), 2);
    }
    return;
  }
  GetWindowRect(window, rect);
  HWND parent = GetParent(window);
  if (parent) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(rect), 2);
}

void get_child_rect(HWND window, RECT* rect) { get_child_rect_ex(window, rect, 0); }

void get_rect_relative_to(HWND window, HWND reference, RECT* rect) {
  if (!rect) return;
  *rect = RECT{};
  if (!window) return;
  GetWindowRect(window, rect);
  if (reference) MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(rect), 2);
}

HWND find_caption_parent(HWND window) {
  for (HWND w = window ? GetParent(window) : nullptr; w; w = GetParent(w))
    if ((GetWindowLongA(w, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) return w;
  return nullptr;
}

void placeholder_rect(HWND placeholder, HWND dialog, RECT* rect, PlaceholderFrame frame) {
  *rect = RECT{};
  if (!placeholder || !dialog) return;
  RECT window, outer, client;
  GetWindowRect(placeholder, &window);
  GetWindowRect(dialog, &outer);
  GetClientRect(placeholder, &client);
  int left = window.left - outer.left, top = window.top - outer.top;
  const LONG style = GetWindowLongA(dialog, GWL_STYLE);
  const bool less = frame == LESS_FRAME_UNLESS_CHILD ? !(style & WS_CHILD) : (style & WS_CAPTION) == WS_CAPTION;
  if (less) {
    left -= GetSystemMetrics(SM_CXDLGFRAME);
    top -= GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYDLGFRAME);
  }
  *rect = RECT{left, top, left + client.right, top + client.bottom};
}

void placeholder_text(HWND placeholder, char* out, int size) {
  if (!out || size <= 0) return;
  out[0] = 0;
  if (placeholder) GetWindowTextA(placeholder, out, size);
}
