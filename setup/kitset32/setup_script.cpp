#include "setup/kitset32/setup_script.h"
#include "base/ascii_case.h"

#include <cstdio>

#ifndef _WIN32
#include <filesystem>
#endif

namespace {

constexpr char text_mode_end = '\x1A';  // Ctrl-Z ends a file read in text mode

bool same_name(std::string_view a, std::string_view b) { return ascii_equal_nocase(a, b); }

bool is_trailing_space(char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; }

// "[", the name, and one closing character, within the header's length.
bool is_header_of(std::string_view line, std::string_view name) {
  if (line.empty() || line[0] != '[') return false;
  line = line.substr(0, script_header_max);
  if (line.size() < 2) return false;
  return same_name(line.substr(1, line.size() - 2), name);
}

#ifdef _WIN32
constexpr char separator = '\\';
#else
constexpr char separator = '/';
#endif

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '\\' || dir.back() == '/') return dir + name;
  return dir + separator + name;
}

std::optional<std::string> read_text_file(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string content;
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) content.append(chunk, got);
  std::fclose(f);
  return content;
}

#ifndef _WIN32
std::string find_without_case(const std::string& dir, const char* name) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec)) {
    std::string found = entry.path().filename().string();
    if (same_name(found, name)) return join(dir, found);
  }
  return join(dir, name);
}
#endif

// Windows finds the file whatever the case of its name; elsewhere the
// folder is searched for it.
#ifdef _WIN32
std::string script_path(const std::string& dir, const char* name) { return join(dir, name); }
#else
std::string script_path(const std::string& dir, const char* name) { return find_without_case(dir, name); }
#endif

}  // namespace

setup_script::setup_script(std::string_view content) {
  std::string_view rest = content.substr(0, content.find(text_mode_end));
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // CR LF reads as LF
    lines_.emplace_back(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

std::optional<std::vector<script_line>> setup_script::section(std::string_view name) const {
  std::size_t at = 0;
  while (at < lines_.size() && !is_header_of(lines_[at], name)) ++at;
  if (at == lines_.size()) return std::nullopt;
  std::vector<script_line> lines;
  for (++at; at < lines_.size() && (lines_[at].empty() || lines_[at][0] != '['); ++at) {
    std::string_view line = std::string_view(lines_[at]).substr(0, script_line_max);
    while (!line.empty() && is_trailing_space(line.back())) line.remove_suffix(1);
    if (line.empty() || is_script_comment(line[0])) continue;
    const char raw_first = line[0];
    line.remove_prefix(line.find_first_not_of(" \t"));
    lines.push_back({std::string(line), raw_first});
  }
  return lines;
}

bool is_script_comment(char raw_first) { return raw_first == ';' || raw_first == '#'; }

std::optional<setup_script> read_setup_script(const std::string& dir, const char* name) {
  std::optional<std::string> content = read_text_file(script_path(dir, name));
  if (!content) return std::nullopt;
  return setup_script(*content);
}
