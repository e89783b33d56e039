#include <windows.h>

#include "setup/limits/limits_dialog.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  try {
    return run_limits(instance);
  } catch (...) {
    return 1;
  }
}
