// The browser control's version and its two advanced options, whose keys
// the test makes (a Wine prefix has none).
#include <windows.h>

#include <gtest/gtest.h>

#include "ombrel/services/browser_info.h"
#include "ombrel/services/registry_texts.h"
#include "ombrel/services/tests/services_test_support.h"

using namespace BrowserInfo;
using namespace services_test;

namespace {

TEST(BrowserInfo, VersionOfTheInstalledControl) {
  std::u16string version = GetMshtmlVersion();
  ASSERT_FALSE(version.empty());
  EXPECT_GT(GetBrowserMajorVersion(), 0);
  // The number and the text come from separate calls, so this checks that both describe the same
  // version.
  EXPECT_EQ(GetBrowserMajorVersion(), MajorVersionOf(version));
  EXPECT_EQ(GetBrowserVersionText(), u"Internet Explorer " + version);
}

// Gives each test an option description under HKEY_LOCAL_MACHINE and a separate per-user key for
// the value it points to. user_ has to be declared before user_path_, which is initialised from
// its path.
class AdvancedOptions : public ::testing::Test {
 protected:
  TScratchKey options_{HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Internet Explorer\\AdvancedOptions"};
  TScratchKey user_{HKEY_CURRENT_USER, L"Software\\OmbrelServicesOptions"};
  const std::u16string user_path_ = U16(user_.Path());

  // Links an option to its user value: RegPath names the key and ValueName the value in it. The
  // tests add CheckedValue and UncheckedValue themselves, because their type differs from option
  // to option.
  void Describe(const wchar_t* option, const wchar_t* value_name) {
    options_.SetString(option, L"RegPath", user_.Path());
    options_.SetString(option, L"ValueName", value_name);
  }
};

TEST_F(AdvancedOptions, DwordOptionWritesAndReadsNumbers) {
  Describe(L"Multimedia\\ClearType", L"ClearType");
  options_.SetDword(L"Multimedia\\ClearType", L"CheckedValue", 1);
  options_.SetDword(L"Multimedia\\ClearType", L"UncheckedValue", 0);
  EXPECT_FALSE(GetClearTypeOption());  // no user value yet
  EXPECT_TRUE(SetClearTypeOption(true));
  // The user value takes the type of CheckedValue, here a number; the text option below expects
  // REG_SZ in the same way.
  EXPECT_EQ(StrTools::RegValueType(HKEY_CURRENT_USER, user_path_, u"ClearType"), static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(StrTools::RegReadInt(HKEY_CURRENT_USER, user_path_, u"ClearType"), 1);
  EXPECT_TRUE(GetClearTypeOption());
  EXPECT_TRUE(SetClearTypeOption(false));
  EXPECT_EQ(StrTools::RegReadInt(HKEY_CURRENT_USER, user_path_, u"ClearType"), 0);
  EXPECT_FALSE(GetClearTypeOption());
}

TEST_F(AdvancedOptions, TextOptionComparesWithoutCase) {
  Describe(L"Accelerated_Graphics\\UseSWRender", L"SoftwareRender");
  options_.SetString(L"Accelerated_Graphics\\UseSWRender", L"CheckedValue", L"yes");
  options_.SetString(L"Accelerated_Graphics\\UseSWRender", L"UncheckedValue", L"no");
  EXPECT_TRUE(SetSoftwareRenderOption(true));
  EXPECT_EQ(StrTools::RegValueType(HKEY_CURRENT_USER, user_path_, u"SoftwareRender"), static_cast<DWORD>(REG_SZ));
  EXPECT_TRUE(GetSoftwareRenderOption());
  // Written past the setter, so that the stored "YES" differs from CheckedValue "yes" in case
  // alone.
  user_.SetString(L"", L"SoftwareRender", L"YES");
  EXPECT_TRUE(GetSoftwareRenderOption());
  EXPECT_TRUE(SetSoftwareRenderOption(false));
  EXPECT_EQ(StrTools::RegReadStr(HKEY_CURRENT_USER, user_path_, u"SoftwareRender"), u"no");
  EXPECT_FALSE(GetSoftwareRenderOption());
}

// Completes the description step by step: with no RegPath, and then with RegPath but no ValueName,
// the setter has to report failure. Only with both present does it succeed.
TEST_F(AdvancedOptions, MissingPathOrNameGivesFalse) {
  // The numbers are reversed on purpose. If a missing user value were read as 0, it would equal
  // CheckedValue and the option would wrongly look switched on.
  options_.SetDword(L"Multimedia\\ClearType", L"CheckedValue", 0);
  options_.SetDword(L"Multimedia\\ClearType", L"UncheckedValue", 1);
  EXPECT_FALSE(GetClearTypeOption());
  EXPECT_FALSE(SetClearTypeOption(true));
  options_.SetString(L"Multimedia\\ClearType", L"RegPath", user_.Path());
  EXPECT_FALSE(SetClearTypeOption(true));  // still no ValueName
  options_.SetString(L"Multimedia\\ClearType", L"ValueName", L"ClearType");
  EXPECT_FALSE(GetClearTypeOption());  // a missing user value is not CheckedValue 0
  // Switching on stores CheckedValue, which is 0 here, so the getter has to compare with the
  // description and not test for nonzero.
  EXPECT_TRUE(SetClearTypeOption(true));
  EXPECT_TRUE(GetClearTypeOption());
  EXPECT_FALSE(GetSoftwareRenderOption());  // the other option has no key at all
  EXPECT_FALSE(SetSoftwareRenderOption(true));
}

}  // namespace
