// The installer's settings: "SET key = value" lines of a [Setup] section.
#pragma once

#include <string>
#include <string_view>

#include "setup/kitset32/setup_script.h"

struct setup_settings {
  bool mailto_handler = true;      // wizard check box 304
  bool create_group = true;        // wizard check box 303
  bool default_user_setup = true;  // wizard check box 306
  bool run_setup_commands = true;
  bool copy_files = true;
  bool manifest_check = true;
  std::string language;            // passed as " -X %s" and used in item titles
  std::string winkorvo_directory;  // replaced by the detected or default directory before use

  bool operator==(const setup_settings&) const = default;
};

// "SET " in any case, the key up to "=" without trailing blanks, the value
// from the first non-blank after "="; false for any other line.
bool split_set_line(std::string_view text, std::string_view& key, std::string_view& value);

// Applies one settings line; unknown keys change nothing.
void apply_setting(std::string_view text, setup_settings& settings);

// The settings of a script's [Setup] section; the defaults without one.
setup_settings settings_of(const setup_script& script);

constexpr const char* setup_script_file = "KITSET32.DAT";
constexpr const char* setup_override_file = "WKVSETUP.DAT";

// WKVSETUP.DAT in the installer's directory, when it opens, replaces the
// script's settings (without a [Setup] of its own it leaves the defaults).
setup_settings load_setup_file(const std::string& installer_dir, const setup_script& script);
