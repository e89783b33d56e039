#include <windows.h>

#include "boundary/guard.h"
#include "setup/wkset/wkset_program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return boundary::Guard("WinMain", 1, [&] { return run_wkset(instance, wkset_options{}); });
}
