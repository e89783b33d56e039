// The telephone note form: addressees, the caller and the number, what the
// caller did and wants, a memo; sending turns it into a German message.
#pragma once

#include <windows.h>

constexpr char kTelnoteFormClass[] = "wkfdlg_tm";

bool telnote_form_register(HINSTANCE instance);
// The "TM" form in the frame, filled in and focused; null when the dialog
// cannot be created (after telling the user).
HWND telnote_form_create(HINSTANCE instance, HWND frame, const char* data);

extern "C" LRESULT WINAPI FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
