// The help file's text grammars: contents and index lines, the topic and
// embedded-file tables, the header and window placements. No Win32 here.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "help/kvhelp_records.h"

constexpr size_t KVHELP_CONTENTS_LINE = 510;
constexpr size_t KVHELP_INDEX_LINE = 1022;

// False when the line is skipped (comment, too few fields).
bool kvhelp_parse_contents_line(const char* line, kvhelp_contents_entry* out);
// False when the line is skipped (comment, fewer than two tabs, no keyword, no id).
bool kvhelp_parse_index_line(const char* line, kvhelp_index_entry* out);
// The page ids an index entry holds, never more than 32.
int kvhelp_index_id_count(const kvhelp_index_entry& entry);

// Record 1's bytes; fewer than 300 give a zero header. Texts are terminated.
void kvhelp_read_header(const std::string& bytes, kvhelp_header* out);

// x, y, width, height, pane width separated by commas or blanks.
bool kvhelp_parse_placement(const char* text, int32_t out[5]);
// The placement text for a screen: large when wider than 768 and higher than 1024.
const char* kvhelp_choose_placement(const kvhelp_header& header, int screen_width, int screen_height);

// A table of "\n" name separator number lines (topics: tab; files: "*").
// Looking a name up gives the number after the first "\n" name separator,
// exactly as a text search would; both directions are indexed once.
class kvhelp_name_table {
 public:
  kvhelp_name_table() = default;
  kvhelp_name_table(const std::string* text, char separator);
  // The number for the name; false when the table does not hold it.
  bool number_of(const char* name, int32_t* out) const;
  // The first name whose number equals the value.
  bool name_of(int32_t number, std::string* out) const;

 private:
  const std::string* text_ = nullptr;
  char separator_ = '\t';
  std::unordered_map<std::string_view, int32_t> numbers_;
  std::unordered_map<int32_t, std::string_view> names_;
};
