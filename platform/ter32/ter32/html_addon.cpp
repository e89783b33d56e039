#include "platform/ter32/ter32/html_addon.h"

#include "platform/ter32/include/ter32_api.h"
#include "platform/ter32/ter32/control.h"
#include "base/clipboard_text.h"
#include "base/win_handles.h"

namespace ter {

namespace {

// The add-on beside this module, never one the search path happens to find.
HMODULE addon() {
  if (HMODULE loaded = GetModuleHandleW(L"HTS32.DLL")) return loaded;
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(module_handle(), path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return nullptr;
  std::wstring folder(path, n);
  folder.resize(folder.find_last_of(L"\\/") + 1);
  return LoadLibraryW((folder + L"HTS32.DLL").c_str());  // kept for the process
}

template <class F>
F* addon_function(const char* name) {
  HMODULE module = addon();
  return module ? reinterpret_cast<F*>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace

bool read_html_through_addon(HWND hwnd, const std::string& html) {
  auto read = addon_function<decltype(HtsRead)>("HtsRead");
  if (!read) return false;
  GlobalBlock block = global_block_of(html.data(), html.size());
  return block && read(hwnd, 1, 0, block.get(), static_cast<long>(html.size()), 0);
}

bool write_html_through_addon(HWND hwnd, std::string& html) {
  auto save = addon_function<decltype(HtsSave)>("HtsSave");
  HGLOBAL out = nullptr;
  long size = 0;
  if (!save || !save(hwnd, 1, 0, &out, &size)) return false;
  GlobalBlock block(out);
  GlobalLockScope lock(block.get());
  const char* p = lock.as<const char>();
  if (!p || size < 0 || static_cast<SIZE_T>(size) > lock.size()) return false;
  html.assign(p, static_cast<size_t>(size));
  return true;
}

bool pictures_blocked(HWND hwnd) {
  HMODULE loaded = GetModuleHandleW(L"HTS32.DLL");
  auto options =
      loaded
          ? reinterpret_cast<decltype(HtsGetOptions)*>(reinterpret_cast<void*>(GetProcAddress(loaded, "HtsGetOptions")))
          : nullptr;
  return options && (options(hwnd) & HTS_NO_PICTURES);
}

}  // namespace ter
