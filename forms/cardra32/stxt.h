// sTXTc, the styled static text of the card templates: a font of its own
// from its specification, lines split at CR and LF, on white.
#pragma once

#include <windows.h>

constexpr char kStxtClass[] = "sTXTc";
// lParam a specification "face,size,flags,text": everything set anew.
constexpr UINT STXT_SETSPEC = 1739;

bool stxt_register(HINSTANCE instance);
void stxt_unregister(HINSTANCE instance);

extern "C" LRESULT WINAPI stxt_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
