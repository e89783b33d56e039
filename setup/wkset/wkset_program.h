// Wkset: reads WKSET.DAT beside itself, asks in MAIN or MAIN2, then makes
// the desktop link, the group, the mail program registration and the
// SendTo link.
#pragma once

#include <windows.h>

#include <string>

#include "setup/wkset/wkset_settings.h"

struct wkset_options {
  std::string own_dir;                  // empty: the program file's folder
  std::string desktop_dir, sendto_dir;  // empty: the shell's folders
};

struct wkset_choices {
  bool desktop, group, mailto, sendto;
  std::string user;
};

// Tells the user the name cannot be used; tests record it instead.
using wkset_refusal_fn = void (*)(HWND dialog, const char* text);
void set_wkset_refusal(wkset_refusal_fn fn);  // null: a message box

// The chosen actions, in their order.
void perform_wkset(const wkset_settings& settings, const wkset_choices& choices, const wkset_options& options);

int run_wkset(HINSTANCE instance, const wkset_options& options);
