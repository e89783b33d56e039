// The mail merge's texts: data lines split into fields at separator
// characters, and form texts whose placeholders "~N~" take field N.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kMergeLineMax = 1023;  // characters read of one data line
constexpr size_t kMergeFieldsMax = 31;

// Reads the next data line: at most 1023 characters, the rest of a longer
// line skipped (never read as a line of its own), CR and LF removed.
// False at the end of the file.
bool read_merge_line(std::FILE* file, std::string& line);

// Splits at any of the separator characters: each one ends the field
// before it, so empty fields count; at most 31 fields, the last of which
// ends at the next separator.
std::vector<std::string_view> split_merge_fields(std::string_view line, std::string_view separators);

// "~N~" gives field N (1-based) when it exists and nothing otherwise, "~~"
// gives "~", "~" and any other character give both; in a number a
// character that is neither digit nor "~" gives "~" and that character and
// drops the digits; an unfinished placeholder at the end gives nothing.
class MergeSubstitution {
 public:
  explicit MergeSubstitution(const std::vector<std::string_view>& fields) : fields_(fields) {}
  void feed(char c, std::string& out);
  void reset() { state_ = State::text; }  // at the end of the form: what is open is dropped

 private:
  enum class State { text, tilde, number };
  const std::vector<std::string_view>& fields_;
  State state_ = State::text;
  size_t number_ = 0;  // held at 32 and above: no such field
};

std::string substitute_fields(std::string_view form, const std::vector<std::string_view>& fields);

// The address field number as typed: below 1 (or no number) counts as 1.
size_t address_field_number(const char* text);
