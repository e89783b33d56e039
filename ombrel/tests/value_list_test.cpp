// The options file: raw values as each typed reader reads them, the
// override files, and what saving writes back into the user's file.
#include <gtest/gtest.h>

#include <string>

#include "host/testing/temp_folder.h"
#include "ombrel/value_list.h"

using namespace Ombrel;

namespace {

std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }
std::string N(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TValueList ListOf(const std::string& text) {
  TValueList list;
  list.LoadFromText(U(text));
  return list;
}

TEST(ValueList, RawValuesReadAsTheirType) {
  struct Case {
    const char* raw;
    bool as_bool;      // default true
    int32_t as_int;    // default 7
    TSecurity as_sec;  // default secMedium
  } cases[] = {
      {" 42 ", false, 42, secOff},
      {"1", true, 1, secOff},
      {"on", true, 7, secOff},
      {"Yes", true, 7, secComplete},
      {" TRUE\t", true, 7, secOff},
      {"2", false, 2, secOff},
      {"", true, 7, secMedium},
      {"   ", true, 7, secMedium},
      {"yn", false, 7, secMedium},
      {"no", false, 7, secOff},
      {"-12", false, -12, secOff},
      {"1.0", false, 7, secOff},
      {"12x", false, 7, secOff},
      {"2147483647", false, 2147483647, secOff},
      {"-2147483648", false, INT32_MIN, secOff},
      {"2147483648", false, 7, secOff},
      {"99999999999999999999", false, 7, secOff},
      {"-", false, 7, secOff},
  };
  for (const Case& c : cases) {
    TValueList list = ListOf(std::string("Key=") + c.raw);
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(list.ReadBool(u"key", true).Value, c.as_bool);
    EXPECT_EQ(list.ReadInt(u"KEY", 7).Value, c.as_int);
    EXPECT_EQ(list.ReadSec(u"Key", secMedium).Value, c.as_sec);
    // A text keeps its blanks; only the name's case is free.
    EXPECT_EQ(N(list.ReadStr(u"kEy", u"d").Value), c.raw);
  }
}

TEST(ValueList, MissingNamesGiveTheDefaultAndNoOverride) {
  TValueList list = ListOf("Other=1\r\nNoSeparatorLine\r\n=empty name\r\n");
  EXPECT_TRUE(list.ReadBool(u"Key", true).Value);
  EXPECT_EQ(list.ReadInt(u"Key", 30).Value, 30);
  EXPECT_EQ(N(list.ReadStr(u"Key", u" dflt ").Value), " dflt ");
  EXPECT_EQ(list.ReadSec(u"Key", secComplete).Value, secComplete);
  EXPECT_EQ(list.ReadInt(u"Key", 30).OverrideFlag, ovrNone);
  // A line without "=" names nothing, but a present name with an empty
  // value is still a text.
  EXPECT_FALSE(list.HasName(u"NoSeparatorLine"));
  EXPECT_EQ(N(ListOf("Key=").ReadStr(u"Key", u"d").Value), "");
}

TEST(ValueList, OverridesFixKeysAndTheAdministratorWins) {
  TValueList list = ListOf("Zoom=120\r\nCache-Days=3\r\n");
  list.OverrideValuesFromText(u"zoom=90\r\nShortInfo=NO\r\n", ovrLocal);
  list.OverrideValuesFromText(u"ZOOM=80\r\n", ovrAdmin);
  EXPECT_EQ(list.ReadInt(u"Zoom", 100).Value, 80);
  EXPECT_EQ(list.ReadInt(u"Zoom", 100).OverrideFlag, ovrAdmin);
  EXPECT_EQ(list.ReadBool(u"ShortInfo", true).Value, false);
  EXPECT_EQ(list.ReadBool(u"ShortInfo", true).OverrideFlag, ovrLocal);
  EXPECT_EQ(list.ReadInt(u"Cache-Days", 1).OverrideFlag, ovrNone);
}

TEST(ValueList, SavingKeepsTheUserFileLinesOfOverriddenKeys) {
  TValueList list = ListOf("Zoom=120\r\nUnknownKey= kept as it is\r\nCache-Days=3\r\n");
  list.OverrideValuesFromText(u"LocalOnly=1\r\n", ovrLocal);
  list.OverrideValuesFromText(u"Zoom=80\r\n", ovrAdmin);

  // Writing a fixed option changes nothing; the others replace or add.
  list.WriteInt(u"Zoom", list.ReadInt(u"Zoom", 100));
  list.WriteBool(u"LocalOnly", list.ReadBool(u"LocalOnly", false));
  list.WriteInt(u"Cache-Days", {ovrNone, 5});
  list.WriteBool(u"PrintHeaders", {ovrNone, true});
  list.WriteSec(u"WantBlacklist", {ovrNone, secMedium});
  list.WriteStr(u"ProxyServer", {ovrNone, u" proxy:8080 "});
  list.WriteSec(u"Bad", {ovrNone, static_cast<TSecurity>(7)});

  EXPECT_EQ(N(list.MergedText()),
            "Cache-Days=5\r\nPrintHeaders=YES\r\nProxyServer= proxy:8080 \r\nUnknownKey= kept as it is\r\n"
            "WantBlacklist=YN\r\nZoom=120\r\n");
  // The administrator's value is still what the program reads.
  EXPECT_EQ(list.ReadInt(u"Zoom", 100).Value, 80);
}

TEST(ValueList, FilesMissingChangeNothingAndAFailedSaveKeepsTheOldFile) {
  TempFolder folder("ombrel_values");
  TValueList list;
  EXPECT_FALSE(list.LoadFromFile(folder.file("missing.ini")));
  EXPECT_FALSE(list.OverrideValues(folder.file("missing.ini"), ovrAdmin));
  EXPECT_EQ(N(list.MergedText()), "");

  std::string user = folder.write("Ombrel.ini", "Zoom=110\nwantbl=1\n");
  ASSERT_TRUE(list.LoadFromFile(user));
  list.WriteInt(u"Zoom", {ovrNone, 130});
  ASSERT_TRUE(list.SaveToFile(user));
  EXPECT_EQ(read_whole_file(user), "wantbl=1\r\nZoom=130\r\n");

  // The new file cannot be written beside it (a folder holds its name): the
  // old file stays as it was.
  std::string kept = folder.write("Kept.ini", "Zoom=90\r\n");
  folder.folder("Kept.ini.new");
  EXPECT_FALSE(list.SaveToFile(kept));
  EXPECT_EQ(read_whole_file(kept), "Zoom=90\r\n");

  // A target that cannot be replaced (a folder of that name) fails, and no
  // temporary file stays behind.
  std::string blocked = folder.folder("Blocked.ini");
  EXPECT_FALSE(list.SaveToFile(blocked));
  EXPECT_FALSE(read_existing_file(blocked + ".new").has_value());
  EXPECT_EQ(read_whole_file(user), "wantbl=1\r\nZoom=130\r\n");
}

TEST(ValueList, FirstLineOfANameInSortOrderCounts) {
  TValueList list = ListOf("Zoom=90\r\nzoom=120\r\nZoom=90\r\n");
  EXPECT_EQ(list.ReadInt(u"Zoom", 100).Value, 120);
  // The value set replaces every line of its name, so it is what the next
  // load reads.
  list.WriteInt(u"Zoom", {ovrNone, 100});
  EXPECT_EQ(N(list.MergedText()), "Zoom=100\r\n");
  EXPECT_EQ(ListOf(N(list.MergedText())).ReadInt(u"Zoom", 1).Value, 100);
}

}  // namespace
