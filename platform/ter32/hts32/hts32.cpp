// The HTML add-on: global and per-control settings and the by-name entry
// points. Reading and writing HTML answer failure until the converter is
// built; the settings are kept already.
#define HTS32_BUILD
#include "platform/ter32/include/ter32_api.h"
#include "boundary/guard.h"

#include <map>
#include <string>

namespace {

struct Settings {
  std::string temp_folder;
  std::string export_dir;   // setting one
  std::string export_name;  // setting two: base name of pictures written beside the page
  DWORD global_options = 0;
  DWORD options2 = 0;
  std::map<HWND, DWORD> control_options;
  std::map<HWND, HWND> owners;
};

Settings& settings() {
  static Settings s;
  return s;
}

template <class F>
BOOL guarded(F&& body) noexcept {
  return boundary::Guard("HTS32", FALSE, body);
}

DWORD apply(DWORD word, BOOL on, DWORD flags) { return on ? word | flags : word & ~flags; }

}  // namespace

extern "C" {

BOOL WINAPI HtsGlobalInit(const char* temp_folder) {
  return guarded([&] {
    if (temp_folder) settings().temp_folder = temp_folder;
    return TRUE;
  });
}

BOOL WINAPI HtsSetOptions(HWND w, BOOL on, DWORD flags) {
  return guarded([&] {
    if (!w) settings().global_options = apply(settings().global_options, on, flags);
    else settings().control_options[w] = apply(settings().control_options[w], on, flags);
    return TRUE;
  });
}

BOOL WINAPI HtsSetOptions2(HWND w, BOOL on, DWORD flags) {
  return guarded([&] {
    settings().options2 = apply(settings().options2, on, flags);
    return TRUE;
  });
}

BOOL WINAPI HtsSetExportDir(const char* dir) {
  return guarded([&] {
    if (dir) settings().export_dir = dir;
    return TRUE;
  });
}

BOOL WINAPI HtsSetExportName(const char* name) {
  return guarded([&] {
    if (name) settings().export_name = name;
    return TRUE;
  });
}

BOOL WINAPI HtsInitialize(HWND editor, HWND owner) {
  return guarded([&] {
    if (!editor || !IsWindow(editor)) return FALSE;
    settings().owners[editor] = owner;
    return TRUE;
  });
}

BOOL WINAPI HtsRead(HWND editor, int a, int b, HGLOBAL html, long length, int c) { return FALSE; }

BOOL WINAPI HtsSave(HWND editor, int a, int b, HGLOBAL* html, long* size) {
  return guarded([&] {
    if (html) *html = nullptr;
    if (size) *size = 0;
    return FALSE;
  });
}

BOOL WINAPI HtsSetPicture(HWND editor, int picture, const char* path) { return FALSE; }

}  // extern "C"
