// The portable halves of the system wrappers: version texts, Punycode
// labels, the browser's major version and backslash paths.
#include <gtest/gtest.h>

#include "ombrel/services/backslash_paths.h"
#include "ombrel/services/browser_version.h"
#include "ombrel/services/idn_labels.h"
#include "ombrel/services/os_version_text.h"

using namespace StrTools;

namespace {

// Feeds literal inputs to text functions and compares the results with literal expectations, so
// the answers do not depend on the machine the tests run on. Version numbers go in as plain
// integers and the label converter as a function argument. A loop checks the rows of each table,
// so a new case is a new row. The tests share no changing state.
TEST(OsVersionText, CodesAndWidths) {
  // clang-format off
  const struct {
    uint32_t platform, major, minor;
    const char16_t* code;
  } codes[] = {
      {0, 3, 11, u"32s"}, {1, 4, 0, u"95"},   {1, 4, 10, u"98"},     {1, 4, 90, u"ME"},     {1, 4, 3, u""},
      {2, 5, 0, u"2K"},   {2, 5, 1, u"XP"},   {2, 5, 2, u"S3"},      {2, 5, 3, u""},        {2, 6, 0, u"VI/S8"},
      {2, 6, 1, u"70/S8"}, {2, 6, 2, u""},    {2, 10, 0, u"NT"},     {2, 4, 0, u"NT"},      {3, 6, 1, u""},
  };
  // clang-format on
  for (const auto& c : codes)
    EXPECT_EQ(OsVersionCode(c.platform, c.major, c.minor), c.code) << c.major << "." << c.minor;
  // The rows sit on both sides of the borders: 5 is still 32bit and 6 is 64bit, 10 is 64bit and 11
  // gives question marks.
  const struct {
    uint32_t architecture;
    const char16_t* suffix;
  } widths[] = {{0, u" - 32bit"}, {5, u" - 32bit"},  {6, u" - 64bit"}, {7, u" - 64bit"},    {8, u" - MSIL"},
                {9, u" - 64bit"}, {10, u" - 64bit"}, {11, u" - ????"}, {0xFFFF, u" - ????"}};
  for (const auto& w : widths) EXPECT_EQ(ArchitectureSuffix(w.architecture), w.suffix) << w.architecture;
}

TEST(OsVersionText, ComposesTheParts) {
  // In field order: platform, major, minor, service pack, architecture. So xp is 5.1 with service
  // pack 3 and architecture 0, which reads as 32bit.
  TOsVersionFacts xp{2, 5, 1, 3, 0};
  TOsVersionFacts eight{2, 6, 2, 0, 9};
  EXPECT_EQ(OsVersionText(xp, false, true, false, false), u"WinXP (5.1)");
  // 6.2 has no code in the table above, so the name stays a bare Win.
  EXPECT_EQ(OsVersionText(eight, false, true, false, false), u"Win (6.2)");
  EXPECT_EQ(OsVersionText(xp, false, true, true, true), u"WinXP (5.1) SP 3 - 32bit");
  EXPECT_EQ(OsVersionText(eight, false, false, false, true), u"Win - 64bit");
  // The first flag wins over the other three and leaves the bare number.
  EXPECT_EQ(OsVersionText(eight, true, true, true, true), u"6.2");
}

TEST(OsVersionText, AtLeast) {
  // clang-format off
  const struct {
    const char16_t* version;
    // The system is taken as 5.1 or 6.1 and the text is the minimum. Text without digits passes if
    // it has a dot, while empty text fails on both.
    bool on_xp, on_seven;
  } cases[] = {
      {u"5.0", true, true}, {u"6", true, true},  // no dot: minor only, 0.6
      {u"", false, false},  {u"6.1", false, true}, {u"10.0", false, false}, {u"5.1", true, true},
      {u"x.y", true, true},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(VersionAtLeast(5, 1, c.version), c.on_xp) << "XP";
    EXPECT_EQ(VersionAtLeast(6, 1, c.version), c.on_seven) << "7";
  }
}

// Plays the converter: an empty result means the label cannot be converted. It compares whole
// labels, so the row with :8080/x needs the label cut at the colon first.
std::u16string KnownLabel(const std::u16string& label) {
  if (label == u"xn--bcher-kva" || label == u"XN--BCHER-KVA") return u"b\u00fccher";
  return u"";
}

TEST(IdnLabels, DecodesWhatItCanAndKeepsTheRest) {
  const struct {
    const char16_t* host;
    const char16_t* shown;
  } cases[] = {
      {u"a.xn--bcher-kva.b", u"a.b\u00fccher.b"},
      {u"a.XN--BCHER-KVA.b", u"a.b\u00fccher.b"},
      {u"xn--bcher-kva", u"b\u00fccher"},
      {u"xn--bcher-kva:8080/x", u"b\u00fccher:8080/x"},
      {u"a.xn--zz-unknown.b", u"a.xn--zz-unknown.b"},  // cannot be converted: stays ASCII
      {u"plain.example", u"plain.example"},
      {u"a.xn--", u"a.xn--"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeIdnLabels(c.host, KnownLabel), c.shown);
  // Without the converter no label vanishes.
  EXPECT_EQ(DecodeIdnLabels(u"a.xn--bcher-kva.b", nullptr), u"a.xn--bcher-kva.b");
}

TEST(BrowserVersion, MajorNumber) {
  EXPECT_EQ(BrowserInfo::MajorVersionOf(u"11.0.9600.19080"), 11);
  EXPECT_EQ(BrowserInfo::MajorVersionOf(u"6.0.2800.1106"), 6);
  EXPECT_EQ(BrowserInfo::MajorVersionOf(u"abc"), 0);
  EXPECT_EQ(BrowserInfo::MajorVersionOf(u""), 0);
  EXPECT_EQ(BrowserInfo::MajorVersionOf(u"8"), 8);
}

TEST(BackslashPaths, CutsAndDrives) {
  using namespace FileTools;
  auto include_at = [](std::u16string p, int i) {
    IncludeBackslashAt(p, i);
    return p;
  };
  auto exclude_at = [](std::u16string p, int i) {
    ExcludeBackslashAt(p, i);
    return p;
  };
  const struct {
    // The number counts the characters to keep. In C:\dir\file, 6 keeps C:\dir and gains a
    // backslash, 7 keeps the one already there; 0 and 99 mean the whole path. For a network path,
    // server and share together count as the drive.
    std::u16string got, want;
  } cases[] = {
      {include_at(u"C:\\dir\\file", 6), u"C:\\dir\\"},
      {include_at(u"C:\\dir\\file", 7), u"C:\\dir\\"},
      {include_at(u"C:\\dir\\file", 0), u"C:\\dir\\file\\"},
      {include_at(u"C:\\dir\\file", 99), u"C:\\dir\\file\\"},
      {IncludeBackslash(u"C:\\dir\\"), u"C:\\dir\\"},
      {IncludeBackslash(u"C:\\dir\\\\"), u"C:\\dir\\"},
      {IncludeBackslash(u""), u""},
      {ExcludeBackslash(u"C:\\dir\\\\"), u"C:\\dir"},
      {ExcludeBackslash(u""), u""},
      {exclude_at(u"C:\\dir\\file", 7), u"C:\\dir"},
      {ChangeFileDrive(u"C:\\dir\\f.txt", u"D:"), u"D:\\dir\\f.txt"},
      {ChangeFileDrive(u"\\\\server\\share\\dir\\f.txt", u"X:"), u"X:\\dir\\f.txt"},
      {ChangeFileDrive(u"\\\\server\\share", u"X:"), u"X:"},
      {ChangeFileDrive(u"dir\\f.txt", u"X:\\"), u"X:\\dir\\f.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
