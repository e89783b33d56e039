// The client's version word and registry version, its command line, the
// choice of signature files, its browser setting and the mail-address test.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ombrel/services/kv_host_values.h"

using namespace KVTools;

namespace {

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TEST(HostVersion, TheWordReadsAsDecimalDigitsInItsLowHalf) {
  // clang-format off
  struct Case {
    uint32_t answer;
    THostVersion want;
    int32_t ver_int;
    const char16_t* text;
  } cases[] = {
      {0x0452, {4, 52}, 4520, u"4.52"},
      {0x0407, {4, 7}, 4070, u"4.07"},
      {0x1005, {10, 5}, 10050, u"10.05"},
      {0x0450, {4, 50}, 4500, u"4.5"},
      {0x0400, {4, 0}, 4000, u"4"},
      {0xABCD0452, {4, 52}, 4520, u"4.52"},  // the high word is not the version
      {0x04A2, {0, 0}, 0, u"0"},             // a digit above 9
      {0x0F01, {0, 0}, 0, u"0"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const THostVersion v = DecodeVersionWord(c.answer);
    EXPECT_EQ(v, c.want);
    EXPECT_EQ(VersionInt(v), c.ver_int);
    EXPECT_EQ(VersionText(v), c.text);
  }
  // The integer form comes from the digits, never from the float (4.07 *
  // 1000 truncates to 4069).
  EXPECT_DOUBLE_EQ(VersionNumber({4, 7}), 4.07);
}

TEST(HostVersion, TheRegistryFormAndTheVersionString) {
  struct Case {
    const char16_t* value;
    THostVersion want;
  } cases[] = {
      {u"452 beta", {4, 52}}, {u"452", {4, 52}}, {u"1005", {10, 5}}, {u"beta", {0, 0}}, {u"", {0, 0}}, {u"7", {0, 7}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseVersionValue(c.value), c.want) << Narrow(c.value);

  EXPECT_EQ(VersionString({4, 52}, 1234), u"Velmora Mail 4.52 Build 1234");
  EXPECT_EQ(VersionString({4, 52}, 0), u"Velmora Mail 4.52");  // no build: no trailing blank
  EXPECT_EQ(BuildText(0), u"");
}

TEST(HostProgram, CommandLineIsWhatFollowsTheProgramName) {
  struct Case {
    const char16_t* command;
    const char16_t* arguments;
  } cases[] = {
      {u"C:\\KV\\WINKV-32.EXE /user=anna", u"/user=anna"},
      {u"\"C:\\KV\\winkv-32.exe\" -x", u" -x"},  // the one character dropped is the quote
      {u"C:\\KV\\WINKV-32.EXE", u""},
      {u"C:\\KV\\other.exe /a", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLineArguments(c.command), c.arguments) << Narrow(c.command);
  EXPECT_TRUE(IsHostProgramPath(u"C:\\Program Files\\KV\\WinKV-32.exe"));
  EXPECT_FALSE(IsHostProgramPath(u"C:\\tests\\ombrel_form_api_tests.exe"));
}

TEST(HostIni, KeysArePaddedAsTheClientWritesThem) {
  EXPECT_EQ(HostIniKey(u"Margin for Ctrl-J operations"), u"Margin for Ctrl-J operations" + std::u16string(14, u' '));
  EXPECT_EQ(HostIniKey(std::u16string(50, u'k')).size(), 50u);
}

TEST(HostIni, SignatureFilesFollowTheNumberAndTheFlagCharacter) {
  const std::u16string flags = std::u16string(28, u'0');
  struct Case {
    int32_t signature;
    char16_t flag;
    const char16_t* base;
    bool kvs_only;
  } cases[] = {
      {0, u'1', u"M\\LocalSig", true},
      {0, u'2', u"M\\LocalSig", false},
      {0, u'3', u"M\\InetSig", false},
      {0, u'4', u"M\\InetSig", false},
      {1, u'3', u"M\\InetSig2", false},
      {9, u'2', u"M\\LocalSigA", false},
      {15, u'2', u"M\\LocalSig0", false},  // (15 + 1) & 0xF
      {-1, u'2', u"", false},
      {0, u'0', u"", false},
      {0, u'5', u"", false},
      {0, u'x', u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.signature << " " << static_cast<char>(c.flag));
    const TSignatureFiles files = ChooseSignatureFiles(u"M\\", c.signature, flags + c.flag + u"00");
    EXPECT_EQ(files.Base, c.base);
    EXPECT_EQ(files.KvsOnly, c.kvs_only);
  }
  EXPECT_EQ(ChooseSignatureFiles(u"M\\", 0, flags).Base, u"");  // too short for a flag
}

TEST(HostBrowser, TheSettingBecomesAQuotedFileName) {
  const std::set<std::u16string> files = {u"C:\\Tools\\Web Browser.exe", u"C:\\b.exe"};
  auto exists = [&](const std::u16string& path) { return files.count(path) > 0; };
  auto fallback = [] { return std::u16string(u"\"C:\\Sys\\default.exe\""); };
  struct Case {
    const char16_t* setting;
    const char16_t* want;
  } cases[] = {
      {u"C:\\Tools\\Web Browser.exe -nohome", u"\"C:\\Tools\\Web Browser.exe\""},
      {u"C:\\Tools\\Web Browser.exe", u"\"C:\\Tools\\Web Browser.exe\""},
      {u"C:\\b.exe -a -b c", u"\"C:\\b.exe\""},
      // Already quoted: kept as it is, with no second pair.
      {u"\"C:\\Other Place\\x.exe\" -new", u"\"C:\\Other Place\\x.exe\" -new"},
      // Nothing names a file: the default browser, its quotes removed and one pair added.
      {u"C:\\gone.exe -a", u"\"C:\\Sys\\default.exe\""},
      {u"", u"\"C:\\Sys\\default.exe\""},
  };
  for (const Case& c : cases) EXPECT_EQ(BrowserPathOf(c.setting, exists, fallback), c.want) << Narrow(c.setting);
  EXPECT_EQ(BrowserPathOf(u"", exists, [] { return std::u16string(); }), u"");
}

TEST(MailAddress, OnlyPrintableAsciiWithoutBlanksOrBrackets) {
  // clang-format off
  struct Case {
    const char16_t* text;
    bool valid;
  } cases[] = {
      {u"anna@example.org", true}, {u"@", true},  // the at sign alone passes
      {u"a.b+c@x-y.example", true}, {u"", false},        {u"anna.example.org", false},
      {u"anna @example.org", false}, {u"a[1]@b.example", false}, {u"a\\b@c.example", false},
      {u"a\tb@c.example", false},   {u"j\u00FCrgen@x.example", false},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(IsValidMailAddress(c.text), c.valid) << Narrow(c.text);
}

}  // namespace
