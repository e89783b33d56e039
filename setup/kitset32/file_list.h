// The lines of a file-list section ([Base Standalone] and its kin): where
// the files go, which to delete, which to copy and under what name.
#pragma once

#include <string>
#include <string_view>

#include "setup/kitset32/setup_script.h"

enum class list_line_kind {
  top_dir,       // "." : back to the top target directory
  sub_dir,       // any other text without a leading blank: top\text
  delete_files,  // " - pattern": the matching files of the current directory
  copy,          // " name [target]"
  invalid,       // a path that would leave the source or target tree
};

enum class copy_rule : char {
  plain = 0,
  new_copy = ':',       // an existing target sends the file to NEW-32.462
  only_existing = '!',  // copy only over an existing target
  only_absent = '#',    // never replace an existing target
  quiet = '&',          // a failed copy is not reported
};

struct file_list_line {
  list_line_kind kind = list_line_kind::invalid;
  copy_rule rule = copy_rule::plain;
  std::string name;    // sub_dir: the directory; delete_files: the pattern; copy: the source
  std::string target;  // copy: the target name (the source's own name unless the line gives one)
  bool wildcard = false;
};

constexpr const char* new_copy_dir = "NEW-32.462";

bool has_wildcard(std::string_view name);
// A relative path that stays below the directory it is joined to: not
// empty, no drive, no root, no "..", no characters Windows refuses in names.
bool is_confined_path(std::string_view path);

file_list_line parse_file_list_line(const script_line& line);
