// The mail merge form: data file, separators, address field, form file,
// subject and message options; the merge runs on the host's send command.
#pragma once

#include <windows.h>

constexpr char kMergeFormClass[] = "wkfdlg_mrg";
constexpr unsigned kMergeVersion = 0x102;  // older hosts do not answer WM_F_BROWSEFILE

bool merge_form_register(HINSTANCE instance);
HWND merge_form_create(HINSTANCE instance, HWND frame);
// Modal message dialog by template name ("VER", "SEPS", ...); its id.
INT_PTR merge_message(HWND owner, const char* name);
// The dialog font, created by the first form and deleted with the last.
HFONT merge_font_acquire();
void merge_font_release();

extern "C" LRESULT WINAPI MrgProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
extern "C" INT_PTR WINAPI generic_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
