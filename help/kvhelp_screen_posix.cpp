#include "help/kvhelp_screen.h"

// The native build has no screen; it answers an ordinary one.
void kvhelp_platform_screen_size(int* width, int* height) {
  *width = 1280;
  *height = 1024;
}
