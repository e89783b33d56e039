// TABCTRL_ZT: a strip of up to ten tabs of one width; a click on a tab
// makes it current and tells the parent with WM_COMMAND (control id, code
// 0, control). The parent shows and hides its pages itself.
#pragma once

#include <windows.h>

constexpr const char TAB_CONTROL_CLASS[] = "TABCTRL_ZT";
constexpr int TAB_MAX = 10;
constexpr int TAB_START_WIDTH = 60;
constexpr WPARAM TAB_STYLE_INDEX = 0xFFFF;  // TAB_SETFLAGS / TAB_GETFLAGS: the style

// Messages (wParam, lParam).
constexpr UINT TAB_ADD = 5129;       // value, text -> 1, 0 when full; (offset, NULL): left offset, 0
constexpr UINT TAB_SETFLAGS = 5131;  // index or TAB_STYLE_INDEX, flags -> 1, 0 for no such tab
constexpr UINT TAB_CURRENT = 5134;   // 0 | 1, index -> the current tab (1: then makes index current)
constexpr UINT TAB_GETFLAGS = 5135;  // index or TAB_STYLE_INDEX -> flags or style

// Style bits.
constexpr int TAB_PLAIN = 0x0400;        // plain titles, 16 pixels of extra width
constexpr int TAB_TRANSPARENT = 0x1000;  // the parent paints the background
constexpr int TAB_GRADIENT = 0x2000;
constexpr int TAB_STYLE_TF = 0x0C00;  // what the "TF" placeholder asks for

// Tab flags.
constexpr int TABF_CENTRED = 0x04;
constexpr int TABF_RIGHT = 0x08;
constexpr int TABF_LOCKED = 0x10;  // cannot be selected
constexpr int TABF_GREYED = 0x40;  // greyed title, cannot be selected

int register_tab_control(HINSTANCE module);
// NULL when text is NULL or creation fails.
HWND create_tab_control(HWND parent, const RECT* rect, int id, const char* text, int style);
// Over the placeholder; a NULL text takes the placeholder's (134 characters).
HWND create_tab_from_placeholder(HWND placeholder, HWND dialog, int id, const char* text, int style);
HWND create_tab_over_item(HWND dialog, int item, int id);
HFONT set_tab_font(HFONT font);  // returns the previous one
// Text height + external leading + 8 in the context's font (the screen's for NULL).
int tab_control_height(HDC dc);
// 0 with *index set; -1 right of the last tab. Left of the first counts as 0.
int tab_hit_test(HWND control, int x, int* index);
