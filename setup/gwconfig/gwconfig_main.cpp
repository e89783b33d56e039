/*
 * Runs run_gwconfig inside boundary::Guard and returns the result as exit code.
 */
#include <windows.h>

#include "boundary/guard.h"
#include "setup/gwconfig/gwconfig_program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return boundary::Guard("WinMain", 1, [&] { return run_gwconfig(instance); });
}
