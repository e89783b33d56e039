// Hex digits, the integer grammar and the hex suffixes of error texts.
#include <gtest/gtest.h>

#include <climits>

#include "ombrel/services/str_numbers.h"

using namespace StrTools;

namespace {

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TEST(StrNumbers, StrToIntDefExFollowsTheGrammarAndFallsBack) {
  struct Case {
    const char16_t* text;
    int32_t want;
  } cases[] = {
      {u"", 7},
      {u"$ff", 255},
      {u"0X1F", 31},
      {u"0x0", 0},
      {u"0x", 7},  // two characters: no hex prefix, and 'x' is no digit
      {u"-12", -12},
      {u"+0012", 12},
      {u"12a", 7},
      {u"-$10", 7},  // a sign takes decimal digits only
      {u"+0x10", 7},
      {u"1:", 7},
      {u"00000000000000000001", 1},  // leading zeros do not count as digits
      {u"12345678901", 7},
      {u"$123456789", 7},
      {u"$000000000FF", 255},
      {u"$00000000", 0},
      {u"$", 7},
      {u"-", 7},
      {u"+", 7},
      {u"4294967295", -1},  // wraps to 32 bits
      {u"4294967296", 7},
      {u"2147483648", INT32_MIN},
      {u"-4294967295", 1},
      {u"-1", -1},
      {u"$FFFFFFFF", -1},
      {u"0x1g", 7},
      {u" 1", 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrToIntDefEx(c.text, 7), c.want) << "'" << Narrow(c.text) << "'";
  }
  EXPECT_FALSE(StrToIntEx(u"").has_value());
  EXPECT_EQ(StrToIntEx(u"0").value_or(7), 0);
}

TEST(StrNumbers, HexDigitsAndPairs) {
  EXPECT_EQ(HexDigitValue(u'0'), 0);
  EXPECT_EQ(HexDigitValue(u'9'), 9);
  EXPECT_EQ(HexDigitValue(u'a'), 10);
  EXPECT_EQ(HexDigitValue(u'F'), 15);
  EXPECT_EQ(HexDigitValue(u'g'), 0);
  EXPECT_EQ(HexDigitValue(0xFF10), 0);  // the full-width digit is no hex digit
  EXPECT_EQ(HexDigitChar(0xAB), u'B');
  EXPECT_EQ(HexDigitChar(0x07), u'7');
  EXPECT_EQ(HexPairToByte("4a"), 0x4A);
  EXPECT_EQ(HexPairToByte("\xff"
                          "0"),
            0);  // a high byte is no digit
  EXPECT_EQ(HexPairToByte("4z"), 0);
  EXPECT_EQ(HexPairToByte(u"fF"), 0xFF);
  EXPECT_EQ(HexText(0x1F, 8), u"0000001F");
  EXPECT_EQ(HexText(0xDEADBEEF, 8), u"DEADBEEF");
}

TEST(StrNumbers, LeadingIntAndTheNumbersAroundAPosition) {
  EXPECT_EQ(LeadingInt(u"12ab"), 12);
  EXPECT_EQ(LeadingInt(u"ab12"), 0);
  EXPECT_EQ(LeadingInt(u""), 0);
  EXPECT_EQ(LeadingInt(u"12345678901x"), 0);  // too many digits
  EXPECT_EQ(IntBeforePos(u"6.1", 2), 6);
  EXPECT_EQ(IntAfterPos(u"6.1", 2), 1);
  EXPECT_EQ(IntBeforePos(u"6", 0), 0);  // no position: nothing before it
  EXPECT_EQ(IntAfterPos(u"6", 0), 6);   // and the whole text behind it
  EXPECT_EQ(IntAfterPos(u"6.", 2), 0);
  EXPECT_EQ(IntAfterPos(u"6.1", INT_MAX), 0);
}

TEST(StrNumbers, ErrorSuffixes) {
  EXPECT_EQ(AppendErrorCode(u"Failed", 2), u"Failed (0x00000002)");
  EXPECT_EQ(AppendErrorCode(u"Failed", 0x80004005), u"Failed (0x80004005)");
  EXPECT_EQ(AppendErrorAddress(u"Failed", 4096), u"Failed @00001000");
  EXPECT_EQ(AppendErrorCode(u"", 2), u"");
  EXPECT_EQ(AppendErrorAddress(u"", 4096), u"");
  EXPECT_EQ(DecimalText(-12), u"-12");
  EXPECT_EQ(DecimalText(INT64_MIN), u"-9223372036854775808");
}

}  // namespace
