#include "setup/wkset/wkset_settings.h"

#include "base/ascii_case.h"
#include "setup/kitset32/setup_settings.h"

namespace {

bool flag(std::string_view value) { return !value.empty() && ascii_upper(value[0]) == 'Y'; }

}  // namespace

wkset_settings read_wkset_settings(const setup_script& script, const std::string& own_dir) {
  wkset_settings settings;
  settings.base_dir = own_dir;
  std::optional<std::vector<script_line>> lines = script.section("Setup");
  if (!lines) return settings;
  for (const script_line& line : *lines) {
    std::string_view key, value;
    if (!split_set_line(line.text, key, value)) continue;
    if (ascii_equal_nocase(key, "BASE DIRECTORY")) {
      // A quote would end the quoted path in commands and command lines.
      if (!value.empty() && value.find('"') == std::string_view::npos) settings.base_dir = value;
    } else if (ascii_equal_nocase(key, "OPERATING MODE")) {
      const char letter = value.empty() ? '\0' : ascii_upper(value[0]);
      if (letter == 'S') settings.mode = operating_mode::standalone;
      else if (letter == 'B') settings.mode = operating_mode::bindery;
      else if (letter == 'N') settings.mode = operating_mode::nds;
    } else if (ascii_equal_nocase(key, "MAILTO HANDLER")) {
      settings.mailto = flag(value);
    } else if (ascii_equal_nocase(key, "SENDTO HANDLER")) {
      settings.sendto = flag(value);
    } else if (ascii_equal_nocase(key, "CREATE GROUP")) {
      settings.group = flag(value);
    } else if (ascii_equal_nocase(key, "DESKTOP ICON")) {
      settings.desktop = flag(value);
    } else if (ascii_equal_nocase(key, "ROAMING")) {
      settings.roaming = flag(value);
    } else if (ascii_equal_nocase(key, "LANGUAGE")) {
      // Only letters: the code names the link file and goes into commands.
      settings.language = is_language_code(value) ? std::string(value) : std::string();
    }
  }
  return settings;
}

std::string wkset_arguments(const wkset_settings& settings, std::string_view user) {
  std::string out;
  if (settings.roaming) out += " -roam";
  if (!settings.language.empty()) out += " -X " + settings.language;
  if (!user.empty()) out += (settings.mode == operating_mode::standalone ? " -A -I " : " -U ") + std::string(user);
  return out;
}

std::string wkset_title(const wkset_settings& settings) {
  return settings.language.empty() ? std::string(product_name) : std::string(product_name) + "." + settings.language;
}

std::vector<std::string> wkset_group_items(const wkset_settings& settings, std::string_view user) {
  std::vector<std::string> items;
  items.push_back("[Additem(" + quoted(join_dir(settings.base_dir, host_program)) + wkset_arguments(settings, user) +
                  "," + wkset_title(settings) + ")]");
  if (settings.mode == operating_mode::nds)
    items.push_back("[AddItem(" + quoted(join_dir(settings.base_dir, "TREECFG.EXE")) +
                    ",Velmora Mail NDS Configuration)]");
  return items;
}

bool is_valid_user_name(std::string_view user) {
  if (!is_command_safe(user)) return false;
  for (unsigned char c : user)
    if (c < 0x20) return false;
  return true;
}
