// The screen size the help window is placed for, behind a seam for tests.
#pragma once

using kvhelp_screen_source = void (*)(int* width, int* height);

// The build's own source: GetSystemMetrics under Win32, 1280 x 1024 natively.
void kvhelp_platform_screen_size(int* width, int* height);
void kvhelp_screen_size(int* width, int* height);
// NULL restores the platform's source; returns the previous one.
kvhelp_screen_source kvhelp_set_screen_source(kvhelp_screen_source source);
