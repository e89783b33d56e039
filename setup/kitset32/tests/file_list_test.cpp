/*
 * Feeds single file-list lines to the parser and compares the kind, rule, names and wildcard flag
 * it returns. No files are touched, so the table covers the grammar alone: the first character
 * separates directory lines from indented ones, a prefix picks the rule, and paths leading outside
 * are refused.
 */
#include "setup/kitset32/file_list.h"

#include <gtest/gtest.h>

namespace {

// Splits a raw line into the two parts the parser takes: its first character and the text without
// leading blanks. "\t*.HLP" becomes a tab and "*.HLP".
file_list_line parse(const char* raw) {
  std::string_view text(raw);
  char first = text.empty() ? '\0' : text[0];
  // For an empty or all-blank line the search returns npos; the minimum limits the cut to the
  // text's length, as removing more is undefined.
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  return parse_file_list_line({std::string(text), first});
}

TEST(FileList, LinesAndPrefixes) {
  // With no target given, the target is the name without its folder: " #FORMS\?.FRM" yields
  // "?.FRM".
  struct Case {
    const char* line;
    list_line_kind kind;
    copy_rule rule;
    const char* name;
    const char* target;
    bool wildcard;
  };
  const Case cases[] = {
      {".", list_line_kind::top_dir, copy_rule::plain, "", "", false},
      {"MAIL\\FORMS", list_line_kind::sub_dir, copy_rule::plain, "MAIL\\FORMS", "", false},
      {" - *.TMP", list_line_kind::delete_files, copy_rule::plain, "*.TMP", "", false},
      {" WINKV-32.EXE", list_line_kind::copy, copy_rule::plain, "WINKV-32.EXE", "WINKV-32.EXE", false},
      {" KV.DL_ KV.DLL", list_line_kind::copy, copy_rule::plain, "KV.DL_", "KV.DLL", false},
      {" :KORVO.INI NEW.INI", list_line_kind::copy, copy_rule::new_copy, "KORVO.INI", "NEW.INI", false},
      // "!", "#" and "&" copy under the file's own name.
      {" !A.DLL B.DLL", list_line_kind::copy, copy_rule::only_existing, "A.DLL", "A.DLL", false},
      {" #A.DLL B.DLL", list_line_kind::copy, copy_rule::only_absent, "A.DLL", "A.DLL", false},
      {" &A.DLL B.DLL", list_line_kind::copy, copy_rule::quiet, "A.DLL", "A.DLL", false},
      {"\t*.HLP", list_line_kind::copy, copy_rule::plain, "*.HLP", "*.HLP", true},
      {" #FORMS\\?.FRM", list_line_kind::copy, copy_rule::only_absent, "FORMS\\?.FRM", "?.FRM", true},
      // Paths out of the kit or the installation are no file-list lines.
      {"..\\WINDOWS", list_line_kind::invalid, copy_rule::plain, "", "", false},
      {"C:\\WINDOWS", list_line_kind::invalid, copy_rule::plain, "", "", false},
      {" ..\\..\\secret.txt", list_line_kind::invalid, copy_rule::plain, "", "", false},
      {" A.DLL ..\\A.DLL", list_line_kind::invalid, copy_rule::plain, "", "", false},
      {" A.DLL \\WINDOWS\\A.DLL", list_line_kind::invalid, copy_rule::plain, "", "", false},
      {" - ..\\*.*", list_line_kind::invalid, copy_rule::plain, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    file_list_line line = parse(c.line);
    EXPECT_EQ(line.kind, c.kind);
    // For other kinds only the kind is compared, so the remaining columns of those rows are not
    // checked here.
    if (line.kind != list_line_kind::copy) continue;
    EXPECT_EQ(line.rule, c.rule);
    EXPECT_EQ(line.name, c.name);
    EXPECT_EQ(line.target, c.target);
    EXPECT_EQ(line.wildcard, c.wildcard);
  }
  // The names of a directory line and a delete line, which the loop skips.
  EXPECT_EQ(parse("MAIL\\FORMS").name, "MAIL\\FORMS");
  EXPECT_EQ(parse(" - *.TMP").name, "*.TMP");
}

}  // namespace
