/*
 * Looks up optional Windows libraries and functions and keeps the results in one table.
 * SystemEntries fills it on the first call and hands out copies, so a later rebinding does not
 * change a table a caller already holds. SetSystemLibraryLoader only clears the bound mark; the
 * loading itself waits for the next SystemEntries.
 */
#include "ombrel/services/system_entries.h"

#include <mutex>

#include "ombrel/services/module_entry.h"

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

TSystemEntries Bind(TLibraryLoader loader) {
  auto load = [loader](const wchar_t* name) { return loader ? loader(name) : LoadLibraryW(name); };
  TSystemEntries e;
  e.RichEditClass = load(L"Riched32.dll") != nullptr;
  HMODULE normaliz = load(L"Normaliz.dll");
  e.IdnToAscii = ModuleEntry<TIdnToAscii>(normaliz, "IdnToAscii");
  e.IdnToUnicode = ModuleEntry<TIdnToUnicode>(normaliz, "IdnToUnicode");
  // kernel32 is already mapped in a Win32 process, so its handle is fetched without the
  // replaceable loader.
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  e.IsWow64Process = ModuleEntry<TIsWow64Process>(kernel, "IsWow64Process");
  e.GetNativeSystemInfo = ModuleEntry<TGetNativeSystemInfo>(kernel, "GetNativeSystemInfo");
  e.GetProcessDEPPolicy = ModuleEntry<TGetProcessDEPPolicy>(kernel, "GetProcessDEPPolicy");
  e.SetProcessDEPPolicy = ModuleEntry<TSetProcessDEPPolicy>(kernel, "SetProcessDEPPolicy");
  e.GetSystemDEPPolicy = ModuleEntry<TGetSystemDEPPolicy>(kernel, "GetSystemDEPPolicy");
  e.LockSetForegroundWindow =
      ModuleEntry<TLockSetForegroundWindow>(GetModuleHandleW(L"user32.dll"), "LockSetForegroundWindow");
  return e;
}

}  // namespace

TSystemEntries SystemEntries() {
  TBinding& b = Binding();
  std::lock_guard<std::mutex> hold(b.lock);
  if (!b.bound) {
    // Runs with the lock held, so other threads wait for a complete table. A loader must not call
    // SystemEntries itself, as the mutex is not recursive.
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
