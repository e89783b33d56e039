#include "base/window_classes.h"

#include <map>
#include <string>

#include "base/ascii_case.h"
#include "base/tools_settings.h"

namespace {

struct NoCase {
  bool operator()(const std::string& a, const std::string& b) const { return ascii_compare_nocase(a, b) < 0; }
};

// Runs its destructor when the module unloads (DLL_PROCESS_DETACH) or the
// program ends: no class of this copy outlives its window procedures.
class ClassRegistry {
 public:
  ~ClassRegistry() {
    for (auto& [name, module] : classes) UnregisterClassA(name.c_str(), module);
  }
  std::map<std::string, HINSTANCE, NoCase> classes;
};

ClassRegistry& registry() {
  static ClassRegistry r;
  return r;
}

}  // namespace

HINSTANCE base_own_module() {
  static HINSTANCE module = [] {
    HMODULE m = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&base_own_module), &m);
    return static_cast<HINSTANCE>(m);
  }();
  return module;
}

HINSTANCE base_class_module() {
  HINSTANCE module = tools_class_module();
  return module ? module : base_own_module();
}

HINSTANCE register_base_class(WNDCLASSA wc) {
  if (!wc.lpszClassName) return nullptr;
  auto& classes = registry().classes;
  if (auto it = classes.find(wc.lpszClassName); it != classes.end()) return it->second;
  if (!wc.hInstance) wc.hInstance = base_class_module();
  wc.style &= ~CS_GLOBALCLASS;
  if (!RegisterClassA(&wc)) {
    // Left behind under this module by a copy that unloaded without
    // unregistering (its procedure is gone): replace it.
    if (GetLastError() != ERROR_CLASS_ALREADY_EXISTS || !UnregisterClassA(wc.lpszClassName, wc.hInstance) ||
        !RegisterClassA(&wc))
      return nullptr;
  }
  classes[wc.lpszClassName] = wc.hInstance;
  return wc.hInstance;
}

HINSTANCE base_class_instance(const char* name) {
  if (!name) return nullptr;
  auto& classes = registry().classes;
  auto it = classes.find(name);
  return it == classes.end() ? nullptr : it->second;
}

void unregister_base_class(const char* name) {
  if (!name) return;
  auto& classes = registry().classes;
  auto it = classes.find(name);
  if (it == classes.end()) return;
  UnregisterClassA(it->first.c_str(), it->second);
  classes.erase(it);
}
