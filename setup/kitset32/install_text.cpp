#include "setup/kitset32/install_text.h"

#include <cstring>

namespace {

std::string add_item(std::string_view command_line, std::string_view title) {
  return "[AddItem(" + std::string(command_line) + "," + std::string(title) + ")]";
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool base_dir_fits(std::string_view base_dir) { return base_dir.size() <= base_dir_max; }

std::string quoted(std::string_view path) { return "\"" + std::string(path) + "\""; }

bool is_language_code(std::string_view code) {
  for (char c : code)
    if (!is_letter(c)) return false;
  return true;
}

bool is_command_safe(std::string_view text) { return text.find_first_of(")],\"") == std::string_view::npos; }

std::string join_dir(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (!out.empty() && out.back() != '\\') out += '\\';
  return out + std::string(name);
}

std::string installer_link_arguments(bool roaming, bool standalone, std::string_view language) {
  std::string out;
  if (roaming) out += " -roam";
  if (standalone) out += " -A";
  if (!language.empty()) out += " -X " + std::string(language);
  return out.empty() ? out : out.substr(1);
}

std::vector<std::string> group_preamble_commands() {
  return {"[DeleteGroup(Velmora Mail for Win32)]", "[DeleteGroup(Velmora Mail)]", "[CreateGroup(Velmora Mail)]"};
}

std::vector<std::string> installer_group_items(const group_request& request) {
  std::vector<std::string> items;
  const std::string program = quoted(join_dir(request.program_dir, host_program));
  const std::string& language = request.language;
  const bool standalone = request.mode == operating_mode::standalone;
  if (request.admin_item) {
    if (!language.empty())
      items.push_back(
          add_item(program + " -A -X " + language + " -I Admin", "Velmora Mail." + language + " as 'Admin'"));
    else items.push_back(add_item(program + " -A -I Admin", "Velmora Mail as 'Admin'"));
  }
  const char* standalone_flag = standalone ? " -A" : "";
  if (!language.empty())
    items.push_back(add_item(program + " -X " + language + standalone_flag, "Velmora Mail." + language));
  else items.push_back(add_item(program + standalone_flag, product_name));
  for (const script_line& line : request.group_lines) {
    std::size_t blank = line.text.find(' ');
    if (blank == std::string::npos) continue;
    std::string file = line.text.substr(0, blank);
    std::string title = line.text.substr(line.text.find_first_not_of(' ', blank));
    if (!is_command_safe(file) || !is_command_safe(title)) continue;  // would break or add commands
    items.push_back(add_item(quoted(join_dir(request.program_dir, file)), title));
  }
  if (request.mode == operating_mode::nds)
    items.push_back(add_item(quoted(join_dir(request.program_dir, "TREECFG.EXE")), "Velmora Mail NDS Configuration"));
  return items;
}

std::string wkset_file_text(std::string_view base_dir, bool old_layout, operating_mode mode, bool roaming,
                            std::string_view stamp) {
  const char letter = mode == operating_mode::nds ? 'N' : mode == operating_mode::bindery ? 'B' : 'A';
  std::string text = "# Velmora Mail Workstation setup (WKSET.EXE) configuration file.\n";
  // The stamp keeps the line feed of its 24-character form, so an empty line follows.
  text += "# Auto-created by Velmora Mail setup, " + std::string(stamp) + "\n\n";
  text += "[Setup]\n";
  text += "Set Base Directory = " + std::string(base_dir) + (old_layout ? "" : "\\Programs") + "\n";
  text += std::string("Set Operating Mode = ") + letter + "\n";
  text += "Set Mailto Handler = Y\nSet SendTo Handler = Y\nSet Create Group = Y\nSet Desktop Icon = Y\n";
  text += "# Set Language = xx\n";
  text += roaming ? "Set Roaming = Y\n" : "Set Roaming = N\n";
  return text;
}

std::string user_database_text() { return "; KORVO.USR Velmora Mail user database.\nA;Admin;Mail Administrator\n"; }

mail_cfg default_user_config(std::string_view base_dir) {
  mail_cfg cfg{};
  const std::string mailbox = std::string(base_dir.substr(0, base_dir_max)) + "\\MAIL\\~N";
  std::memcpy(cfg.base_dir, mailbox.data(), mailbox.size());
  std::memcpy(cfg.base_dir_copy, mailbox.data(), mailbox.size());
  cfg.installer_mark = 2;
  return cfg;
}

std::string uninstall_command(std::string_view program_dir) {
  return quoted(join_dir(program_dir, "Unplant.exe")) + " " + quoted(program_dir);
}
