// Making the host the system's mail program: KEYFIX on old Windows,
// MAILPICK from Windows 2000 on, and the SendTo link.
#pragma once

#include <windows.h>

#include <string>

#include "setup/kitset32/install_log.h"

// The Windows major version; tests replace it to take both branches.
using windows_major_fn = DWORD (*)();
void set_windows_major(windows_major_fn fn);  // null: GetVersionExA
DWORD windows_major();

struct mail_handler_request {
  std::string program_dir;
  bool standalone = true;
  bool mailto = true;
  std::string sendto_dir;  // the SendTo folder
};

// Starts KEYFIX or MAILPICK (not waited for) and, with the flag on, makes
// the SendTo link (logged "F").
void install_mail_handlers(const mail_handler_request& request, install_log& log);

// "open" of prog_dir\\MAILPICK.EXE with the argument, working there.
bool open_mailpick(const std::string& dir, const char* argument);
