// The placeholder text: what is one, and its header column items.
#include "base/placeholder_spec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The rows sit on both sides of each limit: id 65535 passes and 65536 fails, an item of 127
// characters passes and 128 fails. "TC:1 " plus 250 semicolons makes 255 characters, the longest
// text accepted.
TEST(PlaceholderSpec, WhatIsAPlaceholder) {
  struct Row {
    std::string text;
    bool ok;
    const char* code = nullptr;
    int id = 0;
    // Null leaves the spec unchecked, for the rows with long generated texts.
    const char* spec = nullptr;
  } rows[] = {
      {"BB:379 -,193,45,100,1379,0,50,100", true, "BB", 379, "-,193,45,100,1379,0,50,100"},
      {"HC:12   Name,100,0;Size,50,4", true, "HC", 12, "Name,100,0;Size,50,4"},
      {"F3:5", true, "F3", 5, ""},
      {"TC:7\tOne;Two", true, "TC", 7, "One;Two"},
      {"ZZ:9 any", true, "ZZ", 9, "any"},
      {"BB 379 spec", false},
      {"bb:379 spec", false},
      {"B:12", false},
      {"BB:", false},
      {"BB:x12", false},
      {"BB:12x spec", false},
      {"BB:65536", false},
      {"BB:65535", true, "BB", 65535, ""},
      {"HC:1 " + std::string(127, 'a') + ";b", true, "HC", 1, nullptr},
      {"HC:1 " + std::string(128, 'a') + ";b", false},
      {"TC:1 " + std::string(250, ';'), true, "TC", 1, nullptr},
      {"TC:1 " + std::string(251, ';'), false},  // 256 characters
      {"", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    Placeholder p{};
    ASSERT_EQ(parse_placeholder(row.text, &p), row.ok);
    // A refused text promises nothing about the contents of p.
    if (!row.ok) continue;
    EXPECT_STREQ(p.code, row.code);
    EXPECT_EQ(p.id, row.id);
    if (row.spec) {
      EXPECT_EQ(p.spec, row.spec);
    }
  }
}

TEST(PlaceholderSpec, HeaderColumnsSkipItemsWithoutThreeFields) {
  const auto columns = parse_header_columns("Name,100,0;Size,80;Date,60,4;-,20,8;Wide,x,-3", false);
  // "Size,80" has two fields and is dropped, leaving four of the five items.
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[0].name, "Name");
  EXPECT_EQ(columns[1].name, "Date");
  EXPECT_EQ(columns[1].width, 60);
  EXPECT_EQ(columns[1].flags, 4);
  EXPECT_EQ(columns[2].name, "-");
  // A width that is not a number reads as 0 and does not drop the column.
  EXPECT_EQ(columns[3].width, 0);
  EXPECT_EQ(columns[3].flags, -3);
  // With true as the second argument a "-" name becomes empty; with false, as above, it stays "-".
  EXPECT_EQ(parse_header_columns("-,20,0", true)[0].name, "");
  EXPECT_EQ(placeholder_items("One;;Two;").size(), 2u);
}

}  // namespace
