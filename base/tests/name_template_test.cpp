#include "base/name_template.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const char* fake_environment(const char* name) {
  if (std::strcmp(name, "HOME") == 0) return "c:\\home";
  if (std::strcmp(name, "LONG") == 0) {
    // Static because the caller gets a pointer into it after the return.
    static const std::string value(500, 'L');
    return value.c_str();
  }
  return nullptr;
}

unsigned fake_random(unsigned n) { return n == 65535 ? 0xBEEF : 0; }

const NameTemplateSources kSources{fake_environment, "c:\\prog", fake_random, "Date: Thu, 31 Dec 2026 09:05:07 +0000"};

std::string expand(const char* tmpl, size_t size = 256) {
  char out[600];
  expand_name_template_from(out, size, tmpl, "c:\\mail\\msg.txt", "Johannes Bauer", kSources);
  return out;
}

TEST(NameTemplate, EscapeTable) {
  struct Row {
    const char* tmpl;
    const char* expected;
  } rows[] = {
      {"~%home%\\x", "c:\\home\\x"},
      {"[~%UNSET%]", "[]"},
      {"~8.txt", "Johannes.txt"},
      {"~u", "Johannes"},
      {"~n", "Johannes Bauer"},
      {"~A\\", "c:\\prog\\"},
      {"~D", "BEEF"},
      {"~F", "c:\\mail\\msg.txt"},
      {"~x", "msg.txt"},
      {"~Y", "\"Thu, 31 Dec 2026 09:05:07 +0000\""},
      {"~~", "~"},
      {"a~3b", "a~3b"},
      {"a~qb", "ab"},
      {"end~", "end"},
  };
  // An unknown letter vanishes with its tilde, but "~3" stays as written.
  for (const Row& row : rows) EXPECT_EQ(expand(row.tmpl), row.expected) << row.tmpl;
}

TEST(NameTemplate, OutputIsBoundedAndResultIsTheTemplateEnd) {
  EXPECT_EQ(expand("~%LONG%", 10), std::string(9, 'L'));
  char out[4];
  // The result is 5, the length of the template, although only three characters and the terminator
  // fit in the output.
  EXPECT_EQ(expand_name_template_from(out, sizeof out, "~F-~N", "file", "user", kSources), 5);
  EXPECT_STREQ(out, "fil");
}

}  // namespace
