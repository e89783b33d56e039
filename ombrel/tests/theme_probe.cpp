// A program that reports how the theme binding sees it: built once without
// a manifest and once with a manifest resource; a test also copies the
// first beside a manifest file.
#include <windows.h>

#include <cstdio>

#include "ombrel/ux_themes.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  FILE* out = _wfopen(argv[1], L"wb");
  if (!out) return 3;
  std::fprintf(out, "bound=%d manifest=%d enabled=%d themed=%d unthemed=%d null=%d\n",
               UxThemes::UxThemeLibrary() != nullptr, UxThemes::HasManifest(), UxThemes::ThemesEnabled(),
               UxThemes::SetWindowThemed(window, true), UxThemes::SetWindowThemed(window, false),
               UxThemes::SetWindowThemed(nullptr, true));
  std::fclose(out);
  DestroyWindow(window);
  return 0;
}
