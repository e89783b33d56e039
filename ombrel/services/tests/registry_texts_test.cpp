// Registry and INI values: lengths of odd string values, no created keys,
// subkey names for the browser list.
#include <windows.h>

#include <gtest/gtest.h>

#include "ombrel/services/registry_texts.h"
#include "ombrel/services/tests/services_test_support.h"

using namespace StrTools;
using namespace services_test;

namespace {

const std::wstring kScratch = L"Software\\OmbrelServicesTest";

TEST(RegistryTexts, StringValuesOfEveryShape) {
  TScratchKey key(HKEY_CURRENT_USER, kScratch);
  const std::u16string path = U16(key.Path());
  key.SetRaw(L"", L"empty", REG_SZ, L"", 0);       // zero-length
  key.SetRaw(L"", L"bare", REG_SZ, L"abc", 6);     // stored without its NUL
  key.SetRaw(L"", L"whole", REG_SZ, L"abc", 8);    // with it
  key.SetRaw(L"", L"odd", REG_BINARY, "a\0b", 3);  // half a character left over
  key.SetRaw(L"", L"multi", REG_MULTI_SZ, L"a\0b\0", 10);
  key.SetString(L"", L"", L"default");
  // clang-format off
  const struct {
    const char16_t* name;
    std::u16string text;
  } cases[] = {
      {u"empty", u""},
      {u"bare", u"abc"},
      {u"whole", u"abc"},
      {u"odd", u"a"},
      {u"multi", std::u16string(u"a\0b", 3)},
      {u"", u"default"},
      {u"missing", u""},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(RegReadStr(HKEY_CURRENT_USER, path, c.name), c.text) << Narrow(c.name);
  EXPECT_EQ(RegReadStr(HKEY_CURRENT_USER, path + u"\\none", u"whole"), u"");
}

TEST(RegistryTexts, NumbersTypesAndWritesIntoExistingKeysOnly) {
  TScratchKey key(HKEY_CURRENT_USER, kScratch);
  const std::u16string path = U16(key.Path());
  key.SetDword(L"", L"number", 0xFFFFFFFE);
  key.SetString(L"", L"text", L"12");
  EXPECT_EQ(RegValueType(HKEY_CURRENT_USER, path, u"number"), static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(RegValueType(HKEY_CURRENT_USER, path, u"text"), static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(RegValueType(HKEY_CURRENT_USER, path, u"missing"), 0u);
  EXPECT_EQ(RegValueType(HKEY_CURRENT_USER, path + u"\\none", u"text"), 0u);
  EXPECT_EQ(RegReadInt(HKEY_CURRENT_USER, path, u"number"), -2);
  EXPECT_EQ(RegReadInt(HKEY_CURRENT_USER, path, u"text"), 0);

  EXPECT_TRUE(RegWriteInt(HKEY_CURRENT_USER, path, u"written", 77));
  EXPECT_EQ(RegReadInt(HKEY_CURRENT_USER, path, u"written"), 77);
  EXPECT_TRUE(RegWriteStr(HKEY_CURRENT_USER, path, u"name", u"V\u00e4lue"));
  HKEY raw;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, key.Path().c_str(), 0, KEY_READ, &raw), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  RegQueryValueExW(raw, L"name", nullptr, &type, nullptr, &size);
  RegCloseKey(raw);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, 12u);  // five characters and the NUL
  EXPECT_EQ(RegReadStr(HKEY_CURRENT_USER, path, u"name"), u"V\u00e4lue");

  EXPECT_FALSE(RegWriteInt(HKEY_CURRENT_USER, path + u"\\new", u"x", 1));
  EXPECT_FALSE(RegWriteStr(HKEY_CURRENT_USER, path + u"\\new", u"x", u"y"));
  EXPECT_FALSE(RegOpenRead(HKEY_CURRENT_USER, path + u"\\new"));  // no key was made
  EXPECT_TRUE(RegOpenRead(HKEY_CURRENT_USER, path));
}

TEST(RegistryTexts, EnumBrowsersSkipsBlankNames) {
  TScratchKey key(HKEY_CURRENT_USER, kScratch);
  for (const wchar_t* sub : {L"Browsers\\A", L"Browsers\\ ", L"Browsers\\B"}) key.Create(sub);
  const std::u16string path = U16(key.Path(L"Browsers"));
  comp::TStringList list;
  EXPECT_EQ(RegEnumBrowsers(HKEY_CURRENT_USER, path, &list), 2);
  EXPECT_EQ(list.CommaText(), u"A,B");
  EXPECT_EQ(RegEnumBrowsers(HKEY_CURRENT_USER, path, nullptr), 0);
  EXPECT_EQ(RegEnumBrowsers(HKEY_CURRENT_USER, path + u"\\none", &list), 0);
  EXPECT_EQ(list.Count(), 2);
}

TEST(IniTexts, ValuesAndTheirLimit) {
  TScratchFolder folder;
  std::u16string ini = folder.File(u"test.ini");
  std::wstring long_value(70000, L'x');
  WritePrivateProfileStringW(L"Main", L"Count", L"42", Wide(ini).c_str());
  WritePrivateProfileStringW(L"Main", L"Name", L"Ombrel", Wide(ini).c_str());
  WritePrivateProfileStringW(L"Main", L"Long", long_value.c_str(), Wide(ini).c_str());
  EXPECT_EQ(IniReadInt(ini, u"Main", u"Count"), 42);
  EXPECT_EQ(IniReadInt(ini, u"Main", u"Missing"), 0);
  EXPECT_EQ(IniReadStr(ini, u"Main", u"Name"), u"Ombrel");
  EXPECT_EQ(IniReadStr(ini, u"Other", u"Name"), u"");
  EXPECT_EQ(IniReadStr(ini, u"Main", u"Long"), U16(long_value.substr(0, 65535)));
}

}  // namespace
