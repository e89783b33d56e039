#include "base/freeimage_loader.h"

#include <cstdio>
#include <cstring>

#include "base/module_dir.h"

namespace {

// The @N of a stdcall name: every argument takes a multiple of 4 bytes.
template <class Result, class... Arguments>
constexpr int stdcall_argument_bytes(Result(WINAPI*)(Arguments...)) {
  return (0 + ... + static_cast<int>((sizeof(Arguments) + 3) / 4 * 4));
}

#define FI_POINTER(result, name, bytes, parameters, arguments, neutral) \
  using name##_fn = result(WINAPI*) parameters;                         \
  static_assert(stdcall_argument_bytes(static_cast<name##_fn>(nullptr)) == bytes, "@N of " #name);
FREEIMAGE_FUNCTIONS(FI_POINTER)
#undef FI_POINTER

struct Binding {
#define FI_FIELD(result, name, bytes, parameters, arguments, neutral) name##_fn name;
  FREEIMAGE_FUNCTIONS(FI_FIELD)
#undef FI_FIELD
};

HMODULE module = nullptr;
Binding bound{};

void bind_all() {
#define FI_BIND(result, name, bytes, parameters, arguments, neutral) \
  bound.name = reinterpret_cast<name##_fn>(GetProcAddress(module, "_FreeImage_" #name "@" #bytes));
  FREEIMAGE_FUNCTIONS(FI_BIND)
#undef FI_BIND
}

}  // namespace

char* freeimage_dll_path(char* out, size_t size, const char* directory) {
  if (!out || !size) return out;
  size_t n = directory ? std::strlen(directory) : 0;
  while (n && (directory[n - 1] == '\\' || directory[n - 1] == '/')) --n;
  std::snprintf(out, size, "%.*s\\%s", static_cast<int>(n), directory ? directory : "", FREEIMAGE_DLL_NAME);
  return out;
}

int freeimage_load(const char* directory) {
  if (module) return 1;
  char own[MAX_PATH];
  if (!directory) {
    // Never the search order: a planted DLL elsewhere is not taken.
    if (!own_module_dir(own, sizeof own)) return 0;
    directory = own;
  }
  char path[MAX_PATH];
  freeimage_dll_path(path, sizeof path, directory);
  module = LoadLibraryA(path);
  if (!module) return 0;
  bind_all();
  return 1;
}

int freeimage_loaded() { return module != nullptr; }

int freeimage_function_count() {
#define FI_COUNT(result, name, bytes, parameters, arguments, neutral) +1
  return 0 FREEIMAGE_FUNCTIONS(FI_COUNT);
#undef FI_COUNT
}

#define FI_WRAPPER(result, name, bytes, parameters, arguments, neutral) \
  result FreeImage_##name parameters {                                  \
    if (bound.name) return bound.name arguments;                        \
    return neutral;                                                     \
  }
FREEIMAGE_FUNCTIONS(FI_WRAPPER)
#undef FI_WRAPPER
