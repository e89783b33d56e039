/*
 * Answers with the primary monitor's width and height in pixels.
 */
#include <windows.h>

#include "help/kvhelp_screen.h"

void kvhelp_platform_screen_size(int* width, int* height) {
  *width = GetSystemMetrics(SM_CXSCREEN);
  *height = GetSystemMetrics(SM_CYSCREEN);
}
