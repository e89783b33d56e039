// KITSET32.DAT, the installer's script: sections of lines, read as the
// installer reads a text file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t script_header_max = 179;  // characters of a section header line
constexpr std::size_t script_line_max = 254;    // characters of a section line

struct script_line {
  std::string text;  // after leading blanks and tabs, trailing white space removed
  char raw_first;    // the line's own first character: a blank marks a file line
};

class setup_script {
 public:
  explicit setup_script(std::string_view content);

  // The lines of the first section of that name (any case), up to the next
  // line beginning with "["; nullopt when there is no such section.
  std::optional<std::vector<script_line>> section(std::string_view name) const;

 private:
  std::vector<std::string> lines_;
};

// Lines beginning with these are comments; a file line begins with a blank.
bool is_script_comment(char raw_first);

// The script file `name` in `dir`; nullopt when it cannot be opened.
// Natively the name is looked up without regard to case, as on Windows.
std::optional<setup_script> read_setup_script(const std::string& dir, const char* name);
