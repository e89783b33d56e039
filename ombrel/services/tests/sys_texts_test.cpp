// Error, version, font, host-name, RTF, window and variant texts from the
// system. Where Wine's answers differ from Windows the expectation comes
// from the system call itself.
#include <windows.h>
#include <oleauto.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <set>

#include "ombrel/services/font_names.h"
#include "ombrel/services/idn_host.h"
#include "ombrel/services/os_version.h"
#include "ombrel/services/str_hash.h"
#include "ombrel/services/str_platform.h"
#include "ombrel/services/str_search.h"
#include "ombrel/services/sys_error_text.h"
#include "ombrel/services/system_entries.h"
#include "ombrel/services/variant_text.h"
#include "ombrel/services/window_texts.h"
#include "ombrel/services/tests/services_test_support.h"
#include "host/testing/test_process.h"

using namespace StrTools;
using namespace services_test;

namespace {

// The system's own text of a code without the blanks, line ends and dots
// at its end.
std::u16string SystemText(DWORD code) {
  // Stays null when the system has no text for the code; the length is then 0 as well and the
  // function returns an empty text.
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                           reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text(buffer ? buffer : L"", n);
  // FormatMessageW allocated the buffer itself, so it is released with LocalFree, after the text
  // has been copied.
  LocalFree(buffer);
  while (!text.empty() && (text.back() <= L' ' || text.back() == L'.')) text.pop_back();
  return U16(text);
}

TEST(SysErrorText, SystemTextsWithCodeAndAddress) {
  std::u16string two = SystemText(2);
  // Without a system text for code 2, the comparisons below would only check the suffixes.
  ASSERT_FALSE(two.empty());
  // The code comes first, then the address, both as eight hex digits: 4096 is 00001000.
  EXPECT_EQ(GetErrorText(2, 4096), two + u" (0x00000002) @00001000");
  EXPECT_EQ(GetSysErrorText(2), two);
  EXPECT_EQ(GetSysErrorText(0), u"");
  EXPECT_EQ(GetSysErrorText(0x80000000u), u"");
  // Code 0 means no error, so the result is empty even though an address is given.
  EXPECT_EQ(GetErrorText(0, 4096), u"");
}

// A code without a system text borrows the text of 0x80000008 and adds its own number: in decimal
// behind '#' for 0x20001234, which is 536875572, and in hex for 0xA0001234, which has the top bit
// set.
TEST(SysErrorText, CodesWithoutTextFallBack) {
  // Wine has no text for 0x80000008 itself: the fallback then has no prefix.
  std::u16string unspecified = SystemText(0x80000008u);
  EXPECT_EQ(GetSysErrorText(0x80000008u), unspecified);
  EXPECT_EQ(GetSysErrorText(0x20001234u), unspecified + u" (#536875572)");
  EXPECT_EQ(GetSysErrorText(0xA0001234u), unspecified + u" (0xA0001234)");
  // The fallback text already ends with the code and GetErrorText appends it again, so it appears
  // twice here.
  EXPECT_EQ(GetErrorText(0xA0001234u, 0), unspecified + u" (0xA0001234) (0xA0001234) @00000000");
}

TEST(SysErrorText, TakesTheComErrorDescriptionAndHandsTheObjectBack) {
  ICreateErrorInfo* create = nullptr;
  ASSERT_EQ(CreateErrorInfo(&create), S_OK);
  // The blanks, the dot and the line end around the description must all be gone from the expected
  // text.
  create->SetDescription(const_cast<wchar_t*>(L"  Custom failure.\r\n"));
  IErrorInfo* info = nullptr;
  create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info));
  create->Release();
  // The thread's slot takes its own reference, so the local one is released right after.
  SetErrorInfo(0, info);
  info->Release();
  EXPECT_EQ(GetSysErrorText(0x20004321u), u"Custom failure");
  IErrorInfo* back = nullptr;
  // GetErrorInfo hands out the thread's object and clears the slot. S_OK here therefore shows that
  // GetSysErrorText, which had to fetch the object, put it back. This call also empties the slot
  // for the tests that follow.
  EXPECT_EQ(GetErrorInfo(0, &back), S_OK);  // still the thread's
  ASSERT_NE(back, nullptr);
  back->Release();
}

struct TVersionCase {
  const wchar_t* wine_version;
  const char16_t* text;
  const char16_t* numeric;
};

// Runs the probe once for each version setting, since the version text has to be produced by a
// process that starts under that setting. The key and the folder must outlive the loop, because
// each child reads the one and writes to the other.
TEST(OsVersion, TextUnderSeveralWindowsVersions) {
  // The version is Wine's per program: set for the probe alone.
  TScratchKey app(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\services_probe.exe");
  TScratchFolder folder;
  const TVersionCase cases[] = {
      {L"winxp", u"WinXP (5.1)", u"5.1"},
      {L"win7", u"Win70/S8 (6.1)", u"6.1"},
      {L"win8", u"Win (6.2)", u"6.2"},
  };
  for (const auto& c : cases) {
    app.SetString(L"", L"Version", c.wine_version);
    // The same file serves every round; the probe opens it for writing from scratch, so no earlier
    // text remains.
    std::u16string out = folder.File(u"version.txt");
    DWORD code = run_child(L"\"" + Wide(ProbeProgram()) + L"\" osversion \"" + Wide(out) + L"\"", 30000);
    ASSERT_EQ(code, 0u) << Narrow(c.text);
    // The first line is the descriptive text and the second the purely numeric one, each ended by
    // a bare line feed because the probe writes in binary mode.
    EXPECT_EQ(ReadBytes(out), Narrow(c.text) + "\n" + Narrow(c.numeric) + "\n");
  }
}

TEST(OsVersion, NumericTextAndAtLeastFollowTheSystem) {
  OSVERSIONINFOW v{};
  // GetVersionExW fails unless the structure states its own size.
  v.dwOSVersionInfoSize = sizeof v;
  ASSERT_TRUE(GetVersionExW(&v));
  EXPECT_EQ(GetOsVersionText(true, true, true, true),
            U16(std::to_wstring(v.dwMajorVersion) + L"." + std::to_wstring(v.dwMinorVersion)));
  // Packs both numbers into one that can be compared: 6.1 becomes 6 * 65536 + 1 = 393217.
  uint32_t running = v.dwMajorVersion * 65536 + v.dwMinorVersion;
  // A version without a dot counts as a minor number alone: "6" means 0.6 and packs to 6, so any
  // system from 1.0 on satisfies it.
  const struct {
    const char16_t* version;
    uint32_t wanted;
  } cases[] = {{u"5.0", 5 * 65536}, {u"6", 6}, {u"6.1", 6 * 65536 + 1}, {u"10.0", 10 * 65536}, {u"99.0", 99 * 65536}};
  for (const auto& c : cases) EXPECT_EQ(IsOsVersionAtLeast(c.version), running >= c.wanted) << Narrow(c.version);
  // An empty version is never reached, although it would pack to 0.
  EXPECT_FALSE(IsOsVersionAtLeast(u""));
  BOOL wow64 = FALSE;
  IsWow64Process(GetCurrentProcess(), &wow64);
  EXPECT_EQ(WOW64::IsWow64(), wow64 != FALSE);
}

TEST(FontNames, FixedFontAndFamilies) {
  HDC dc = GetDC(nullptr);
  // Selects the stock font and asks for the face the system really uses for it. The old font goes
  // back in before the DC is released.
  HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // The face "Courier" is expected to be replaced by "Courier New"; any other face is passed on as
  // it is.
  EXPECT_EQ(GetFixedFontName(), lstrcmpiW(face, L"Courier") == 0 ? u"Courier New" : U16(face));

  EXPECT_EQ(GetFontFamilies(nullptr), -1);
  comp::TStringList list;
  // The list starts with an entry that is no font, and the count returned must still equal the
  // length of the list afterwards.
  list.Add(u"Not A Font Face");
  int count = GetFontFamilies(&list);
  EXPECT_GT(count, 1);
  EXPECT_EQ(count, list.Count());
  std::set<std::u16string> faces;
  // insert reports false for a name already in the set, so two faces that differ only in case
  // count as a duplicate.
  for (int i = 0; i < list.Count(); ++i) EXPECT_TRUE(faces.insert(UpperText(list[i])).second) << Narrow(list[i]);
  EXPECT_EQ(GetFontFamilies(&list), count);  // nothing twice
}

// Stands in for the library loader and fails for Normaliz.dll alone; other libraries load as
// usual.
HMODULE WithoutNormaliz(const wchar_t* name) {
  return lstrcmpiW(name, L"Normaliz.dll") == 0 ? nullptr : LoadLibraryW(name);
}

TEST(IdnHost, DecodesWithNormalizAndKeepsLabelsWithout) {
  // Asks the system directly for the expected text. The length is passed without the terminator,
  // so n counts just the characters of the decoded label.
  auto direct = [](const wchar_t* label) -> std::u16string {
    wchar_t out[256];
    int n = IdnToUnicode(0, label, lstrlenW(label), out, 256);
    return n > 0 ? U16(std::wstring(out, n)) : U16(label);  // a label it refuses stays
  };
  // Makes sure the system's own decoder works before its answers serve as expectations.
  ASSERT_EQ(direct(L"xn--bcher-kva"), u"b\u00fccher");
  EXPECT_EQ(DecodeIdnHost(u"a.xn--bcher-kva.b"), u"a.b\u00fccher.b");
  EXPECT_EQ(DecodeIdnHost(u"a.XN--BCHER-KVA.b"), u"a." + direct(L"XN--BCHER-KVA") + u".b");
  EXPECT_EQ(DecodeIdnHost(u"www.xn--zzzzzzzzzzz-.example"), u"www." + direct(L"xn--zzzzzzzzzzz-") + u".example");
  EXPECT_EQ(DecodeIdnHost(u""), u"");

  // From here the lookup of IdnToUnicode comes up empty, so hosts keep their encoded labels and
  // the buffer call reports 0 characters.
  SetSystemLibraryLoader(WithoutNormaliz);
  EXPECT_EQ(SystemEntries().IdnToUnicode, nullptr);
  EXPECT_EQ(DecodeIdnHost(u"a.xn--bcher-kva.b"), u"a.xn--bcher-kva.b");
  char16_t buffer[64];
  EXPECT_EQ(IdnToUnicodeBuf(u"xn--bcher-kva", 13, buffer, 64), 0);
  // Passing null takes the replacement out, and the same call then succeeds again with 6
  // characters.
  SetSystemLibraryLoader(nullptr);
  EXPECT_EQ(IdnToUnicodeBuf(u"xn--bcher-kva", 13, buffer, 64), 6);
  EXPECT_EQ(std::u16string(buffer), u"b\u00fccher");
  // The 6 characters need a buffer of 7 with the NUL, so 6 is refused and the text is not cut
  // short.
  EXPECT_EQ(IdnToUnicodeBuf(u"xn--bcher-kva", 13, buffer, 6), 0);  // no room for the NUL
}

TEST(WindowTexts, RtfClassMenuResourceAndEnvironment) {
  EXPECT_EQ(RtfToPlainText(u"{\\rtf1\\ansi Hello {\\b bold} world\\par}"), u"Hello bold world");
  // RTF is recognised only at the start of the text; here the group comes later and everything is
  // returned unchanged.
  EXPECT_EQ(RtfToPlainText(u"plain {\\rtf1 x}"), u"plain {\\rtf1 x}");
  EXPECT_EQ(RtfToPlainText(u""), u"");

  // The class is registered in mixed case, so the capitals expected below come from
  // GetClassNameUpper.
  HWND w = MakeWindow(L"OmbrelTextProbe", HostWindow(), WS_CHILD, 0, 0, 10, 10);
  SetWindowTextW(w, L"Caption \u00e4");
  EXPECT_EQ(GetClassNameUpper(w), u"OMBRELTEXTPROBE");
  EXPECT_EQ(GetWindowTextStr(w), u"Caption \u00e4");
  EXPECT_EQ(GetClassNameUpper(nullptr), u"");
  DestroyWindow(w);

  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 10, L"&Print");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  // The same item is asked for by identifier and by position. A separator and an identifier that
  // does not exist both give an empty text.
  EXPECT_EQ(GetMenuText(menu, 10, MF_BYCOMMAND), u"&Print");
  EXPECT_EQ(GetMenuText(menu, 0, MF_BYPOSITION), u"&Print");
  EXPECT_EQ(GetMenuText(menu, 1, MF_BYPOSITION), u"");
  EXPECT_EQ(GetMenuText(menu, 99, MF_BYCOMMAND), u"");
  DestroyMenu(menu);

  HMODULE res = LoadLibraryExW(Wide(BinFile("services_res_probe.dll")).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(LoadResString(res, 300), u"Cache folder");
  // A string number that is not in the module gives an empty text.
  EXPECT_EQ(LoadResString(res, 399), u"");
  FreeLibrary(res);

  // The expanded text has 3002 characters, which shows that long results are not cut off.
  std::wstring long_value(3000, L'v');
  SetEnvironmentVariableW(L"OMBREL_SERVICES_TEST", long_value.c_str());
  EXPECT_EQ(ExpandEnvStr(u"<%OMBREL_SERVICES_TEST%>"), u"<" + U16(long_value) + u">");
  // An unknown variable stays in the text with its percent signs.
  EXPECT_EQ(ExpandEnvStr(u"%OMBREL_NOT_SET_ANYWHERE%"), u"%OMBREL_NOT_SET_ANYWHERE%");
  EXPECT_EQ(ExpandEnvStr(u""), u"");
}

TEST(VariantText, StringsAndNumbers) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_BSTR;
  V_BSTR(&v) = SysAllocString(L"text \u00e4");
  EXPECT_EQ(VariantToStr(v), u"text \u00e4");
  // The reference case points at this local copy of the pointer, while the string itself still
  // belongs to v. So only v is cleared, and not before the reference has been read.
  BSTR inner = V_BSTR(&v);
  VARIANT ref;
  VariantInit(&ref);
  V_VT(&ref) = VT_BSTR | VT_BYREF;
  V_BSTRREF(&ref) = &inner;
  EXPECT_EQ(VariantToStr(ref), u"text \u00e4");
  VariantClear(&v);

  // After VariantClear the variant owns nothing, and the types set from here on hold plain values,
  // so v can be retyped without clearing it in between.
  V_VT(&v) = VT_I4;
  V_I4(&v) = -5;
  EXPECT_EQ(VariantToStr(v), u"-5");
  V_VT(&v) = VT_BOOL;
  V_BOOL(&v) = VARIANT_TRUE;
  // VARIANT_TRUE is -1, and the text shows that number and not a word.
  EXPECT_EQ(VariantToStr(v), u"-1");
  V_VT(&v) = VT_R8;
  V_R8(&v) = 42.0;
  EXPECT_EQ(VariantToStr(v), u"42");
  V_VT(&v) = VT_NULL;
  EXPECT_EQ(VariantToStr(v), u"");
  // Type 72 is a class id in a VARIANT: its pointer is never read as text.
  V_VT(&v) = VT_CLSID;
  // Reading from this address would fault, so any attempt to follow the pointer would show up as a
  // crash.
  V_BYREF(&v) = reinterpret_cast<void*>(static_cast<uintptr_t>(0x10));
  EXPECT_EQ(VariantToStr(v), u"");
}

TEST(StrPlatform, HashTextIsTheSystemsDataHash) {
  // Twelve bytes, because every byte gives two of the 24 hex digits asked for below.
  BYTE hash[12];
  char data[] = "message body";
  // The 12 is the length of the text without its terminator, which must not go into the hash.
  ASSERT_EQ(HashData(reinterpret_cast<BYTE*>(data), 12, hash, sizeof hash), S_OK);
  std::u16string hex;
  // The high half of the byte comes first, so 0x4A is written as "4A".
  for (BYTE b : hash) hex += {u"0123456789ABCDEF"[b >> 4], u"0123456789ABCDEF"[b & 15]};
  EXPECT_EQ(HashTextA(data, 24), hex);
  // The ANSI code page is the system's.
  std::u16string text = u"Gr\u00fc\u00dfe";
  EXPECT_EQ(FromAnsi(ToAnsi(text)), text);
  // The text has 5 characters. Under UTF-8 (65001) the two that are not ASCII take 2 bytes each,
  // which makes 7; the other case expects one byte per character.
  EXPECT_EQ(ToAnsi(text).size(), GetACP() == 65001 ? 7u : 5u);
}

}  // namespace
