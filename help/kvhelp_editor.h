// The editor library's exports the help viewer uses, bound by name from
// Scrivel.dll when a page window first needs them.
#pragma once

#include <windows.h>

struct kvhelp_editor_api {
  HWND(WINAPI* by_rect)(HWND parent, const RECT* rect, int id, DWORD options, const char* folder);
  int(WINAPI* reset)(HWND editor);
  int(WINAPI* load)(HWND editor, const char* path, int format);
  int(WINAPI* save)(HWND editor, const char* path, int format);
  int(WINAPI* set_export_data)(int ignored, const char* first, const char* second);
};

constexpr const char KVHELP_EDITOR_LIBRARY[] = "Scrivel.dll";
constexpr DWORD KVHELP_EDITOR_OPTIONS = 0x8C0B8;
constexpr int KVHELP_FORMAT_HTML = 5;
constexpr WPARAM KVHELP_INSERT_RTF = 16;  // TWM_COMMAND: insert RTF, caret at the top

// NULL when the library or one of its exports is missing.
const kvhelp_editor_api* kvhelp_editor();
