/*
 * Checks joining, classifying and splitting of Windows paths, mostly through tables of input and
 * expected result. Both slash kinds count as separators throughout, and a null directory or path
 * is accepted like an empty or bare one. The cases are independent of each other, each working on
 * its own local buffers.
 */
#include "base/path_tools.h"

#include <gtest/gtest.h>

namespace {

// A backslash is added only when the directory is not empty and does not already end in a colon or
// slash, so "c:" gives "c:file.txt".
TEST(PathTools, JoinTable) {
  struct Row {
    const char* directory;
    const char* name;
    const char* expected;
  } rows[] = {
      {"c:", "file.txt", "c:file.txt"},
      {"c:\\dir\\", "file.txt", "c:\\dir\\file.txt"},
      {"c:/dir/", "file.txt", "c:/dir/file.txt"},
      {"c:\\dir", "file.txt", "c:\\dir\\file.txt"},
      {"", "file.txt", "file.txt"},
      {nullptr, "file.txt", "file.txt"},
  };
  for (const Row& row : rows) {
    char out[64];
    EXPECT_STREQ(path_join_n(out, sizeof out, row.directory, row.name), row.expected);
  }
  // The seven characters of "c:\dir\" and the closing zero fill all 8 bytes, so the name is cut
  // away entirely.
  char out[8];
  EXPECT_STREQ(path_join_n(out, sizeof out, "c:\\dir", "file.txt"), "c:\\dir\\");
  // Output and directory may be the same buffer.
  char same[32] = "c:\\dir";
  EXPECT_STREQ(path_join_n(same, sizeof same, same, "x"), "c:\\dir\\x");
}

// A "." or ".." component anywhere outranks plain directories, while "..x" is an ordinary name.
TEST(PathTools, ClassifyTable) {
  // clang-format off
  struct Row {
    const char* path;
    int expected;
  } rows[] = {
      {"c:\\x", PATH_DRIVE},      {"c:", PATH_DRIVE},         {"\\\\server\\share", PATH_UNC},
      {"//server/share", PATH_UNC}, {"\\dir\\x", PATH_ROOTED}, {".", PATH_DOT_RELATIVE},
      {"..", PATH_DOT_RELATIVE},  {".\\x", PATH_DOT_RELATIVE}, {"a\\..\\b", PATH_DOT_RELATIVE},
      {"a/./b", PATH_DOT_RELATIVE}, {"a\\b", PATH_HAS_DIRECTORY}, {"..x", PATH_BARE},
      {"name.txt", PATH_BARE},    {nullptr, PATH_BARE},
  };
  // clang-format on
  for (const Row& row : rows) EXPECT_EQ(classify_path(row.path), row.expected) << (row.path ? row.path : "NULL");
}

TEST(PathTools, NameParts) {
  EXPECT_STREQ(file_name_part("c:\\dir/sub\\name.tar.gz"), "name.tar.gz");
  EXPECT_STREQ(file_name_part("c:name"), "name");
  EXPECT_STREQ(file_name_part("plain"), "plain");
  EXPECT_STREQ(file_extension("c:\\dir.d\\name.tar.gz"), ".gz");
  // The dot in "dir.d" belongs to a directory, so there is no extension and the result is null.
  EXPECT_EQ(file_extension("c:\\dir.d\\name"), nullptr);
  char path[] = "a/b/c";
  EXPECT_STREQ(to_backslashes(path), "a\\b\\c");
}

}  // namespace
