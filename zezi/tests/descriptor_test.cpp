/*
 * Feeds descriptor lines to the parser and checks the collected values, then checks the id derived
 * from a word-list path. The lines of one call go in order into the same fresh object, so a later
 * key can replace an earlier one.
 */
#include "zezi/descriptor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

DescriptorValues read_lines(std::initializer_list<std::string> lines) {
  DescriptorValues values;
  for (const std::string& line : lines) read_descriptor_line(line.c_str(), values);
  return values;
}

TEST(Descriptor, KeysValuesAndTheLastOccurrence) {
  const DescriptorValues v =
      read_lines({"ZeziFile: de.dic\n", "afffile :  de.aff  \n", "NAME: \"Deutsch\"\n", "Charset: utf-8\n",
                  "Flags: 12\n", "Other: x\n", "no separator\n", "ZEZIFILE: de_DE.dic # the newer list\n"});
  EXPECT_EQ(v.zezi_file, "de_DE.dic");
  EXPECT_EQ(v.aff_file, "de.aff");
  EXPECT_EQ(v.name, "Deutsch");
  // UTF-8, in either letter case, is kept as an empty charset, while ISO8859-1 stays as written.
  EXPECT_EQ(v.charset, "");
  EXPECT_EQ(v.flags, 12);
  EXPECT_EQ(read_lines({"Charset: ISO8859-1"}).charset, "ISO8859-1");
  EXPECT_EQ(read_lines({"Charset: UTF-8"}).charset, "");
}

TEST(Descriptor, LongLinesAreCutBeforeTheSplit) {
  const std::string value(200, 'x');
  const DescriptorValues v = read_lines({"Name: " + value});
  EXPECT_EQ(v.name.size(), 179u - 6u);  // "Name: " counts among the 179
}

TEST(Descriptor, IdFromTheWordListName) {
  // clang-format off
  const struct {
    const char* file;
    const char* id;
  } cases[] = {{"dicts/en_GB.dic", "en_GB"},
               {"C:\\d\\de.dic", "de"},
               {"plain", "plain"},
               {"a.b.dic", "a.b"},
               {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz.dic", "abcdefghijklmnopqrstuvwxyzabcdefghijklmno"}};
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(descriptor_id(c.file), c.id) << c.file;
}

}  // namespace
