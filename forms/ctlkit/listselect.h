// The kit's list-select control: the rows of a dlist, one per line, with
// single or multiple selection, a focus row, keyboard and mouse
// navigation, scroll bars and dragging rows out onto other windows.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "forms/ctlkit/dlist.h"

// To the control.
enum : UINT {
  LDUM_SETFOCUSMARK = 1608,
  LDUM_MARKCURRENT = 1609,
  LDUM_MEASUREFONT = 1610,
  LDUM_UPDATESCROLL = 1612,
  LDUM_REFRESH = 1613,
  LDUM_SETLIST = 1614,
  LDUM_SELECTNODE = 1618,
  LDUM_SETFONT = 1621,
  LDUM_GETHOFFSET = 1624,
  LDUM_REDRAWROW = 1625,
};

// To the parent.
enum : UINT {
  LDUN_GETDESCRIPTOR = 1611,  // id, listselect_desc*
  LDUN_KEY = 1615,            // a character, or 256 x a key code; the control
  LDUN_FOCUS = 1616,          // WM_SETFOCUS or WM_KILLFOCUS, the control
  LDUN_SELECT = 1617,         // 1-based position, the control
  LDUN_DROP = 1619,           // window under the cursor, POINT* in screen coordinates
  LDUN_GETDRAGCURSOR = 1620,  // 1, the control; result: cursor names, or 0 = no dragging
  LDUN_DBLCLK = 1622,         // key flags, node
  LDUN_PAINT = 1623,          // control, list; 256 = the parent painted everything
  LDUN_RCLICK = 1626,         // key flags, mouse position
};
constexpr LRESULT LDUN_PAINTED_ALL = 256;

enum : uint32_t {
  LSS_FRAME = 0x1,
  LSS_MULTIPLE = 0x2,
  LSS_NOSETFONT = 0x20,
  LSS_HSCROLL = 0x80,
  LSS_SUNKEN = 0x100,
};
constexpr int kHScrollStep = 20;  // pixels per horizontal step

using listselect_paint_fn = void(WINAPI*)(dlist_node* node, HDC dc, RECT* row, BOOL selected, HWND owner);

// What the parent fills in when the control asks at creation.
struct listselect_desc {
  dlist* list;                // null: the control stays empty
  int32_t row_height;         // 0: from the font
  listselect_paint_fn paint;  // null: the default painter
  uint32_t style;
  HFONT font;  // null: the system font
  HWND owner;  // passed to the paint callback
};
#if !defined(_WIN64)
static_assert(sizeof(listselect_desc) == 24);
static_assert(offsetof(listselect_desc, style) == 12);
static_assert(offsetof(listselect_desc, owner) == 20);
#endif

extern "C" LRESULT WINAPI listselect_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

HWND create_listselect_over(HWND dialog, int item, int new_id, BOOL keep_background);
// A framed list with a header from a placeholder whose text is
// "title,width,flags;..."; returns the list window.
HWND create_header_list(HWND dialog, int placeholder, int list_id, int header_id, int frame_id, BOOL keep_background);
// Selects a row by typing; returns the node selected, or null.
dlist_node* listselect_type_ahead(HWND list_window, char typed, int text_offset, int flags);
