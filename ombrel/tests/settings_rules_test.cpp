// The settings object's rules: the packed-date age of cache files, the
// whois answers, the cache folder's path and the user names it may hold.
#include <gtest/gtest.h>

#include <string>

#include "ombrel/settings_rules.h"

using namespace Ombrel;

namespace {

std::string N(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TEST(PackedDate, AgesByPackedValuesNotByDays) {
  struct Stamp {
    int year, month, day, hour, minute;
  };
  struct Case {
    const char* what;
    Stamp file, now;
    int32_t days;
    bool wiped;
  } cases[] = {
      {"same day", {2026, 5, 10, 9, 0}, {2026, 5, 10, 23, 0}, 1, false},
      {"same day, 0 days", {2026, 5, 10, 9, 0}, {2026, 5, 10, 9, 0}, 0, true},
      {"next day, later time", {2026, 5, 10, 9, 0}, {2026, 5, 11, 10, 0}, 1, true},
      {"next day, earlier time", {2026, 5, 10, 9, 0}, {2026, 5, 11, 8, 0}, 1, false},
      {"month boundary, one calendar day", {2026, 5, 31, 9, 0}, {2026, 6, 1, 8, 0}, 2, false},
      {"month boundary counts as more", {2026, 5, 31, 9, 0}, {2026, 6, 1, 8, 0}, 1, true},
      // One calendar day across a year boundary is 130 date units less an hour's time.
      {"year boundary, 129 days", {2026, 12, 31, 23, 0}, {2027, 1, 1, 0, 0}, 129, true},
      {"year boundary, 130 days", {2026, 12, 31, 23, 0}, {2027, 1, 1, 0, 0}, 130, false},
      // 40 calendar days over two month boundaries are 43 date units less an hour.
      {"40 days across months, 42", {2026, 4, 25, 9, 0}, {2026, 6, 4, 8, 0}, 42, true},
      {"40 days across months, 43", {2026, 4, 25, 9, 0}, {2026, 6, 4, 8, 0}, 43, false},
      {"a file from the future", {2026, 6, 2, 9, 0}, {2026, 6, 1, 9, 0}, 0, false},
  };
  for (const Case& c : cases) {
    uint32_t file = PackedDosDateTime(c.file.year, c.file.month, c.file.day, c.file.hour, c.file.minute, 0);
    uint32_t now = PackedDosDateTime(c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute, 0);
    EXPECT_EQ(IsWipeAge(now, file, c.days), c.wiped) << c.what;
  }
  EXPECT_EQ(PackedDosDateTime(1980, 1, 1, 0, 0, 0), 0x00210000u);
  EXPECT_EQ(PackedDosDateTime(2026, 12, 31, 23, 59, 59),
            (46u << 9 | 12u << 5 | 31u) << 16 | (23u << 11 | 59u << 5 | 29u));
  EXPECT_EQ(PackedDosDateTime(1979, 12, 31, 0, 0, 0), 0u);  // before 1980: 0, so any age
  EXPECT_TRUE(IsWipeAge(PackedDosDateTime(2026, 1, 1, 0, 0, 0), 0, 10000));
}

TEST(Whois, AnswersThatNameATopLevelDomain) {
  struct Case {
    const char* answer;
    bool tld;
  } cases[] = {
      {"% IANA WHOIS server\r\n\r\ndomain:       ORG\r\n", true},
      {"% IANA WHOIS server\n\nDOMAIN: ORG\n", true},
      {"refer: x\r\rdomain: ORG", true},
      {"% no match\n\n", false},
      {"domain: ORG\n", false},  // not after an empty line
      {"x\n\n domain: ORG", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsTopLevelDomainAnswer(c.answer), c.tld) << c.answer;
  EXPECT_EQ(NormaliseLineEnds("a\nb\r\nc\rd\n\r"), "a\r\nb\r\nc\r\nd\r\n\r\n");

  EXPECT_EQ(N(WebWhoisAnswer(u"<html><PRE>% head\n\ndomain: ORG\n</pre></html>")), "\ndomain: ORG\n");
  EXPECT_EQ(N(WebWhoisAnswer(u"<pre>\r\n\r\ndomain: X</pre>")), "\r\ndomain: X");
  EXPECT_EQ(N(WebWhoisAnswer(u"<pre>no empty line</pre>")), "");
  EXPECT_EQ(N(WebWhoisAnswer(u"no block\n\ndomain: X")), "no block\n\ndomain: X");
}

TEST(CacheFolder, UserNamesAndJoinedPaths) {
  // clang-format off
  struct Case {
    const char16_t* user;
    bool usable;
  } cases[] = {
      {u"Test User", true}, {u"J.Smith", true}, {u"", false},        {u"..", false},   {u"a..b", false},
      {u"a\\b", false},     {u"a/b", false},    {u"C:", false},      {u"x*", false},   {u"trailing.", false},
      {u"CON", false},      {u"com1.txt", false}, {u"COM10", true},  {u"a\tb", false}, {u" lead", false},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(IsUsableFolderName(c.user), c.usable) << N(c.user);

  EXPECT_EQ(N(JoinCacheFolder(u"C:\\Data", u"Ann")), "C:\\Data\\Velmora Mail\\ImageCache\\Ann\\");
  EXPECT_EQ(N(JoinCacheFolder(u"C:\\Data\\", u"Ann")), "C:\\Data\\Velmora Mail\\ImageCache\\Ann\\");
  EXPECT_EQ(N(JoinCacheFolder(u"", u"Ann")), "");
  EXPECT_EQ(N(JoinCacheFolder(u"C:\\Data", u"..")), "");

  EXPECT_TRUE(IsCacheFolder(u"C:\\Data\\velmora mail\\IMAGECACHE\\Ann\\", u"Ann"));
  EXPECT_FALSE(IsCacheFolder(u"C:\\Data\\Velmora Mail\\ImageCache\\Ann", u"Ann"));
  EXPECT_FALSE(IsCacheFolder(u"C:\\Data\\", u"Ann"));
  EXPECT_FALSE(IsCacheFolder(u"", u""));
  EXPECT_FALSE(IsCacheFolder(u"\\Velmora Mail\\ImageCache\\Ann\\", u"Ann"));

  EXPECT_EQ(N(WithDrive(u"Q:\\x", u"C:\\prog\\kv.exe")), "C:\\x");
  EXPECT_EQ(N(WithDrive(u"", u"C:\\prog\\kv.exe")), "");
  EXPECT_EQ(N(WithDrive(u"\\\\server\\share", u"C:\\prog\\kv.exe")), "");
}

}  // namespace
