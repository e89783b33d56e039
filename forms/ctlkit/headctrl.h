// The kit's column header: up to ten titled columns drawn as raised
// buttons, resized by dragging their edges, clicked to pick the sort column.
#pragma once

#include <windows.h>

#include <cstdint>

enum : UINT {
  HCM_ADDCOLUMN = 5129,        // width (held to 0..65535), title; 0 when ten columns exist
  HCM_GETCOLUMNPOS = 5130,     // column, int32_t[2] (left, width)
  HCM_SETCOLUMNFLAGS = 5131,   // column, flags in LOWORD
  HCM_SETCOLUMNWIDTH = 5132,   // column, width (10 to 65535, else refused)
  HCM_SETLINKEDWINDOW = 5133,  // window
  HCM_SORTCOLUMN = 5134,       // 0: query; else lParam the column; returns the old sort column
  HCM_GETPREVSORTCOLUMN = 5135,
};

enum : uint16_t {
  HCF_PRESSED = 0x2,
  HCF_CENTRED = 0x4,
  HCF_RIGHT = 0x8,
  HCF_NOSORT = 0x10,  // never pressed, never bold
  HCF_FIXED = 0x20,   // no resize zones at its edges
};

constexpr int kHeadMaxColumns = 10;

extern char kit_headctrl_class[32];  // "HEADCTRL_ZT%lX"

BOOL register_headctrl_class(HINSTANCE instance);
void unregister_headctrl_class(HINSTANCE instance);
HFONT headctrl_set_font(HFONT font);  // returns the previous one

HWND create_headctrl_over(HWND control, HWND dialog, int id, const char* text);
HWND create_headctrl_from_item(HWND dialog, int item, int new_id);

// Painting for WM_PAINT and WM_PRINTCLIENT alike.
void headctrl_paint(HWND header, HDC dc);
// Tests see which font each title is drawn with.
using headctrl_title_seam = void (*)(int column, HFONT font);
void headctrl_set_title_seam(headctrl_title_seam seam);

extern "C" LRESULT WINAPI headctrl_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
