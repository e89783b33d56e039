#include "base/module_dir.h"

#include <windows.h>

#include "base/path_tools.h"

bool own_module_dir(char* out, size_t size) {
  HMODULE self = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(&own_module_dir), &self))
    return false;
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(self, path, sizeof path);
  if (!n || n >= sizeof path) return false;
  const char* name = file_name_part(path);
  size_t length = name - path;
  if (length > 3 && (path[length - 1] == '\\' || path[length - 1] == '/')) --length;
  if (length >= size) return false;
  path[length] = 0;
  for (size_t i = 0; i <= length; ++i) out[i] = path[i];
  return true;
}
