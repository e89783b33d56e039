#include "ombrel/services/system_entries.h"

#include <mutex>

namespace StrTools {
namespace {

struct TBinding {
  std::mutex lock;
  bool bound = false;
  TLibraryLoader loader = nullptr;
  TSystemEntries entries;
};

TBinding& Binding() {
  static TBinding binding;
  return binding;
}

template <class F>
F Entry(HMODULE module, const char* name) {
  return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

TSystemEntries Bind(TLibraryLoader loader) {
  auto load = [loader](const wchar_t* name) { return loader ? loader(name) : LoadLibraryW(name); };
  TSystemEntries e;
  e.RichEditClass = load(L"Riched32.dll") != nullptr;
  e.IdnToUnicode = Entry<TIdnToUnicode>(load(L"Normaliz.dll"), "IdnToUnicode");
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  e.IsWow64Process = Entry<TIsWow64Process>(kernel, "IsWow64Process");
  e.GetNativeSystemInfo = Entry<TGetNativeSystemInfo>(kernel, "GetNativeSystemInfo");
  e.GetProcessDEPPolicy = Entry<TGetProcessDEPPolicy>(kernel, "GetProcessDEPPolicy");
  e.SetProcessDEPPolicy = Entry<TSetProcessDEPPolicy>(kernel, "SetProcessDEPPolicy");
  e.GetSystemDEPPolicy = Entry<TGetSystemDEPPolicy>(kernel, "GetSystemDEPPolicy");
  e.LockSetForegroundWindow =
      Entry<TLockSetForegroundWindow>(GetModuleHandleW(L"user32.dll"), "LockSetForegroundWindow");
  return e;
}

}  // namespace

TSystemEntries SystemEntries() {
  TBinding& b = Binding();
  std::lock_guard<std::mutex> hold(b.lock);
  if (!b.bound) {
    b.entries = Bind(b.loader);
    b.bound = true;
  }
  return b.entries;
}

void SetSystemLibraryLoader(TLibraryLoader loader) {
  TBinding& b = Binding();
  std::lock_guard<std::mutex> hold(b.lock);
  b.loader = loader;
  b.bound = false;
}

}  // namespace StrTools
