// Frame3ZT: a passive child window drawing a two-pixel 3D edge, sunken or
// raised, around its client area. Created disabled so that it never takes
// the mouse from the controls it surrounds.
#pragma once

#include <windows.h>

constexpr const char FRAME3_CLASS[] = "Frame3ZT";

constexpr UINT FRM_SETNOERASE = 1231;  // lParam: bit 0 = do not erase the background

// Window style bits of the look.
constexpr DWORD FRAME3_RAISED = 0x1;    // else sunken
constexpr DWORD FRAME3_OPEN_TOP = 0x2;  // with FRAME3_RAISED: no top lines

// Registers the class once (style 0, arrow cursor, no brush); the list
// control's registration calls it too. 1, or 0 when registration fails.
int register_frame3_class(HINSTANCE module);

// NULL for an empty rectangle. The window gets style | WS_CHILD | WS_VISIBLE.
HWND create_frame3(const RECT* rect, HWND parent, int id, DWORD style);
// Over the placeholder's rectangle in the dialog; NULL for an empty one.
HWND create_frame3_from_placeholder(HWND placeholder, HWND dialog, int id, DWORD style);
HWND create_frame3_over_item(HWND dialog, int item, int id);

// The edge over rect as a frame with that window style draws it; the list
// control draws its sunken edge with it.
void draw_frame3_edge(HDC dc, const RECT& rect, DWORD style);
