// The list-select control's state, for the kit's own helpers that work
// on a control (type-ahead).
#pragma once

#include <windows.h>

#include "forms/ctlkit/listselect.h"

struct ListState {
  dlist* list;
  int top;  // 1-based
  int visible;
  int row_height;
  HWND vscroll;
  uint32_t style;
  HFONT font;
  bool focus;
  int current;  // 1-based, 0 = none
  HWND hscroll;
  int hstep;
  int inset;
  listselect_paint_fn paint;
  HWND owner;
  int anchor;  // first row of a Shift extension, 0 = none
  // Mouse.
  bool button_down;
  bool drag_asked;
  bool dragging;
  HCURSOR drag_cursor;  // shown while a drag is outside the control
  int scroll_direction;
  int last_click_row;
  DWORD last_click_time;
};

ListState* listselect_state(HWND window);
void listselect_clear_type_ahead();  // a click clears the typed prefix
