// An entry of a module bound by name at run time.
#pragma once

#include <windows.h>

namespace StrTools {

// Empty when the module or the entry is missing.
template <class F>
F ModuleEntry(HMODULE module, const char* name) {
  return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace StrTools
