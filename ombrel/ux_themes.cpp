#include "ombrel/ux_themes.h"

#include <commctrl.h>

#include <mutex>
#include <string>

#include "ombrel/services/module_entry.h"
#include "ombrel/system_library.h"

namespace UxThemes {

namespace {

struct TBinding {
  std::mutex lock;  // only the binding is guarded; the rest runs on the UI thread
  HMODULE module = nullptr;
  int loads = 0;
  TUxThemeEntries entries;
};

TBinding& Binding() {
  static TBinding binding;
  return binding;
}

// What loading the library module would do, done at first use instead:
// DllMain must not load libraries.
void StartUp() {
  static std::once_flag once;
  std::call_once(once, [] {
    InitCommonControlsAll();
    LoadUxTheme();
  });
}

}  // namespace

bool LoadUxTheme() {
  TBinding& b = Binding();
  std::lock_guard<std::mutex> hold(b.lock);
  if (!b.module) {
    bool loaded = false;
    b.module = OmbrelSystem::LoadSystemLibrary(L"UxTheme.dll", &loaded);
    if (loaded) ++b.loads;
    if (b.module) {
#define OMBREL_UXTHEME_BIND(name) b.entries.name = StrTools::ModuleEntry<decltype(&::name)>(b.module, #name);
      OMBREL_UXTHEME_ENTRIES(OMBREL_UXTHEME_BIND)
#undef OMBREL_UXTHEME_BIND
    }
  }
  return b.module != nullptr;
}

const TUxThemeEntries& UxTheme() {
  StartUp();
  return Binding().entries;
}

HMODULE UxThemeLibrary() {
  StartUp();
  return Binding().module;
}

int UxThemeLoads() {
  StartUp();
  return Binding().loads;
}

bool HasManifest() {
  wchar_t path[MAX_PATH + 1];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH + 1);
  if (length > 0 && length <= MAX_PATH) {
    std::wstring manifest = std::wstring(path, length) + L".manifest";
    DWORD attributes = GetFileAttributesW(manifest.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  }
  return FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) != nullptr;
}

bool ThemesEnabled() {
  const TUxThemeEntries& theme = UxTheme();
  if (!UxThemeLibrary() || !HasManifest()) return false;
  if (!theme.IsAppThemed || !theme.IsAppThemed()) return false;
  return theme.IsThemeActive && theme.IsThemeActive();
}

bool SetWindowThemed(HWND window, bool enable) {
  const TUxThemeEntries& theme = UxTheme();
  if (!window || !theme.SetWindowTheme) return false;
  bool themed = enable && ThemesEnabled();
  if (themed) theme.SetWindowTheme(window, nullptr, nullptr);
  else theme.SetWindowTheme(window, L"", L"");
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  return themed;
}

void InitCommonControlsAll() {
  static_assert(sizeof(INITCOMMONCONTROLSEX) == 8, "the common-controls record");
  using TInit = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  auto init = StrTools::ModuleEntry<TInit>(GetModuleHandleW(L"ComCtl32.dll"), "InitCommonControlsEx");
  if (!init) return;
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), 0xFFFFFFFF};
  init(&controls);
}

}  // namespace UxThemes
