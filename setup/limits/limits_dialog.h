// The LIMITS dialog: shows the four limits and, on "Sauver", checks and
// writes them.
#pragma once

#include <windows.h>

#include "setup/limits/limits_registry.h"
#include "setup/limits/size_limits.h"

struct limits_dialog {
  limit_values values{};
  limit_hives hives;
  // Tells the user an edit holds no valid size; tests record it instead.
  void (*show_refusal)(HWND dialog, const wchar_t* text) = nullptr;
  INT_PTR result = 0;  // IDOK or IDCANCEL once the dialog ended
};

// lParam of WM_INITDIALOG: the limits_dialog.
INT_PTR CALLBACK limits_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The program: reads the limits, runs the dialog, writes on "Sauver".
int run_limits(HINSTANCE instance);
