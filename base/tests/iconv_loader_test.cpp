#include "base/iconv_loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/testing/temp_folder.h"
#include "base/tools_settings.h"

namespace {

std::u16string units(const char* out, int count) {
  std::u16string s(count, u'\0');
  std::memcpy(s.data(), out, 2 * count);
  return s;
}

TEST(IconvLoader, WithoutTheLibraryTextIsCopied) {
  TempFolder empty{"base_test"};
  EXPECT_EQ(iconv_load_from(empty.path().c_str()), 0);
  EXPECT_FALSE(iconv_loaded());
  char out[16];
  EXPECT_EQ(convert_charset(out, sizeof out, "caf\xE9", "UTF-8", "windows-1252"), -1);
  EXPECT_STREQ(out, "caf\xE9");
  EXPECT_EQ(convert_charset_translit(out, 4, "abcdef", "UTF-8", "windows-1252"), 0);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(iconv_open_bound("UTF-8", "UTF-8"), iconv_failed_handle());
  EXPECT_EQ(iconv_close_bound(nullptr), -1);
}

TEST(IconvLoader, ToolsInitLoadsItBesideTheModule) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  tools_init(0, self, self);
  EXPECT_FALSE(iconv_loaded());
  tools_init(TOOLS_INIT_ICONV, self, self);
  EXPECT_TRUE(iconv_loaded());
  iconv_unload();
  EXPECT_FALSE(iconv_loaded());
}

class IconvBound : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(iconv_load(), 1); }
  void TearDown() override { iconv_unload(); }
};

TEST_F(IconvBound, ConvertsAndCountsUnits) {
  char out[64];
  EXPECT_EQ(convert_charset(out, sizeof out, "caf\xE9 \x80", "UTF-8", "windows-1252"), 9);
  EXPECT_STREQ(out, "caf\xC3\xA9 \xE2\x82\xAC");
  // 16-bit targets: the result counts units, the output ends in a zero unit.
  EXPECT_EQ(convert_charset(out, sizeof out, "caf\xE9", nullptr, "windows-1252"), 4);
  EXPECT_EQ(units(out, 5), std::u16string(u"caf\u00e9\0", 5));
  EXPECT_EQ(convert_charset(out, 6, "abcdef", "UCS-2-INTERNAL", "windows-1252"), 2);
  EXPECT_EQ(units(out, 3), std::u16string(u"ab\0", 3));
  // A 16-bit source is read up to its zero unit.
  const char16_t source[] = u"\u65e5x";
  EXPECT_EQ(convert_charset(out, sizeof out, reinterpret_cast<const char*>(source), "UTF-8", "ucs-2-internal"), 4);
  EXPECT_STREQ(out, "\xE6\x97\xA5x");
  // Output cut to the buffer.
  EXPECT_EQ(convert_charset(out, 4, "abcdef", "UTF-8", "windows-1252"), 3);
  EXPECT_STREQ(out, "abc");
}

TEST_F(IconvBound, FailuresCopyTheInput) {
  char out[64];
  EXPECT_EQ(convert_charset(out, sizeof out, "text", "UTF-8", "no-such-set"), -1);
  EXPECT_STREQ(out, "text");
  EXPECT_EQ(convert_charset_translit(out, sizeof out, "text", "no-such-set", "UTF-8"), 0);
  EXPECT_STREQ(out, "text");
  EXPECT_EQ(convert_charset(out, sizeof out, "a\xE2\x82\xAC", "ISO-8859-1", "UTF-8"), -1);
  EXPECT_STREQ(out, "a\xE2\x82\xAC");
  // Transliterated where the plain conversion fails.
  EXPECT_EQ(convert_charset_translit(out, sizeof out, "a\xE2\x82\xAC", "ISO-8859-1", "UTF-8"), 2);
  EXPECT_EQ(out[0], 'a');
}

TEST_F(IconvBound, ResultsAtTheBufferLimit) {
  std::string out(8192, 'x');
  // Exactly 4,096 bytes of output: complete and terminated.
  std::string exact(ICONV_BUFFER_SIZE, 'e');
  EXPECT_EQ(convert_charset(out.data(), 8192, exact.c_str(), "UTF-8", "windows-1252"), ICONV_BUFFER_SIZE);
  EXPECT_EQ(std::string(out.c_str()), exact);
  EXPECT_EQ(convert_charset(out.data(), 8192, std::string(2048, 'u').c_str(), nullptr, "windows-1252"), 2048);
  EXPECT_EQ(out[4096], 0);
  EXPECT_EQ(out[4097], 0);
  // More than 4,096 bytes: the input unconverted.
  std::string accents(2100, '\xE9');  // 4,200 bytes of UTF-8
  EXPECT_EQ(convert_charset(out.data(), 8192, accents.c_str(), "UTF-8", "windows-1252"), -1);
  EXPECT_EQ(std::string(out.c_str()), accents);
}

}  // namespace
