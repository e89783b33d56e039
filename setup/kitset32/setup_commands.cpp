#include "setup/kitset32/setup_commands.h"

#include <algorithm>

namespace {

std::string in_dir(const std::string& dir, std::string_view name) { return dir + "\\" + std::string(name); }

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string installer_dir_of(std::string module_path) {
  std::replace(module_path.begin(), module_path.end(), '/', '\\');
  std::size_t cut = module_path.rfind('\\');
  return cut == std::string::npos ? std::string() : module_path.substr(0, cut);
}

std::vector<std::string> manifest_paths(const setup_script& script, const std::string& installer_dir) {
  std::vector<std::string> paths;
  if (auto lines = script.section("Manifest"))
    for (const script_line& line : *lines)
      paths.push_back(in_dir(installer_dir, line.text.substr(0, line.text.find(' '))));
  return paths;
}

std::string substitute_setup_arguments(std::string_view arguments, const std::string& installer_dir,
                                       const std::string& program_dir) {
  std::string out;
  out.reserve(arguments.size());
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    char next = i + 1 < arguments.size() ? arguments[i + 1] : '\0';
    if (arguments[i] != '$' || !next) {
      out += arguments[i];
    } else if (next == 'B' || next == 'b') {
      out += installer_dir;
      ++i;
    } else if (next == 'I' || next == 'i') {
      out += program_dir;
      ++i;
    } else if (next == '$') {
      out += '$';
      ++i;
    } else {
      out += '$';
    }
  }
  return out;
}

setup_command parse_setup_command(std::string_view text, const std::string& installer_dir,
                                  const std::string& program_dir) {
  std::size_t word_end = 0;
  while (word_end < text.size() && !is_blank(text[word_end])) ++word_end;
  std::size_t args = word_end;
  while (args < text.size() && is_blank(text[args])) ++args;
  return {in_dir(installer_dir, text.substr(0, word_end)),
          substitute_setup_arguments(text.substr(args), installer_dir, program_dir)};
}

std::vector<setup_command> setup_commands(const setup_script& script, std::string_view section,
                                          const std::string& installer_dir, const std::string& program_dir) {
  std::vector<setup_command> commands;
  if (auto lines = script.section(section))
    for (const script_line& line : *lines)
      commands.push_back(parse_setup_command(line.text, installer_dir, program_dir));
  return commands;
}
