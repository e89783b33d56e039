/*
 * Pins down the merge's text functions with tables of input and expected output, from splitting a
 * data line to filling the form. The fields are string views, so the text that was split has to
 * outlive them. Field numbers in placeholders count from 1, while the vectors here count from 0.
 * Reading lines is tested on a real temporary file, because the function takes a C stream.
 */
#include "forms/merja32/merge_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Copies the views into strings so that a result compares directly with the expected vector in the
// table.
std::vector<std::string> as_strings(const std::vector<std::string_view>& fields) {
  return std::vector<std::string>(fields.begin(), fields.end());
}

TEST(MergeText, SplittingTable) {
  const struct {
    const char* line;
    const char* separators;
    std::vector<std::string> fields;
  } cases[] = {
      {"a,b;c", ",;", {"a", "b", "c"}},
      {"a,,b", ",", {"a", "", "b"}},  // empty fields count
      {"a\tb", "\t", {"a", "b"}},
      {"a,b", "\t", {"a,b"}},
      {"a,", ",", {"a", ""}},
      {"", ",", {""}},
      {"x,y", "", {"x,y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(as_strings(split_merge_fields(c.line, c.separators)), c.fields) << c.line;

  // 32 separators would make 33 fields: the line has 31, the 31st ends at
  // the next separator.
  const std::string many =
      "f1,f2,f3,f4,f5,f6,f7,f8,f9,f10,f11,f12,f13,f14,f15,f16,f17,f18,f19,f20,f21,f22,f23,f24,"
      "f25,f26,f27,f28,f29,f30,f31,f32,f33";
  const auto fields = split_merge_fields(many, ",");
  ASSERT_EQ(fields.size(), 31u);
  // Index 30 is the 31st field. It is "f31" and not "f31,f32,f33", so the rest of the line is
  // dropped, not joined to the last field.
  EXPECT_EQ(fields[30], "f31");
  EXPECT_EQ(split_merge_fields(std::string(32, ','), ",").size(), 31u);
}

TEST(MergeText, PlaceholderTable) {
  // Only two fields, so ~9~ in the table is a valid number with no field behind it.
  const std::vector<std::string_view> two = {"Ann", "ann@example.test"};
  const struct {
    const char* form;
    const char* out;
  } cases[] = {
      {"Dear ~1~, <~2~>", "Dear Ann, <ann@example.test>"},
      {"~2~ ~~ ~9~.", "ann@example.test ~ ."},  // the second field, one tilde, nothing
      {"~1x", "~x"},                            // digits dropped inside a number
      {"~x~1~", "~xAnn"},
      {"a~", "a"},  // unfinished at the end: nothing
      {"a~12", "a"},
      {"~0~", ""},
      {"~99999999999~|", "|"},  // past 31, however long: nothing, no overflow
      {"~01~", "Ann"},
      {"~~1~", "~1"},  // "~~", then an unfinished "~"
      {"~\n", "~\n"},
      {"100%~", "100%"},
  };
  for (const auto& c : cases) EXPECT_EQ(substitute_fields(c.form, two), c.out) << c.form;
}

TEST(MergeText, LinesAreCutAndEmptyOnesKept) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const std::string long_line = std::string(1500, 'L');
  // Covers a CR LF ending, an empty line, an overlong line and a last line without a newline.
  const std::string text = "first\r\n\n" + long_line + "\nlast";
  std::fwrite(text.data(), 1, text.size(), file);
  // Besides going back to the start, this is the repositioning C requires between writing and
  // reading the same stream.
  std::rewind(file);
  std::vector<std::string> lines;
  std::string line;
  while (read_merge_line(file, line)) lines.push_back(line);
  std::fclose(file);
  ASSERT_EQ(lines.size(), 4u);  // the 1500-character line is one record
  EXPECT_EQ(lines[0], "first");
  EXPECT_EQ(lines[1], "");
  // 1023 characters are kept and the other 477 are skipped, so the next record is "last".
  EXPECT_EQ(lines[2], std::string(1023, 'L'));
  EXPECT_EQ(lines[3], "last");
}

TEST(MergeText, AddressFieldNumber) {
  const std::pair<const char*, size_t> cases[] = {{"1", 1}, {"0", 1}, {"-3", 1}, {"", 1}, {"4", 4}, {"x", 1}};
  for (const auto& [text, number] : cases) EXPECT_EQ(address_field_number(text), number) << text;
  EXPECT_EQ(address_field_number(nullptr), 1u);
}

}  // namespace
