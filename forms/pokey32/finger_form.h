// The Finger form: a host and a search edit, a button that runs the query
// through the host's TCP services, and a read-only output pane.
#pragma once

#include <windows.h>

constexpr char kFingerFormClass[] = "wkfdlg_fn";
constexpr unsigned kFingerPort = 79;

bool finger_form_register(HINSTANCE instance);
HWND finger_form_create(HINSTANCE instance, HWND frame, const char* data);

extern "C" LRESULT WINAPI FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
