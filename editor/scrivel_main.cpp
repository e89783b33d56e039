// The library's entry point: keep the module and hand it to the base
// library, with the module's directory as the program directory.
#include <windows.h>

#include <cstring>

#include "base/tools_settings.h"
#include "editor/scrivel_state.h"

namespace {
HINSTANCE module_handle;
}

HINSTANCE scrivel_module() { return module_handle; }

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  module_handle = instance;
  tools_init(16, instance, instance);
  char path[MAX_PATH] = "";
  DWORD length = GetModuleFileNameA(instance, path, MAX_PATH);
  if (length > 0 && length < MAX_PATH) {
    char* slash = std::strrchr(path, '\\');
    char* other = std::strrchr(path, '/');
    if (other > slash) slash = other;
    if (slash) *slash = 0;
    set_program_dir(path);
  }
  return TRUE;
}
