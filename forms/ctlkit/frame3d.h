// The kit's 3D frame: a disabled child that draws a sunken two-pixel edge.
// Its class is registered together with the list-select class.
#pragma once

#include <windows.h>

enum : UINT { FRM_SETNOERASE = 1231 };  // lParam: the flags
enum : LONG { FRM_NOERASE = 0x1 };

extern char kit_frame_class[32];  // "Frame3ZT%lX"
extern char kit_list_class[32];   // "LDUwinDLL%lX"

// Both class names from one tick count; 0 when the list class fails.
BOOL register_listselect_classes(HINSTANCE instance);
void unregister_listselect_classes(HINSTANCE instance);

HWND create_frame3d_over(HWND control, HWND dialog, int id, DWORD extra_style);
HWND create_frame3d_from_item(HWND dialog, int item, int new_id);
// The frame's edge, also for WM_PRINTCLIENT.
void frame3d_paint(HWND frame, HDC dc);

extern "C" LRESULT WINAPI frame3d_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
