// What the library's window classes share: their state behind window long
// 0, the device's own white and black, the WM_COMMAND to the parent, bold
// copies of fonts and the titles of tabs and header columns.
#pragma once

#include <windows.h>

template <class State>
State* window_state(HWND window) {
  return window ? reinterpret_cast<State*>(GetWindowLongPtrA(window, 0)) : nullptr;
}
inline void set_window_state(HWND window, void* state) {
  SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(state));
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

// The placeholder's text, at most size - 1 characters, when text is NULL.
const char* text_or_placeholder(const char* text, HWND placeholder, char* buffer, int size);
