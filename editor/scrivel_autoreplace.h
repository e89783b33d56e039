// The process-wide autoreplacement list behind the three exports.
#pragma once

#include <windows.h>

// Replaces the word before the caret when the list holds it.
void autoreplace_in(HWND control);
