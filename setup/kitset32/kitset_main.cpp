#include <windows.h>

#include "boundary/guard.h"
#include "setup/kitset32/kitset_program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return boundary::Guard("WinMain", 1, [&] { return run_kitset(instance, kitset_options{}); });
}
