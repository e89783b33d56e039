// Kitset32 from start to end: the checks, the update dialog or the
// wizard, the installation under the splash, the finished message.
#pragma once

#include <windows.h>

#include <string>

struct kitset_options {
  std::string installer_dir;                // empty: the program file's folder
  const char* help_library = "KVHelp.dll";  // the help library's name
  std::string desktop_dir, sendto_dir;      // empty: the shell's folders
};

// True while a top-level "FRAME" window whose title holds "VELMORA MAIL"
// (any case) is open: the host runs.
bool host_is_running();

int run_kitset(HINSTANCE instance, const kitset_options& options);
