#include "platform/components/window_class.h"

#include "platform/components/common_controls.h"

#include <map>
#include <stdexcept>

namespace comp {
namespace {

struct ClassEntry {
  std::wstring name;
  std::wstring system_class;
  WNDPROC default_proc;
};

// Unregisters at module unload (static destruction runs in DLL_PROCESS_DETACH).
class ClassRegistry {
 public:
  ~ClassRegistry() {
    for (auto& [key, entry] : classes_) UnregisterClassW(entry.name.c_str(), ModuleInstance());
  }
  std::map<std::wstring, ClassEntry> classes_;
};

ClassRegistry& registry() {
  static ClassRegistry r;
  return r;
}

std::wstring upper(std::wstring s) {
  CharUpperBuffW(s.data(), static_cast<DWORD>(s.size()));
  return s;
}

}  // namespace

void EnsureClassRegistry() { registry(); }

HINSTANCE ModuleInstance() {
  static HINSTANCE instance = [] {
    HMODULE m = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ModuleInstance), &m);
    return static_cast<HINSTANCE>(m);
  }();
  return instance;
}

const wchar_t* ControlProperty() {
  static std::wstring name = [] {
    wchar_t buffer[40];
    wsprintfW(buffer, L"ComponentLayer%08lX", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(ModuleInstance())));
    return std::wstring(buffer);
  }();
  return name.c_str();
}

WNDPROC RegisterControlClass(const std::wstring& name, const std::wstring& system_class, UINT style,
                             WNDPROC window_proc) {
  std::wstring key = upper(name);  // class names compare case-insensitively
  auto& classes = registry().classes_;
  if (auto it = classes.find(key); it != classes.end()) {
    // A descendant that superclasses another system class needs a class name of its own.
    if (lstrcmpiW(it->second.system_class.c_str(), system_class.c_str()) != 0)
      throw std::logic_error("window class name already used for another system class");
    return it->second.default_proc;
  }

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  WNDPROC default_proc = DefWindowProcW;
  if (!system_class.empty()) {
    if (!GetClassInfoExW(nullptr, system_class.c_str(), &wc)) {
      InitCommonControlClasses();  // the class may be one of the common controls
      wc.cbSize = sizeof wc;
      if (!GetClassInfoExW(nullptr, system_class.c_str(), &wc)) throw std::runtime_error("window class not available");
    }
    default_proc = wc.lpfnWndProc;
    wc.cbSize = sizeof wc;
    wc.style &= ~CS_GLOBALCLASS;
    wc.style |= style & CS_DBLCLKS;
  } else {
    wc.style = style & ~CS_GLOBALCLASS;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  }
  wc.lpfnWndProc = window_proc;
  wc.hInstance = ModuleInstance();
  wc.lpszClassName = name.c_str();
  wc.lpszMenuName = nullptr;
  if (!RegisterClassExW(&wc)) {
    // Left over under this instance (a module unloaded at the same address
    // without unregistering): its procedure is not ours, so replace it.
    if (GetLastError() != ERROR_CLASS_ALREADY_EXISTS || !UnregisterClassW(name.c_str(), ModuleInstance()) ||
        !RegisterClassExW(&wc))
      throw std::runtime_error("cannot register the window class");
  }
  classes[key] = ClassEntry{name, system_class, default_proc};
  return default_proc;
}

}  // namespace comp
