// WKSET.DAT beside Wkset: the [Setup] lines of the installer's rules, and
// what Wkset builds from them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "setup/kitset32/install_text.h"
#include "setup/kitset32/setup_script.h"

constexpr const char* wkset_file = "WKSET.DAT";

struct wkset_settings {
  std::string base_dir;  // the shared program directory
  operating_mode mode = operating_mode::standalone;
  bool mailto = true, sendto = true, group = true, desktop = true, roaming = true;
  std::string language;  // letters only; anything else is dropped
};

// Without a file (or a [Setup]) every default holds; base_dir starts as
// `own_dir`, Wkset's folder. Mode letters S, B, N in any case; any other
// letter (the installer's "A") keeps the mode.
wkset_settings read_wkset_settings(const setup_script& script, const std::string& own_dir);

// " -roam", " -X xx", then " -A -I user" (standalone) or " -U user": with
// the leading blank, as it follows the program in a group item.
std::string wkset_arguments(const wkset_settings& settings, std::string_view user);
// "Velmora Mail.xx" with a language, else "Velmora Mail".
std::string wkset_title(const wkset_settings& settings);
// The group's items after it was created.
std::vector<std::string> wkset_group_items(const wkset_settings& settings, std::string_view user);
// A user name goes into command lines and program-manager commands.
bool is_valid_user_name(std::string_view user);
