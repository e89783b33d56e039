// The installer's progress gauge, window class "ztGAUGEc": a frame with a
// bar and the percentage, repainted only when the percentage has risen by
// more than 5 points.
#pragma once

#include <windows.h>

#include <cstdint>

constexpr const char* gauge_class = "ztGAUGEc";

enum : UINT {
  GGM_SETRANGE = 2125,    // wParam position, lParam range (0 keeps it); repaints
  GGM_SETFLAGS = 2126,    // lParam flags; returns the old ones
  GGM_SETCOLOR = 2127,    // lParam gauge_color; taken when its third word is 0
  GGM_ADVANCE = 2128,     // wParam bytes
  GGM_QUERYCOLOR = 2154,  // to the parent before every paint, lParam gauge_color
};

constexpr DWORD GAUGE_SHOW_PERCENT = 1;

// {gauge, id, 0, colour}: the parent may change the colour.
struct gauge_color {
  HWND gauge;
  DWORD id;
  DWORD reserved;
  COLORREF colour;
};
static_assert(sizeof(void*) != 4 || sizeof(gauge_color) == 16);

bool register_gauge_class(HINSTANCE instance);
// A gauge over the dialog item, with the item's client size.
HWND create_gauge(HWND dialog, int item, int new_id, DWORD flags);
