// HEADCTRL_ZT: a row of up to ten titled columns above a list. A click on
// a column makes it the sort column and tells the parent with WM_COMMAND
// (control id, code 0, control); dragging a border resizes the column left
// of it, with a dotted tracking line drawn over the linked list window.
#pragma once

#include <windows.h>

#include <cstdint>

constexpr const char HEADER_CONTROL_CLASS[] = "HEADCTRL_ZT";
constexpr const char HEADER_RESIZE_CURSOR[] = "RSZ";
constexpr int HEADER_MAX_COLUMNS = 10;
constexpr int HEADER_MIN_WIDTH = 10;    // HCM_SETCOLUMNWIDTH refuses less
constexpr int HEADER_RESIZE_ZONE = 10;  // pixels at each edge of a column
constexpr int HEADER_KEEP_WIDTH = 20;   // a resize leaves the neighbours this much

// Messages (wParam, lParam).
constexpr UINT HCM_ADDCOLUMN = 5129;          // width, title -> 1, 0 when full
constexpr UINT HCM_GETCOLUMNPOS = 5130;       // column, HeaderColumnPos* -> 1 or 0
constexpr UINT HCM_SETCOLUMNFLAGS = 5131;     // column, flags -> 1 or 0
constexpr UINT HCM_SETCOLUMNWIDTH = 5132;     // column, width (>= 10) -> 0
constexpr UINT HCM_SETLINKEDWINDOW = 5133;    // window -> 0
constexpr UINT HCM_SORTCOLUMN = 5134;         // 0 | 1, column -> the sort column (1: then sets it)
constexpr UINT HCM_GETPREVSORTCOLUMN = 5135;  // -> the previous sort column
constexpr UINT HCM_RESETWIDTH = 5136;         // column or -1 -> 0
constexpr UINT HCM_SETCOLUMNTITLE = 5137;     // column, title -> 0

struct HeaderColumnPos {
  int32_t left, width;
};
static_assert(sizeof(HeaderColumnPos) == 8);

// Column flags.
constexpr int HCF_PRESSED = 0x02;  // while the mouse button is down on it
constexpr int HCF_CENTRED = 0x04;
constexpr int HCF_RIGHT = 0x08;
constexpr int HCF_NO_SORT = 0x10;  // never pressed, never bold
constexpr int HCF_FIXED = 0x20;    // no resize zone on either edge

// header_hit_test zones.
constexpr int HEADER_ZONE_NONE = 0;
constexpr int HEADER_ZONE_LEFT = 1;   // resizes the previous column
constexpr int HEADER_ZONE_RIGHT = 2;  // resizes this column

int register_header_class(HINSTANCE module);
HWND create_header_from_placeholder(HWND placeholder, HWND dialog, int id, const char* text);
HWND create_header_over_item(HWND dialog, int item, int id);
HFONT set_header_font(HFONT font);
// The zone at x (client coordinates), -1 over no column; *column and
// *rect (may be NULL) receive the column and its span over the client
// height.
int header_hit_test(HWND control, int x, int* column, RECT* rect);
