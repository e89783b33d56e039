// What the library's window classes share: their state behind window long
// 0, the device's own white and black, the WM_COMMAND to the parent, bold
// copies of fonts and the titles of tabs and header columns.
#pragma once

#include <windows.h>

#include <new>

#include "base/window_rects.h"

template <class State>
State* window_state(HWND window) {
  return window ? reinterpret_cast<State*>(GetWindowLongPtrA(window, 0)) : nullptr;
}
inline void set_window_state(HWND window, void* state) {
  SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(state));
}

// The state's life: made on WM_CREATE (creation fails without it when
// required), deleted once WM_DESTROY was handled. Without a state the
// library's own messages answer 0 and the system's get the default.
template <class State, class Handle>
LRESULT with_window_state(HWND window, UINT message, WPARAM wparam, LPARAM lparam, bool required, Handle handle) {
  if (message == WM_CREATE) {
    State* fresh = new (std::nothrow) State;
    if (!fresh) return required ? -1 : 0;
    set_window_state(window, fresh);
  }
  State* s = window_state<State>(window);
  if (!s) return message >= WM_USER ? 0 : DefWindowProcA(window, message, wparam, lparam);
  const LRESULT result = handle(*s);
  if (message == WM_DESTROY) {
    set_window_state(window, nullptr);
    delete s;
  }
  return result;
}

// A class of the library's controls: one pointer of window extra bytes.
inline WNDCLASSA control_class(const char* name, WNDPROC procedure, HINSTANCE module,
                               UINT style = CS_HREDRAW | CS_VREDRAW) {
  WNDCLASSA wc{};
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = module;
  wc.lpszClassName = name;
  return wc;
}

inline COLORREF nearest_white(HDC dc) { return GetNearestColor(dc, RGB(255, 255, 255)); }
inline COLORREF nearest_black(HDC dc) { return GetNearestColor(dc, RGB(0, 0, 0)); }

// WM_COMMAND (control id, code 0, control) to the control's parent.
LRESULT send_command_to_parent(HWND control);

// A bold copy of a font, made when first asked for and again only when the
// font changes.
class BoldFont {
 public:
  BoldFont() = default;
  BoldFont(const BoldFont&) = delete;
  BoldFont& operator=(const BoldFont&) = delete;
  ~BoldFont();
  HFONT of(HFONT font);

 private:
  HFONT base_ = nullptr;
  HFONT bold_ = nullptr;
};

constexpr int TITLE_CENTRED = 0x04;
constexpr int TITLE_RIGHT = 0x08;
// A tab or column title in the context's font and text colour: inside the
// cell less one pixel, transparent, centred vertically on the text height
// with its leading (a pixel higher when the bottom is odd), 5 pixels in
// from the left, centred (a pixel left when the right edge is odd) or 5
// pixels from the right; clipped to the cell.
void draw_control_title(HDC dc, const RECT& cell, const char* text, int align);

// Where a control over a dialog's placeholder goes, and its text: the
// placeholder's own (cut to the buffer) when none is given.
struct OverPlaceholder {
  RECT rect;
  const char* text;
  char buffer[136];
};
bool over_placeholder(HWND placeholder, HWND dialog, PlaceholderFrame frame, const char* text, int text_size,
                      OverPlaceholder* out);
inline HWND dialog_item(HWND dialog, int item) { return dialog ? GetDlgItem(dialog, item) : nullptr; }
