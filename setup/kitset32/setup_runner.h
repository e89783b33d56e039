// Running the script's setup commands and checking its manifest.
#pragma once

#include <windows.h>

#include <string>

#include "setup/kitset32/setup_commands.h"
#include "setup/kitset32/setup_settings.h"

struct setup_dirs {
  std::string installer;  // where the installer and its script lie
  std::string program;    // the installed program directory ($I)
};

// Each missing manifest file is told at once (a box with the path, titled
// "Missing file"; tests record it instead). True when none is missing.
using missing_file_report = void (*)(HWND owner, const char* path);
bool check_manifest(HWND owner, const setup_script& script, const std::string& installer_dir,
                    missing_file_report report = nullptr);

// Starts every command of the section through the shell's "open", in the
// program directory, shown normally. With wait, each one must end before
// the next starts, while the caller's windows keep their messages flowing.
// Returns how many started.
int run_setup_section(const setup_script& script, const char* section, const setup_dirs& dirs, bool wait);

// [PreSetup] before the copy, waited for; [PostSetup] after it, not waited
// for; both only with RUN SETUP COMMANDS on.
int run_pre_setup(const setup_script& script, const setup_settings& settings, const setup_dirs& dirs);
int run_post_setup(const setup_script& script, const setup_settings& settings, const setup_dirs& dirs);
