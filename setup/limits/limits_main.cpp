#include <windows.h>

#include "limits_dialog.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  try {
    return run_limits(instance);
  } catch (...) {
    return 1;
  }
}
