// The server list dialog "SETUP1" of the directory look-up forms: the
// definitions in a list-select control built over item 87, with new,
// change, delete, move up and down, help and done. The definitions are
// records of a mode-1 dlist whose texts the module owns; the module's
// operations create, edit and free them.
#pragma once

#include <windows.h>

#include "forms/ctlkit/dlist.h"

enum : int {
  IDC_SERVERS_PLACEHOLDER = 87,
  IDC_SERVERS_LIST = 101,
  IDC_SERVERS_NEW = 120,
  IDC_SERVERS_CHANGE = 121,
  IDC_SERVERS_DELETE = 122,
  IDC_SERVERS_UP = 130,
  IDC_SERVERS_DOWN = 131,
  IDC_SERVERS_HELP = 25,
};
constexpr uint32_t kServerListStyle = 0x105;

struct ServerListOps {
  dlist* servers;
  HWND frame;  // asked to prepare the dialog
  const char* (*title_of)(const void* record);
  void (*init_record)(void* record);       // a new definition's defaults
  bool (*edit)(HWND owner, void* record);  // the "SETUP" dialog; true after OK
  void (*free_record)(void* record);       // its texts, not the record itself
  const char* help_file;
  DWORD help_context;
  bool* help_shown;  // set when help was asked for
};

// Runs "SETUP1" modally; the module's resources hold the template.
INT_PTR run_server_list(HINSTANCE instance, HWND owner, ServerListOps* ops);
// The title as lists and combos show it: "[No title]" for an empty one.
const char* display_title(const char* title);

extern "C" INT_PTR WINAPI setup_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
