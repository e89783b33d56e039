// The texts the installer writes: program arguments, program-manager
// commands, the workstation setup file, the user database, the default
// configuration record and the uninstall command.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "setup/kitset32/setup_script.h"
#include "setup/kvconfig/mail_cfg.h"

constexpr const char* product_name = "Velmora Mail";
constexpr const char* host_program = "WINKV-32.EXE";
constexpr const char* programs_dir = "Programs";

enum class operating_mode { standalone, nds, bindery };

// "%s\\MAIL\\~N" must fit KORVO.CFG's 66-byte field with its zero.
constexpr std::size_t base_dir_max = sizeof(mail_cfg::base_dir) - 1 - 8;
bool base_dir_fits(std::string_view base_dir);

// A path in double quotes, whatever it holds: a blank in it must not split
// a command line or a program-manager command.
std::string quoted(std::string_view path);
// Letters only: the code goes into command lines, commands and file names.
bool is_language_code(std::string_view code);
// No ")", "]", "," or '"', which would end or add a program-manager command.
bool is_command_safe(std::string_view text);

std::string join_dir(std::string_view dir, std::string_view name);

// The desktop link's arguments: "-roam", "-A", "-X xx" in this order.
std::string installer_link_arguments(bool roaming, bool standalone, std::string_view language);

// Delete the old groups, then create ours; stop when the creation fails.
std::vector<std::string> group_preamble_commands();

struct group_request {
  std::string program_dir;
  operating_mode mode = operating_mode::standalone;
  bool admin_item = false;  // standalone, DEFAULT USER SETUP, no KORVO.USR yet
  std::string language;     // letters only, or empty
  std::vector<script_line> group_lines;
};
// The AddItem commands after the group was created.
std::vector<std::string> installer_group_items(const group_request& request);

// WKSet.dat as the installer writes it; `stamp` is the 24-character local
// date and time ("Thu Dec 31 20:05:32 2026").
std::string wkset_file_text(std::string_view base_dir, bool old_layout, operating_mode mode, bool roaming,
                            std::string_view stamp);

std::string user_database_text();
// KORVO.CFG of a new standalone installation: "%s\\MAIL\\~N" twice, mark 2.
mail_cfg default_user_config(std::string_view base_dir);

// "\"prog\\Unplant.exe\" \"prog\"" with the program directory.
std::string uninstall_command(std::string_view program_dir);
