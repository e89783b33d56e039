/*
 * Starts the limits program and returns run_limits's result as exit code.
 */
#include <windows.h>

#include "setup/limits/limits_dialog.h"
#include "boundary/guard.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return boundary::Guard("WinMain", 1, [&] { return run_limits(instance); });
}
