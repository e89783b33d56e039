// Conversions through the real iconv.dll, found by the bare name the
// binding uses, and the names the system's code page decides.
#include <windows.h>

#include <gtest/gtest.h>

#include "ombrel/services/charsets.h"

using namespace UTF8;

namespace {

TEST(CharsetsWin, NormalizeFollowsTheAnsiCodePage) {
  const std::string ansi = "WINDOWS-" + std::to_string(GetACP());
  // clang-format off
  const char* const rows[][2] = {
      {"", ansi.c_str()},  {"CHAR", ansi.c_str()},          {"us-ascii", ansi.c_str()},
      {"iso-8859-1", "WINDOWS-1252"}, {"big5", "BIG5"}, {"Utf-8", "UTF-8"},
  };
  // clang-format on
  for (const auto& row : rows) EXPECT_EQ(NormalizeCharset(row[0]), row[1]) << row[0];
}

TEST(CharsetsWin, BoundConverterAndLibraryNames) {
  const TIconvBinding& b = IconvBinding();
  ASSERT_TRUE(b.Open && b.Convert && b.Close && b.Canonicalize);
  EXPECT_NE(GetModuleHandleA("iconv.dll"), nullptr);
  EXPECT_EQ(LibraryCharsetName(b, "GB2312"), "EUC-CN");
  EXPECT_EQ(LibraryCharsetName(b, "KS_C_5601-1987"), "KSC_5601");
  EXPECT_EQ(LibraryCharsetName(b, "WINDOWS-1251"), "CP1251");
  TIconvBinding without = b;
  without.Canonicalize = nullptr;
  EXPECT_EQ(LibraryCharsetName(without, "WINDOWS-1251"), "CP1251");
  EXPECT_EQ(LibraryCharsetName(without, "GB2312"), "GB2312");
}

// The bound converter with its opens counted.
int g_opens = 0;
iconv_handle ICONV_CALL CountingOpen(const char* to, const char* from) {
  ++g_opens;
  return IconvBinding().Open(to, from);
}

TEST(CharsetsWin, MislabelledMailFallsBack) {
  TIconvBinding counting = IconvBinding();
  counting.Open = CountingOpen;
  SetIconvBinding(&counting);
  struct Row {
    const char* label;
    std::string text, utf8;
    int opens;
  } rows[] = {
      {"GB2312", "\xAC\x4F", "\xE6\x98\xAF", 2},  // Big5's 是 through the BIG5 fallback
      {"GB2312", "\xD6\xD0", "\xE4\xB8\xAD", 1},
      {"KS_C_5601-1987", "\xC7\xD1\xB1\xB9", "\xED\x95\x9C\xEA\xB5\xAD", 1},  // 한국
      {"BIG5", "\xFF\xFF", "", 1},                                            // invalid Big5: no second attempt
      {"WINDOWS-1252", "caf\xE9", "caf\xC3\xA9", 1},
      {"BIG5", "", "", 0},  // nothing to convert: no converter opened
  };
  for (const Row& row : rows) {
    g_opens = 0;
    EXPECT_EQ(ConvertToUtf8(row.text, row.label), row.utf8) << row.label;
    EXPECT_EQ(g_opens, row.opens) << row.label;
  }
  SetIconvBinding(nullptr);
}

}  // namespace
