// The preference files of the directory look-up forms (LDAP.KV, PH.KV):
// a comment line, a blank line, then "key = value" lines. Reading skips
// blank lines and lines starting with '/', ';', '#' or '*'; keys compare
// without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The form's saved position, from the "Window" line.
struct PrefWindow {
  bool window_set = false;
  int top = 0, left = 0;
};

struct PrefContent : PrefWindow {
  // The "Directory" values split into their fields (trimmed); lines with
  // fewer fields than asked for are left out.
  std::vector<std::vector<std::string>> directories;
  std::vector<std::string> search_for;  // in file order: newest first
};

// Longest line read; longer lines are read that far and the rest skipped.
// Above the 1024 bytes older versions wrote, since a protected password
// makes a "Directory" line longer.
constexpr size_t kPrefLineMax = 4096;

// Splits "key = value": the key right-trimmed, the value left-trimmed;
// false for lines to skip (blank, comment, no '=').
bool pref_parse_line(std::string_view line, std::string& key, std::string& value);
// The value split at '|' into `count` trimmed fields, the last one taking
// the rest of the value; empty when there are fewer.
std::vector<std::string> pref_split_fields(std::string_view value, size_t count);
PrefContent pref_read(std::string_view text, size_t directory_fields);

// The fields of one "Directory" value: each but the last followed by "| ",
// an empty text written as one blank.
std::string pref_directory_value(const std::vector<std::string>& fields);
// The whole file: the comment line, a blank line, the directories, the
// window position (top first) and the search texts, CR LF line ends.
std::string pref_write(std::string_view comment, const std::vector<std::string>& directory_values, int top, int left,
                       const std::vector<std::string>& search_for);
