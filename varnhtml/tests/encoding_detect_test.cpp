/*
 * Checks DetectEncoding with a table of byte strings, then again with each allocation failing in
 * turn, and checks TransliterationOf byte by byte. Detection works in place on the buffer and the
 * declared charset that EncodingInput points at, so each case copies its strings first and then
 * compares result, buffer and charset.
 */
#include "varnhtml/encoding_detect.h"

#include <gtest/gtest.h>

#include <string>

#include "host/testing/failing_alloc.h"
#include "varnhtml/tests/temp_home.h"

namespace {

struct DetectCase {
  std::string bytes;
  const char* declared;
  // With this set, \xE9 under utf-8 becomes a plain e, while under iso-8859-1 the same byte stays
  // as it is.
  bool translit;
  int result;
  std::string after;  // buffer after detection
  const char* charset_after;
};

TEST(DetectEncoding, Table) {
  // clang-format off
  const DetectCase cases[] = {
      {"Hello\xC3\xA9xyz", "", false, 1, "Hello\xC3\xA9xyz", ""},
      {"\xE9" "abcd", "", false, 2, "\xE9" "abcd", ""},
      {"\xE9" "abcd", "utf-8", true, 2, "eabcd", "utf-8"},
      {"\xE9" "abcd", "iso-8859-1", true, 2, "\xE9" "abcd", "iso-8859-1"},
      {std::string("\x96xyz", 4), "", false, 2, "\x96xyz", ""},
      {std::string("\x96xyz", 4), "", true, 2, "*xyz", ""},
      {std::string("<\0h\0t\0", 6), "utf-8", false, 3, std::string("<\0h\0t\0", 6), "utf-16le"},
      {std::string("\0<\0h\0t", 6), "utf-8", false, 3, std::string("\0<\0h\0t", 6), "utf-16be"},
      {"abc\x1b$Bxyz", "", false, 2, "abc\x1b$Bxyz", ""},
      {"abc\x1b$B", "", false, 0, "abc\x1b$B", ""},  // within the last three bytes
      {"\nplain text", "", false, 0, " plain text", ""},
      {"a\r\n<html>", "", false, 0, "a\r\n<html>", ""},  // not UTF-16
      {"x\tyz", "", false, 0, "x\tyz", ""},
      {"\xC3\xA9z", "", false, 0, "\xC3\xA9z", ""},  // too short to scan
      {"ab\xC3(zz", "utf-8", true, 2, "abA(zz", "utf-8"},
      {"\xE2\x82\xAC" "a\xE9zz", "", false, 1, "\xE2\x82\xAC" "a\xE9zz", ""},  // first sequence decides
  };
  // clang-format on
  for (const DetectCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    std::string buffer = c.bytes;
    std::string declared = c.declared;
    // The detector gets a bare pointer and a size, so it can change bytes but not the string's
    // length; each expected buffer is as long as its input.
    EncodingInput input{reinterpret_cast<unsigned char*>(buffer.data()), buffer.size(), &declared, c.translit};
    EXPECT_EQ(DetectEncoding(input), c.result);
    EXPECT_EQ(buffer, c.after);
    EXPECT_EQ(declared, c.charset_after);
  }
}

// Each allocation of a detection fails in turn. Nothing escapes: a failure
// in the UTF-16 step is logged and the 8-bit step goes on; one in the 8-bit
// step is logged and ends it with the result found so far.
TEST(DetectEncoding, AllocationFailuresAreLoggedAndDetectionGoesOn) {
  const struct {
    std::string bytes;
    int result;
    int after_unicode_abort;  // what the 8-bit step alone finds
  } cases[] = {
      {"Hello\xC3\xA9xyz", 1, 1},
      {"\xE9"
       "abcd",
       2, 2},
      {std::string("<\0h\0t\0", 6), 3, 0},
  };
  TempHome home;
  LogToHome scope(home, '5');
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    bool unicode_aborted = false, binary_aborted = false;
    // Runs until n passes the last allocation a detection makes. That round fires no failure, must
    // give the plain result and ends the loop.
    for (size_t n = 1;; ++n) {
      SCOPED_TRACE(n);
      // Emptied each round, so that the searches below find only this round's lines.
      home.write("varnhtml.log", "");
      std::string buffer = c.bytes, declared = "utf-8";
      EncodingInput input{reinterpret_cast<unsigned char*>(buffer.data()), buffer.size(), &declared, true};
      int result = -1;
      bool fired;
      {
        // The inner scope ends the failing before the log is read, since reading it allocates too;
        // fired is copied out while the object still exists.
        FailNthAllocation fail(n);
        EXPECT_NO_THROW(result = DetectEncoding(input));
        fired = fail.fired();
      }
      if (!fired) {
        EXPECT_EQ(result, c.result);
        break;
      }
      const std::string log = home.read("varnhtml.log");
      const size_t unicode = log.find(" IsUtf8 Unicode abort\r\n");
      const bool binary = log.find(" IsUTF8 Abort\r\n") != std::string::npos;
      if (unicode != std::string::npos) {
        unicode_aborted = true;
        EXPECT_FALSE(binary);
        // Searching from the abort's position proves that the 8-bit step started after it, not
        // before.
        EXPECT_NE(log.find("Checking for binary", unicode), std::string::npos);
        EXPECT_EQ(result, c.after_unicode_abort);
      } else if (binary) {
        binary_aborted = true;
        // The line is 12 characters plus CR and LF, hence 14; it has to be the last thing logged.
        EXPECT_EQ(log.substr(log.size() - 14), "IsUTF8 Abort\r\n");
        EXPECT_TRUE(result == ENCODING_7BIT || result == c.result) << result;
      } else {
        EXPECT_EQ(result, c.result);  // only a log line was lost
      }
    }
    EXPECT_TRUE(unicode_aborted);
    // A UTF-16 result need not involve the 8-bit step, so its abort is demanded only for the other
    // results.
    if (c.result != ENCODING_UTF16) {
      EXPECT_TRUE(binary_aborted);
    }
  }
}

// Accented vowels give their base letter and bytes without a plain form give an asterisk. Upper
// and lower case need not agree: 199 gives an asterisk but 231 gives c.
TEST(Transliteration, Table) {
  const struct {
    unsigned char byte;
    char plain;
  } cases[] = {{192, 'A'}, {197, 'A'}, {198, '*'}, {199, '*'}, {200, 'E'}, {207, 'I'}, {209, '*'},
               {210, 'O'}, {220, 'U'}, {223, 's'}, {229, 'a'}, {231, 'c'}, {235, 'e'}, {239, 'i'},
               {241, '*'}, {246, 'o'}, {252, 'u'}, {253, 'y'}, {254, '*'}, {255, 'y'}, {150, '*'}};
  for (const auto& c : cases) EXPECT_EQ(TransliterationOf(c.byte), c.plain) << int(c.byte);
}

}  // namespace
