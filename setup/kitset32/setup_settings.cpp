#include "setup/kitset32/setup_settings.h"
#include "base/ascii_case.h"

namespace {

bool same_key(std::string_view a, std::string_view b) { return ascii_equal_nocase(a, b); }

bool starts_with_letter(std::string_view value, char letter) {
  return !value.empty() && ascii_upper(value[0]) == letter;
}

}  // namespace

bool split_set_line(std::string_view text, std::string_view& key, std::string_view& value) {
  if (text.size() < 4 || !same_key(text.substr(0, 4), "SET ")) return false;
  std::size_t equals = text.find('=', 4);
  if (equals == std::string_view::npos) return false;
  key = text.substr(4, equals - 4);
  while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
  value = text.substr(equals + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  return true;
}

void apply_setting(std::string_view text, setup_settings& settings) {
  std::string_view key, value;
  if (!split_set_line(text, key, value)) return;
  if (same_key(key, "MAILTO HANDLER")) {
    settings.mailto_handler = starts_with_letter(value, 'Y');
  } else if (same_key(key, "CREATE GROUP")) {
    settings.create_group = starts_with_letter(value, 'Y');
  } else if (same_key(key, "DEFAULT USER SETUP")) {
    settings.default_user_setup = starts_with_letter(value, 'Y');
  } else if (same_key(key, "RUN SETUP COMMANDS")) {
    settings.run_setup_commands = starts_with_letter(value, 'Y');
  } else if (same_key(key, "COPY FILES")) {
    settings.copy_files = !starts_with_letter(value, 'N');
  } else if (same_key(key, "MANIFEST CHECK")) {
    settings.manifest_check = !starts_with_letter(value, 'N');
    if (!settings.manifest_check) settings.copy_files = false;  // an unchecked source is not copied
  } else if (same_key(key, "LANGUAGE")) {
    settings.language = value;
  } else if (same_key(key, "WINKORVO DIRECTORY")) {
    settings.winkorvo_directory = value;
  }
  // BASE DIRECTORY, WINKORVO DIRECTORY PROMPT, NETWARE, OPERATING MODE and
  // US DICTIONARY are accepted and have no effect.
}

setup_settings settings_of(const setup_script& script) {
  setup_settings settings;
  if (auto lines = script.section("Setup"))
    for (const script_line& line : *lines) apply_setting(line.text, settings);
  return settings;
}

setup_settings load_setup_file(const std::string& installer_dir, const setup_script& script) {
  if (std::optional<setup_script> override_file = read_setup_script(installer_dir, setup_override_file))
    return settings_of(*override_file);
  return settings_of(script);
}
