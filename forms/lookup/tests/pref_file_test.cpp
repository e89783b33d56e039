#include "forms/lookup/pref_file.h"
#include "forms/lookup/search_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LineCase {
  const char* line;
  bool read;
  const char* key;
  const char* value;
};

TEST(PrefFile, LinesAreSplitIntoKeyAndValue) {
  const LineCase cases[] = {
      {"Directory = a| b", true, "Directory", "a| b"},
      {"Window=10 20\r\n", true, "Window", "10 20"},
      {"Search_for =   trailing kept  ", true, "Search_for", "trailing kept  "},
      {"key = a = b", true, "key", "a = b"},  // the first '=' splits
      {"  spaced key   =v", true, "  spaced key", "v"},
      {"key =", true, "key", ""},
      {"", false, "", ""},
      {"\r\n", false, "", ""},
      {"# Velmora Mail LDAP Extension Preferences.", false, "", ""},
      {"; Directory = x", false, "", ""},
      {"/ Directory = x", false, "", ""},
      {"* Directory = x", false, "", ""},
      {"no equals sign", false, "", ""},
  };
  for (const LineCase& c : cases) {
    std::string key, value;
    EXPECT_EQ(pref_parse_line(c.line, key, value), c.read) << c.line;
    if (!c.read) continue;
    EXPECT_EQ(key, c.key) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
  }
}

TEST(PrefFile, FieldsAreTrimmedAndTheLastTakesTheRest) {
  EXPECT_EQ(pref_split_fields(" a | b|c ", 3), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(pref_split_fields("a| b| c| d", 3), (std::vector<std::string>{"a", "b", "c| d"}));
  EXPECT_EQ(pref_split_fields("  |  | ", 3), (std::vector<std::string>{"", "", ""}));
  EXPECT_TRUE(pref_split_fields("a| b", 3).empty());  // too few: the whole line is ignored
  EXPECT_TRUE(pref_split_fields("", 2).empty());
}

TEST(PrefFile, ReadsDirectoriesWindowAndSearchTexts) {
  const std::string text =
      "# Velmora Mail PH Extension Preferences.\r\n"
      "\r\n"
      "Directory = First| ph.example| 105\r\n"
      "directory = Short| only two\r\n"
      "DIRECTORY =  | host.example|  \r\n"
      "window = 120 45\r\n"
      "Search_for = newest\r\n"
      "Colour = ignored\r\n"
      "Search_for = older one\n"
      "* Search_for = commented out\r\n";
  const PrefContent content = pref_read(text, 3);
  ASSERT_EQ(content.directories.size(), 2u);
  EXPECT_EQ(content.directories[0], (std::vector<std::string>{"First", "ph.example", "105"}));
  EXPECT_EQ(content.directories[1], (std::vector<std::string>{"", "host.example", ""}));
  EXPECT_TRUE(content.window_set);
  EXPECT_EQ(content.top, 120);
  EXPECT_EQ(content.left, 45);
  EXPECT_EQ(content.search_for, (std::vector<std::string>{"newest", "older one"}));

  EXPECT_FALSE(pref_read("Window = 12\r\n", 3).window_set);  // top without left
}

// A line longer than the reader takes is cut there; what follows it on
// the same line never becomes a line of its own.
TEST(PrefFile, OverlongLineIsCutNotSplit) {
  const std::string line = "Search_for = " + std::string(kPrefLineMax, 'x') + "Window = 1 2";
  const PrefContent content = pref_read(line + "\r\nSearch_for = next\r\n", 3);
  ASSERT_EQ(content.search_for.size(), 2u);
  EXPECT_EQ(content.search_for[0].size(), kPrefLineMax - 13);
  EXPECT_EQ(content.search_for[1], "next");
  EXPECT_FALSE(content.window_set);
}

TEST(PrefFile, WritesTheFileWithTopBeforeLeft) {
  const std::string value = pref_directory_value({"Title", "", "389", "Y", "", "", "dc=example"});
  EXPECT_EQ(value, "Title|  | 389| Y|  |  | dc=example");
  EXPECT_EQ(pref_directory_value({"T", "h", ""}), "T| h|  ");
  const std::string file = pref_write("# Comment.", {value}, 30, 40, {"new", "old"});
  EXPECT_EQ(file,
            "# Comment.\r\n\r\n"
            "Directory = Title|  | 389| Y|  |  | dc=example\r\n"
            "Window = 30 40\r\n"
            "Search_for = new\r\n"
            "Search_for = old\r\n");
  const PrefContent back = pref_read(file, 7);
  ASSERT_EQ(back.directories.size(), 1u);
  EXPECT_EQ(back.directories[0], (std::vector<std::string>{"Title", "", "389", "Y", "", "", "dc=example"}));
  EXPECT_EQ(back.top, 30);
  EXPECT_EQ(back.left, 40);
}

}  // namespace

namespace {

// A search text is one line: typed with line breaks it cannot add lines
// (a server definition, say) to the preference file.
TEST(PrefFile, SearchTextsCannotAddLines) {
  SearchHistory history;
  history.use("x\r\nDirectory = planted| evil.example| 105");
  history.add_loaded("y\nWindow = 1 1");
  const std::string file = pref_write("#", {}, 5, 6, history.texts());
  const PrefContent back = pref_read(file, 3);
  EXPECT_TRUE(back.directories.empty()) << file;
  EXPECT_EQ(back.top, 5);
  EXPECT_EQ(back.search_for, (std::vector<std::string>{"xDirectory = planted| evil.example| 105", "yWindow = 1 1"}));
}

}  // namespace
