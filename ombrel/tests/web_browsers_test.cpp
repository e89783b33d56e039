// The installed browsers from a registry key of the test's own: entries
// with their command and icon, the classes root's fallback, an entry whose
// program is missing; the popup menu; the program folder mapping; a fake
// browser that writes the arguments it got; and a plain menu item painted.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/testing/test_dib.h"
#include "ombrel/services/file_tools.h"
#include "ombrel/services/str_search.h"
#include "ombrel/services/tests/services_test_support.h"
#include "ombrel/web_browsers.h"

using namespace Ombrel;
using namespace services_test;

namespace {

const wchar_t kKey[] = L"Software\\OmbrelSettingsTest\\StartMenuInternet";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class WebBrowsers : public testing::Test {
 protected:
  void SetUp() override {
    browser_ = folder_.File(u"My Browser\\web.exe");
    CreateDirectoryW(Wide(folder_.File(u"My Browser")).c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(Wide(BinFile("fake_browser_probe.exe")).c_str(), Wide(browser_).c_str(), FALSE));
    machine_.SetString(L"WebA", L"", L"web a");
    machine_.SetString(L"WebA\\shell\\open\\command", L"", L"\"" + Wide(browser_) + L"\" -osint -url \"%1\"");
    machine_.SetString(L"WebA\\DefaultIcon", L"", L"\"" + Wide(browser_) + L"\",0");
    machine_.SetString(L"Missing\\shell\\open\\command", L"", L"\"C:\\no\\such\\browser.exe\"");
    machine_.Create(app_name_);
    application_.SetString(L"shell\\open\\command", L"", Wide(BinFile("fake_browser_probe.exe")));
    application_.SetString(L"DefaultIcon", L"", L"%SystemRoot%\\system32\\shell32.dll,3");
  }

  // Starts the browser and returns the arguments it wrote.
  std::vector<std::string> Launch(TWebBrowsers& browsers, int index, const std::u16string& url) {
    std::u16string out = folder_.File(u"args.txt");
    DeleteFileW(Wide(out).c_str());
    SetEnvironmentVariableW(L"FAKE_BROWSER_OUT", Wide(out).c_str());
    EXPECT_TRUE(browsers.LaunchUrl(index, url, false)) << Narrow(url);
    for (int i = 0; i < 200 && GetFileAttributesW(Wide(out).c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(50);
    return Lines(ReadBytes(out));
  }

  TScratchFolder folder_;
  std::u16string browser_;
  std::wstring app_name_ = L"ombrel_test_app_" + std::to_wstring(GetCurrentProcessId()) + L".exe";
  TScratchKey machine_{HKEY_LOCAL_MACHINE, kKey};
  TScratchKey application_{HKEY_CLASSES_ROOT, L"Applications\\" + app_name_};
};

TEST_F(WebBrowsers, EntriesFromTheRegistryWithTheClassesRootAsFallback) {
  TWebBrowsers browsers(U16(kKey));
  ASSERT_EQ(browsers.Count(), 2);
  // Sorted; the entry without a display name is named by its program.
  EXPECT_EQ(browsers.Line(0), u"&Fake_browser_probe=\"" + BinFile("fake_browser_probe.exe") + u"\"");
  EXPECT_EQ(browsers.Line(1), u"&Web a=\"" + browser_ + u"\"");
  EXPECT_EQ(browsers.Program(1), browser_);
  EXPECT_EQ(browsers.Arguments(1), u"");
  EXPECT_NE(browsers.Icon(0), nullptr);  // shell32's, through the expanded %SystemRoot%
  EXPECT_EQ(browsers.Icon(1), nullptr);  // the fake browser has none

  EXPECT_EQ(browsers.FindItem(32769), 0);
  EXPECT_EQ(browsers.FindItem(32771), -1);
  EXPECT_EQ(browsers.FindItem(0), -1);
  EXPECT_EQ(browsers.IndexOfBrowser(u"\"" + StrTools::UpperText(browser_) + u"\" -x"), 1);
  EXPECT_EQ(browsers.ItemOfBrowser(u"C:\\other.exe"), -1);
  EXPECT_EQ(browsers.ItemOfAccelerator('W'), 32770);
  EXPECT_EQ(browsers.IndexOfAccelerator('f'), 0);
  EXPECT_EQ(browsers.IndexOfAccelerator('Z'), -1);
  browsers.Delete(0);
  EXPECT_EQ(browsers.Count(), 1);
}

TEST_F(WebBrowsers, PopupMenuWithTheClientsBrowserAsDefault) {
  TWebBrowsers browsers(U16(kKey));
  HMENU menu = browsers.CreatePopupMenu(u"\"" + browser_ + u"\" --from-host", 256);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  for (int i = 0; i < 2; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA | MIIM_FTYPE | MIIM_ID;
    ASSERT_TRUE(GetMenuItemInfoW(menu, i, TRUE, &info));
    EXPECT_EQ(info.wID, 256u + 32769u + i);
    EXPECT_EQ(info.dwItemData, static_cast<ULONG_PTR>(i));
    EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
  }
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), 256u + 32770u);
  EXPECT_EQ(browsers.Line(1), u"&Web a=\"" + browser_ + u"\" --from-host");
  EXPECT_EQ(browsers.Arguments(1), u"--from-host ");
  DestroyMenu(menu);

  // No entry matches: no default item.
  menu = browsers.CreatePopupMenu(u"C:\\elsewhere.exe", 0);
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), static_cast<UINT>(-1));
  DestroyMenu(menu);
}

TEST_F(WebBrowsers, TheUrlArrivesAsOneArgument) {
  TWebBrowsers browsers(U16(kKey));
  DestroyMenu(browsers.CreatePopupMenu(u"\"" + browser_ + u"\" --from-host", 0));
  struct Case {
    const char16_t* url;
    const char* arrives;
  } cases[] = {
      {u"http://x/a%20b", "http://x/a b"},
      {u"http://x/%22%20--flag", "http://x/%22 --flag"},
      {u"http://x/%20--flag", "http://x/ --flag"},
      {u"file:///C:/My%20Files/x.htm", "file:///C:/My Files/x.htm"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Launch(browsers, 1, c.url), (std::vector<std::string>{"--from-host", c.arrives})) << Narrow(c.url);
  // Scripts, empty URLs and a browser not in the list start nothing.
  EXPECT_FALSE(browsers.LaunchUrl(1, u"javascript:alert(1)", false));
  EXPECT_FALSE(browsers.LaunchUrl(1, u"", false));
  EXPECT_FALSE(browsers.LaunchUrl(-1, u"http://x/", false));
  EXPECT_FALSE(browsers.LaunchUrl(2, u"http://x/", false));
}

TEST_F(WebBrowsers, The64BitProgramFolderMapsOnlyToAnExistingFile) {
  std::u16string x86 = FileTools::GetSpecialFolder(CSIDL_PROGRAM_FILESX86);
  ASSERT_FALSE(x86.empty());
  std::u16string sub = u"OmbrelSettingsTest_" + U16(std::to_wstring(GetCurrentProcessId()));
  std::u16string present = x86 + sub + u"\\web.exe";
  ASSERT_TRUE(CreateDirectoryW(Wide(x86 + sub).c_str(), nullptr));
  ASSERT_TRUE(FileTools::WriteFileStr(present, "MZ"));
  std::u16string w64 = folder_.File(u"w64");
  wchar_t saved[MAX_PATH] = {};
  bool had = GetEnvironmentVariableW(L"ProgramW6432", saved, MAX_PATH) > 0;
  SetEnvironmentVariableW(L"ProgramW6432", Wide(w64).c_str());

  EXPECT_EQ(MapProgramFolder(w64 + u"\\" + sub + u"\\web.exe"), present);
  EXPECT_EQ(MapProgramFolder(w64 + u"\\" + sub + u"\\absent.exe"), w64 + u"\\" + sub + u"\\absent.exe");
  EXPECT_EQ(MapProgramFolder(w64 + u"x\\" + sub + u"\\web.exe"), w64 + u"x\\" + sub + u"\\web.exe");
  SetEnvironmentVariableW(L"ProgramW6432", nullptr);
  EXPECT_EQ(MapProgramFolder(w64 + u"\\" + sub + u"\\web.exe"), w64 + u"\\" + sub + u"\\web.exe");

  SetEnvironmentVariableW(L"ProgramW6432", had ? saved : nullptr);
  DeleteFileW(Wide(present).c_str());
  RemoveDirectoryW(Wide(x86 + sub).c_str());
}

TEST_F(WebBrowsers, PlainItemsMeasureInBoldAndDrawTheirIconAndState) {
  TWebBrowsers browsers(U16(kKey));
  TestDib dib(160, 24);
  int icon_width = GetSystemMetrics(SM_CXSMICON), icon_height = GetSystemMetrics(SM_CYSMICON);

  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  font.lfWeight = FW_BOLD;
  HFONT bold = CreateFontIndirectW(&font);
  HGDIOBJ old = SelectObject(dib.dc(), bold);
  RECT expected{0, 0, 0, 0};
  DrawTextW(dib.dc(), L"&Fake_browser_probe", -1, &expected, DT_SINGLELINE | DT_CALCRECT);
  SelectObject(dib.dc(), old);
  DeleteObject(bold);

  RECT measured{0, 0, 0, 0};
  browsers.DrawPlainItem(nullptr, dib.dc(), measured, false, 0, 32769);
  EXPECT_EQ(measured.right, expected.right + icon_width + 10);
  EXPECT_GE(measured.bottom, icon_height + 4);
  // The offset of a second menu finds the same entry.
  RECT offset{0, 0, 0, 0};
  browsers.DrawPlainItem(nullptr, dib.dc(), offset, false, 0, 32769 + 256);
  EXPECT_EQ(offset.right, measured.right);

  for (bool selected : {false, true}) {
    dib.fill(RGB(1, 2, 3));
    RECT item{0, 0, 160, 24};
    browsers.DrawPlainItem(nullptr, dib.dc(), item, true, selected ? ODS_SELECTED : 0, 32769);
    COLORREF back = GetSysColor(selected ? COLOR_MENUHILIGHT : COLOR_MENU);
    EXPECT_EQ(dib.at(155, 2), back);
    EXPECT_EQ(dib.count(RGB(1, 2, 3)), 0);
    // The icon lies 4 pixels in; left of it only the background.
    EXPECT_EQ(dib.count(back, 0, 0, 4, 24), 4 * 24);
    EXPECT_LT(dib.count(back, 4, (24 - icon_height) / 2, 4 + icon_width, (24 + icon_height) / 2),
              icon_width * icon_height);
    COLORREF text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    EXPECT_GT(dib.count(text, icon_width + 8, 0, 160, 24), 0);
    EXPECT_EQ(dib.count(text, 4 + icon_width, 0, icon_width + 8, 24), 0);
  }
}

TEST_F(WebBrowsers, ThemedItemsMeasureAtLeastThePlainOnes) {
  TWebBrowsers browsers(U16(kKey));
  TestDib dib(160, 40);
  RECT plain{0, 0, 0, 0};
  browsers.DrawPlainItem(HostWindow(), dib.dc(), plain, false, 0, 32769);
  RECT themed{0, 0, 0, 0};
  // Without visual styles for this program the caller draws plain items.
  if (!browsers.DrawThemedItem(HostWindow(), dib.dc(), themed, false, 0, 32769)) GTEST_SKIP() << "no menu theme";
  EXPECT_GE(themed.right, plain.right);
  EXPECT_GE(themed.bottom, plain.bottom + 4);
  dib.fill(RGB(1, 2, 3));
  RECT item{0, 0, 160, themed.bottom < 40 ? themed.bottom : 40};
  EXPECT_TRUE(browsers.DrawThemedItem(HostWindow(), dib.dc(), item, true, ODS_SELECTED, 32769));
  EXPECT_EQ(dib.count(RGB(1, 2, 3), 0, 0, 160, item.bottom), 0);
}

}  // namespace
