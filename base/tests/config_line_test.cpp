/*
 * Checks how configuration text is read: split_config_line on a table of lines and one overlong
 * line, then find_ini_section on a temporary file that is searched several times.
 */
#include "base/config_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(ConfigLine, SplitTable) {
  struct Row {
    const char* line;
    int result;
    const char* key;
    const char* value;
  } rows[] = {
      {"name = \"quoted value\" # comment", 1, "name", "quoted value"},
      {"  key=value  ", 1, "key", "value"},
      {"key = \"open", 1, "key", "open"},
      {"key = \"", 1, "key", ""},
      {"no separator", 0, "", ""},
      {"# key = value", 0, "", ""},
      {"key = a=b", 1, "key", "a=b"},
  };
  for (const Row& row : rows) {
    // Both start as "?" so that the refused rows, which expect empty strings, prove that the
    // buffers are cleared.
    char key[CONFIG_LINE_MAX + 1] = "?", value[CONFIG_LINE_MAX + 1] = "?";
    EXPECT_EQ(split_config_line(row.line, key, value, '='), row.result) << row.line;
    EXPECT_STREQ(key, row.key) << row.line;
    EXPECT_STREQ(value, row.value) << row.line;
  }
  // Only 179 characters of a line are looked at.
  std::string long_line = "k=" + std::string(300, 'v');
  char key[CONFIG_LINE_MAX + 1], value[CONFIG_LINE_MAX + 1];
  EXPECT_EQ(split_config_line(long_line.c_str(), key, value, '='), 1);
  // "k=" uses two of the 179 characters, which leaves 177 for the value.
  EXPECT_EQ(std::string(value), std::string(177, 'v'));
}

TEST(ConfigLine, FindIniSection) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fputs("a=1\n[First]\nb=2\n[Second]\r\nc=3\n", file);
  EXPECT_EQ(find_ini_section(file, "second"), 1);
  char line[32];
  ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
  EXPECT_STREQ(line, "c=3\n");
  // The last read ended past [First], so this succeeds only if each search starts again from the
  // top of the file.
  EXPECT_EQ(find_ini_section(file, "FIRST"), 1);
  EXPECT_EQ(find_ini_section(file, "Third"), 0);
  std::fclose(file);
}

}  // namespace
