/*
 * Answers the screen size through a replaceable function, falling back to the platform's while
 * none is set.
 */
#include "help/kvhelp_screen.h"

namespace {
kvhelp_screen_source g_source = nullptr;
}

void kvhelp_screen_size(int* width, int* height) { (g_source ? g_source : kvhelp_platform_screen_size)(width, height); }

kvhelp_screen_source kvhelp_set_screen_source(kvhelp_screen_source source) {
  // Not null even at first, so a caller can pass it back later.
  kvhelp_screen_source old = g_source ? g_source : kvhelp_platform_screen_size;
  g_source = source;
  return old;
}
