#include "zezi/word_list_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

bool usable(const std::string& bytes) {
  std::FILE* file = std::tmpfile();
  if (!file) {
    ADD_FAILURE() << "no temporary file";
    return false;
  }
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  const bool result = word_list_usable(file);
  std::fclose(file);
  return result;
}

TEST(WordListCheck, CountLineAndWords) {
  const struct {
    const char* what;
    std::string bytes;
    bool usable;
  } cases[] = {
      {"empty file", "", false},
      {"only the count line", "3\n", false},
      {"only a count", "3", false},
      {"count and blank lines", "3\n\n \t\r\n", false},
      {"random bytes", std::string("\x8F\x01\xFF\x00\x13\xC3 x\n", 9), false},
      {"negative count", "-5\nhello\n", false},
      {"zero count", "0\nhello\n", false},
      {"count beyond the file", "400000000\nhello\n", false},
      {"count of 25 digits", "9999999999999999999999999\nhello\n", false},
      {"count one above the size", "10\nabcde\n", false},
      {"word in place of a count", "hello\nworld\n", false},
      {"digits run into letters", "12abc\nhello\n", false},
      {"one word", "1\nhello\n", true},
      {"count equal to the size", "9\nabcdef\n", true},
      {"fewer words than counted", "3\nhello\n", true},
      {"no final line end", "1\nx", true},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "2\nStra\xC3\x9F"
       "e\nb\n",
       true},
      {"CR LF lines", "2\r\na\r\nb\r\n", true},
      {"blanks and a note after the count", " 2 words\na\nb\n", true},
      {"words after blank lines", "1\n\n\nhello/S\n", true},
  };
  for (const auto& c : cases) EXPECT_EQ(usable(c.bytes), c.usable) << c.what;
}

TEST(WordListCheck, MissingFile) {
  EXPECT_FALSE(word_list_usable(static_cast<std::FILE*>(nullptr)));
  EXPECT_FALSE(word_list_usable(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(word_list_usable("no such directory/no such file.dic"));
}

}  // namespace
