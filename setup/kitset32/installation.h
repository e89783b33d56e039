// The installation once the user has confirmed it: copy, group, links,
// mail handlers, workstation setup file, default user, setup commands and
// the uninstall entry, in that order.
#pragma once

#include <string>

#include "setup/kitset32/install_text.h"
#include "setup/kitset32/install_ui.h"
#include "setup/kitset32/progman_dde.h"
#include "setup/kitset32/setup_script.h"
#include "setup/kitset32/setup_settings.h"

constexpr const char* uninstall_key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmora Mail";
constexpr const char* product_web_site = "https://www.velmora-mail.example/";
constexpr const char* product_download_page = "https://www.velmora-mail.example/download/";
constexpr const char* product_publisher = "Velmora Software";

struct install_plan {
  std::string installer_dir;  // the kit: script and files
  std::string base_dir;       // as chosen; a "...\PROGRAMS" directory means its parent
  operating_mode mode = operating_mode::standalone;
  bool group = true, mailto = true, desktop = true, default_user = true, roaming = true;
  setup_settings settings;
  std::string desktop_dir, sendto_dir;  // the shell's folders unless a test gives its own
};

enum class install_result {
  finished,
  refused,    // the base directory is too long for KORVO.CFG: nothing was done
  stopped,    // a source file was missing (ERR4)
  cancelled,  // cancelled during the copy
};

struct install_layout {
  std::string base_dir;     // the top directory
  std::string program_dir;  // base or base\Programs
  bool old_layout = false;
};

// A "...PROGRAMS" directory that exists (more than 9 characters) stands for
// its parent; the layout follows from WINKV-32.EXE lying in it.
install_layout decide_layout(const std::string& chosen);

// dde may be null (no program-manager conversation: no group).
install_result perform_installation(const install_plan& plan, const setup_script& script, install_ui& ui,
                                    progman_client* dde);
