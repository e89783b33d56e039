// Files, folders and version resources through the system.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "ombrel/services/file_tools.h"
#include "ombrel/services/tests/services_test_support.h"

using namespace FileTools;
using namespace services_test;

namespace {

// Runs the file helpers on real files: version resources of two probe modules, whole-file reads
// and writes, copy, move and delete, folder names, and the folder picker. Files are made in a
// scratch folder of each test, so the tests do not depend on one another. The picker is modal, so
// a timer set beforehand finds its dialog, notes its place in a global and cancels it.
TEST(FileVersionInfo, TheRequestedPartsOfAVersionResource) {
  TFileVersionInfo info;
  info.QueryFile = BinFile("services_res_probe.dll");
  info.QueryParameters = TFVIParameters::All();
  ASSERT_TRUE(GetFileVersionInfo(info));
  // The caller set no language; the one found in the resource comes back here.
  EXPECT_EQ(info.QueryLanguage, u"040904B0");
  EXPECT_EQ(info.Fixed.dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(info.Fixed.dwFileVersionMS, 0x00010002u);
  EXPECT_EQ(info.Fixed.dwFileVersionLS, 0x00030004u);
  EXPECT_EQ(info.CompanyName, u"Velmora Test");
  EXPECT_EQ(info.FileVersion, u"1.2.3.4");
  EXPECT_EQ(info.ProductVersion, u"5.6");
  EXPECT_EQ(info.LegalCopyright, u"");
  EXPECT_EQ(info.Comments, u"");  // not in the resource

  TFileVersionInfo some;
  some.QueryFile = info.QueryFile;
  some.QueryParameters = {TFVIParameter::fviProductName};
  ASSERT_TRUE(GetFileVersionInfo(some));
  EXPECT_EQ(some.ProductName, u"Ombrel services");
  EXPECT_EQ(some.CompanyName, u"");
  // The fixed part is a requested part like the texts, so it stays zero here.
  EXPECT_EQ(some.Fixed.dwSignature, 0u);

  TFileVersionInfo other_language;
  other_language.QueryFile = info.QueryFile;
  other_language.QueryLanguage = u"04070000";
  other_language.QueryParameters = TFVIParameters::All();
  // A language the resource has no texts for is no failure: the call succeeds and the texts stay
  // empty.
  EXPECT_TRUE(GetFileVersionInfo(other_language));
  EXPECT_EQ(other_language.CompanyName, u"");
}

TEST(FileVersionInfo, NoVersionResourceLeavesEverythingEmpty) {
  for (const std::u16string& file : {BinFile("services_bare_probe.dll"), std::u16string()}) {
    TFileVersionInfo info;
    info.QueryFile = file;
    info.QueryParameters = TFVIParameters::All();
    // Old values in the record show that a failed query clears it and does not just leave it
    // alone.
    info.CompanyName = u"stale";
    info.Fixed.dwSignature = 1;
    EXPECT_FALSE(GetFileVersionInfo(info));
    EXPECT_EQ(info.CompanyName, u"");
    EXPECT_EQ(info.Fixed.dwSignature, 0u);
  }
}

TEST(FileTools, WholeFileReadsAndWrites) {
  TScratchFolder folder;
  std::u16string file = folder.File(u"data.bin");
  // The length is given because the text holds a NUL, where a plain literal would end.
  const std::string bytes("a\0b\r\n\xff", 6);
  EXPECT_TRUE(WriteFileStr(file, bytes));
  EXPECT_EQ(ReadFileStr(file), bytes);
  EXPECT_TRUE(WriteFileStr(file, "xy"));  // replaces the whole content
  EXPECT_EQ(ReadFileStr(file), "xy");
  EXPECT_TRUE(WriteFileStr(file, ""));
  // An empty file and a missing one both read as "", so existence is asked separately.
  EXPECT_TRUE(FileExistsEx(file));
  EXPECT_EQ(ReadFileStr(file), "");
  EXPECT_EQ(ReadFileStr(folder.File(u"missing")), "");

  // Share mode 0 refuses every other open until the handle is closed.
  HANDLE held = CreateFileW(Wide(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(WriteFileStr(file, "blocked"));
  EXPECT_FALSE(IsFileWritable(file));
  CloseHandle(held);
  EXPECT_TRUE(IsFileWritable(file));
  EXPECT_TRUE(IsFileWritable(folder.Path()));
  EXPECT_FALSE(IsFileWritable(folder.File(u"missing")));
}

TEST(FileTools, CopyMoveDeleteAndExistence) {
  TScratchFolder folder;
  std::u16string a = folder.File(u"a.txt"), b = folder.File(u"b.txt");
  ASSERT_TRUE(WriteFileStr(a, "first"));
  ASSERT_TRUE(WriteFileStr(b, "second"));
  // The flag here means "fail if the target exists"; in MoveFileTo below true means the opposite,
  // "replace it".
  EXPECT_FALSE(CopyFileTo(a, b, true));
  EXPECT_TRUE(CopyFileTo(a, b, false));
  EXPECT_EQ(ReadFileStr(b), "first");
  ASSERT_TRUE(WriteFileStr(a, "moved"));
  EXPECT_FALSE(MoveFileTo(a, b, false));
  EXPECT_TRUE(MoveFileTo(a, b, true));
  EXPECT_FALSE(FileExistsEx(a));
  EXPECT_EQ(ReadFileStr(b), "moved");
  EXPECT_TRUE(DirExists(folder.Path()));
  EXPECT_FALSE(FileExistsEx(folder.Path()));
  EXPECT_FALSE(DirExists(b));
  EXPECT_TRUE(DeleteFileName(b));
  EXPECT_FALSE(DeleteFileName(b));
}

TEST(FileTools, FoldersAndNames) {
  std::u16string temp = GetTempDir();
  ASSERT_FALSE(temp.empty());
  // The closing backslash lets callers append a file name directly, as the picker test does.
  EXPECT_EQ(temp.back(), u'\\');
  EXPECT_TRUE(DirExists(temp));
  TScratchFolder folder;
  std::u16string made = GetTempFileNameIn(folder.Path(), u"omb");
  EXPECT_TRUE(FileExistsEx(made));
  EXPECT_EQ(ReadFileStr(made), "");
  EXPECT_EQ(made.rfind(folder.Path(), 0), 0u);
  EXPECT_EQ(GetTempFileNameIn(u"", u"omb"), u"");
  EXPECT_EQ(GetTempFileNameIn(folder.Path(), u""), u"");

  std::u16string appdata = GetSpecialFolder(CSIDL_APPDATA);
  EXPECT_EQ(appdata.back(), u'\\');
  EXPECT_TRUE(DirExists(appdata));
  EXPECT_EQ(GetSpecialFolder(0x7F), u"");

  std::u16string shortened = GetShortPath(made);
  // A volume may keep no short names, so the test asks only that the result still names the file.
  EXPECT_TRUE(FileExistsEx(shortened));
  EXPECT_EQ(GetShortPath(u"C:\\no\\such\\file.txt"), u"C:\\no\\such\\file.txt");
}

// Global because neither the timer's callback nor the window enumeration is handed a pointer from
// the test.
struct TPickerSeen {
  bool found = false;
  RECT rect{};
} g_picker;

BOOL CALLBACK CancelDialog(HWND w, LPARAM) {
  wchar_t name[16];
  // #32770 is the system's window class for dialogs. `found` keeps later timer ticks from
  // cancelling twice or overwriting the rectangle.
  if (GetClassNameW(w, name, 16) && lstrcmpW(name, L"#32770") == 0 && !g_picker.found) {
    g_picker.found = true;
    GetWindowRect(w, &g_picker.rect);
    // Posted, not sent, so the dialog closes from its own message loop after this callback has
    // returned.
    PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
  }
  return TRUE;
}

// The picker is cancelled from a timer once its dialog is up.
void CALLBACK CancelPicker(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), CancelDialog, 0); }

TEST(FileTools, BrowseForFolderCancelledGivesNothing) {
  // Without a window the timer's messages go to this thread's queue, and the picker's modal loop
  // dispatches them. It repeats every 300 ms, so a dialog that is slow to appear is caught by a
  // later tick.
  UINT_PTR timer = SetTimer(nullptr, 0, 300, CancelPicker);
  EXPECT_EQ(BrowseForFolder(nullptr, GetTempDir() + u"file.txt", u"Cache folder"), u"");
  KillTimer(nullptr, timer);
  ASSERT_TRUE(g_picker.found);
  // Centred over the desktop, as it has no owner.
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  const RECT& r = g_picker.rect;
  // On a desktop 1024 wide a dialog of 324 has its left edge at (1024 - 324) / 2 = 350.
  EXPECT_EQ(r.left, (desktop.right - desktop.left - (r.right - r.left)) / 2);
  EXPECT_EQ(r.top, (desktop.bottom - desktop.top - (r.bottom - r.top)) / 2);
}

}  // namespace
