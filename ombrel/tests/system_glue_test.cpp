// The theme binding as programs with and without a manifest see it, the
// rich-edit helpers and the icon tools.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/testing/message_sequence.h"
#include "host/testing/temp_folder.h"
#include "host/testing/test_process.h"
#include "ombrel/icon_tools.h"
#include "ombrel/rich_ed20.h"
#include "ombrel/ux_themes.h"

namespace {

std::string RunThemeProbe(const std::string& program, const TempFolder& temp) {
  std::string out = temp.file("probe.txt");
  DWORD code = run_child("\"" + program + "\" \"" + out + "\"", 30000);
  EXPECT_EQ(code, 0u) << program;
  return read_whole_file(out);
}

TEST(ThemeBinding, FollowsTheProgramsManifest) {
  TempFolder temp("theme");
  // Wine's visual styles are active and its library has every entry the
  // controls draw with; only the manifest decides.
  std::string plain = RunThemeProbe(bin_path("theme_plain_probe.exe"), temp);
  EXPECT_EQ(plain, "bound=1 manifest=0 enabled=0 themed=0 unthemed=0 null=0\n");
  std::string resource = RunThemeProbe(bin_path("theme_manifest_probe.exe"), temp);
  EXPECT_EQ(resource, "bound=1 manifest=1 enabled=1 themed=1 unthemed=0 null=0\n");

  // The plain program copied beside a manifest file of its own name.
  std::string copy = temp.file("theme_copy.exe");
  ASSERT_TRUE(CopyFileA(bin_path("theme_plain_probe.exe").c_str(), copy.c_str(), FALSE));
  temp.write("theme_copy.exe.manifest", read_fixture(SUITE_TEST_DATA, "theme_probe.manifest"));
  EXPECT_EQ(RunThemeProbe(copy, temp), "bound=1 manifest=1 enabled=1 themed=1 unthemed=0 null=0\n");
}

TEST(ThemeBinding, BindsTheSystemLibraryOnce) {
  const UxThemes::TUxThemeEntries& theme = UxThemes::UxTheme();
  ASSERT_NE(UxThemes::UxThemeLibrary(), nullptr);
  EXPECT_TRUE(UxThemes::LoadUxTheme());
  EXPECT_LE(UxThemes::UxThemeLoads(), 1);
  EXPECT_NE(theme.OpenThemeData, nullptr);
  EXPECT_NE(theme.BeginBufferedPaint, nullptr);
  EXPECT_NE(theme.GetThemeTransitionDuration, nullptr);
  wchar_t path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(UxThemes::UxThemeLibrary(), path, MAX_PATH), 0u);
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  EXPECT_EQ(_wcsnicmp(path, system, wcslen(system)), 0) << "from the system directory";
  // The test program has no manifest, so it is never themed.
  EXPECT_FALSE(UxThemes::HasManifest());
  EXPECT_FALSE(UxThemes::ThemesEnabled());
}

TEST(RichEdit, CharFormatOfAFont) {
  comp::TFont font;
  font.SetName(L"Liberation Sans");
  font.SetSize(11);
  font.SetStyle(comp::fsBold);
  font.SetColor(comp::clWindowText);
  font.SetPitch(comp::TFontPitch::fpVariable);
  CHARFORMATW format;
  std::memset(&format, 0x5A, sizeof(format));
  RichEd20::FontToCharFormat(font, format);
  EXPECT_EQ(format.cbSize, 92u);
  EXPECT_EQ(format.dwMask, 0xE000000Fu);
  EXPECT_EQ(format.dwEffects, 0x40000001u);
  EXPECT_EQ(format.yHeight, 220);
  EXPECT_EQ(format.crTextColor, 0u) << "the record starts zeroed";
  EXPECT_EQ(format.bPitchAndFamily, 2);
  EXPECT_STREQ(format.szFaceName, L"Liberation Sans");

  // A colour of its own, every style, fixed pitch, a face too long.
  font.SetColor(RGB(10, 20, 30));
  font.SetStyle(comp::fsBold | comp::fsItalic | comp::fsUnderline | comp::fsStrikeOut);
  font.SetPitch(comp::TFontPitch::fpFixed);
  font.SetName(std::wstring(40, L'F'));
  RichEd20::FontToCharFormat(font, format);
  EXPECT_EQ(format.dwEffects, 0x0Fu);
  EXPECT_EQ(format.crTextColor, RGB(10, 20, 30));
  EXPECT_EQ(format.bPitchAndFamily, 1);
  EXPECT_EQ(std::wstring(format.szFaceName), std::wstring(31, L'F'));

  font.SetPitch(comp::TFontPitch::fpDefault);
  RichEd20::FontToCharFormat(font, format);
  EXPECT_EQ(format.bPitchAndFamily, 0);
}

TEST(RichEdit, FontOfACharFormat) {
  struct Case {
    BYTE pitch;
    DWORD effects;
    LONG twips;
    comp::TFontPitch font_pitch;
    comp::TFontStyles style;
    int points;
  };
  const Case cases[] = {
      {1, CFE_ITALIC | CFE_STRIKEOUT, 199, comp::TFontPitch::fpFixed, comp::fsItalic | comp::fsStrikeOut, 9},
      {2, CFE_BOLD | CFE_UNDERLINE, 240, comp::TFontPitch::fpVariable, comp::fsBold | comp::fsUnderline, 12},
      {0, 0, 200, comp::TFontPitch::fpDefault, 0, 10},
      {7, CFE_AUTOCOLOR, 200, comp::TFontPitch::fpDefault, 0, 10},
  };
  for (const Case& c : cases) {
    CHARFORMATW format{};
    format.cbSize = sizeof(format);
    format.bPitchAndFamily = c.pitch;
    format.dwEffects = c.effects;
    format.yHeight = c.twips;
    format.crTextColor = RGB(1, 2, 3);
    wcscpy(format.szFaceName, L"Liberation Mono");
    auto font = RichEd20::CharFormatToFont(format);
    EXPECT_EQ(font->Pitch(), c.font_pitch) << int(c.pitch);
    EXPECT_EQ(font->Style(), c.style) << int(c.pitch);
    EXPECT_EQ(font->Size(), c.points) << int(c.pitch);
    EXPECT_EQ(font->Color(), static_cast<comp::TColor>(RGB(1, 2, 3)));
    EXPECT_EQ(font->Name(), L"Liberation Mono");
  }
}

TEST(RichEdit, RtfMarker) {
  EXPECT_TRUE(RichEd20::IsRtfText(std::string("{\\rtf1\\ansi x}")));
  EXPECT_TRUE(RichEd20::IsRtfText(std::u16string(u"{\\RTF1 x}")));
  EXPECT_TRUE(RichEd20::IsRtfText(std::string("{\\RtF")));
  EXPECT_FALSE(RichEd20::IsRtfText(std::string("{\\rt")));
  EXPECT_FALSE(RichEd20::IsRtfText(std::string(" {\\rtf1}")));
  EXPECT_FALSE(RichEd20::IsRtfText(std::u16string(u"<html>")));
}

// The length request a window receives.
LRESULT CALLBACK LengthProbe(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == EM_GETTEXTLENGTHEX) {
    auto* request = reinterpret_cast<const GETTEXTLENGTHEX*>(wparam);
    return request->flags == GTL_DEFAULT && request->codepage == 1200 ? 77 : -1;
  }
  if (message == WM_GETTEXTLENGTH) return 33;
  return DefWindowProcW(window, message, wparam, lparam);
}

TEST(RichEdit, LengthMessageFollowsTheVersion) {
  WNDCLASSW type{};
  type.lpfnWndProc = LengthProbe;
  type.hInstance = GetModuleHandleW(nullptr);
  type.lpszClassName = L"OmbrelLengthProbe";
  RegisterClassW(&type);
  HWND window =
      CreateWindowExW(0, type.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, type.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  {
    WindowMessages messages(window, [](UINT m) { return m == WM_GETTEXTLENGTH || m == EM_GETTEXTLENGTHEX; });
    EXPECT_EQ(RichEd20::GetRichEditLength(window, 1), 33);
    EXPECT_EQ(RichEd20::GetRichEditLength(window, 2), 77);
    EXPECT_EQ(RichEd20::GetRichEditLength(window, 5), 77);
    EXPECT_EQ(messages.messages(), (std::vector<UINT>{WM_GETTEXTLENGTH, EM_GETTEXTLENGTHEX, EM_GETTEXTLENGTHEX}));
  }
  DestroyWindow(window);
}

TEST(RichEdit, VersionOfTheLoadedLibrary) {
  if (!GetModuleHandleW(L"RichEd20.dll")) {
    EXPECT_EQ(RichEd20::GetRichEditVersion(), 0);
  }
  HMODULE riched = LoadLibraryW(L"RichEd20.dll");
  ASSERT_NE(riched, nullptr);
  // Wine's riched20 says "5,30,23,1215".
  EXPECT_EQ(RichEd20::GetRichEditVersion(), 5);
  HWND edit = CreateWindowExW(0, L"RichEdit20W", L"h\u00e9llo\r\nx", WS_POPUP | ES_MULTILINE, 0, 0, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  // The control keeps a line break as one CR, which GTL_DEFAULT counts once.
  EXPECT_EQ(RichEd20::GetRichEditLength(edit, RichEd20::GetRichEditVersion()), 7);
  DestroyWindow(edit);
}

TEST(IconTools, SmallIconOfAFile) {
  std::wstring self = widen_ansi(program_path());
  HICON icon = IconTools::ExtractSmallIcon(self, 0);
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP bitmap{};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
  EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(SM_CXSMICON));
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
  EXPECT_EQ(IconTools::ExtractSmallIcon(self, 3), nullptr);
  EXPECT_EQ(IconTools::ExtractSmallIcon(L"C:\\no such file.exe", 0), nullptr);
}

TEST(IconTools, BitmapResourceWrittenAsAFile) {
  TempFolder temp("icons");
  std::string file = temp.file("saved.bmp");
  ASSERT_TRUE(IconTools::SaveBitmapResource(L"TOOLSBMP", widen_ansi(file)));
  // The committed file is exactly what the resource compiler took in.
  EXPECT_EQ(read_whole_file(file), read_fixture(SUITE_TEST_DATA, "tools_probe.bmp"));
  EXPECT_FALSE(IconTools::SaveBitmapResource(L"NOSUCHBMP", widen_ansi(temp.file("none.bmp"))));
  EXPECT_EQ(GetFileAttributesA(temp.file("none.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(IconTools::SaveBitmapResource(L"TOOLSBMP", widen_ansi(temp.file("no folder\\x.bmp"))));
}

}  // namespace
