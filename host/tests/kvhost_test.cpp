/*
 * Runs kvhost.exe as a child process and judges it by its exit code and the files it leaves. The
 * probe module is also loaded directly, to check how its exports resolve. Both the program and the
 * files it works on are found by full path.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host/testing/temp_folder.h"
#include "host/testing/test_process.h"

namespace {

// A child still running after a minute yields STILL_ACTIVE and one that never started 0xFFFFFFFF,
// so neither passes for the codes 0 to 2 expected here.
DWORD run(const std::string& args) { return run_child("\"" + bin_path("kvhost.exe") + "\" " + args, 60000); }

TEST(Exports, DefExportedStdcallResolvesByPlainNameAndOrdinal) {
  HMODULE probe = LoadLibraryA("export_probe.dll");
  ASSERT_NE(probe, nullptr);
  using AddFn = int(WINAPI*)(int, int);
  auto add = reinterpret_cast<AddFn>(GetProcAddress(probe, "probe_add"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  // The stdcall suffix would be the argument bytes, two ints making 8.
  EXPECT_EQ(GetProcAddress(probe, "probe_add@8"), nullptr);  // undecorated only
  using OrdinalFn = int(WINAPI*)();
  auto by_ordinal = reinterpret_cast<OrdinalFn>(GetProcAddress(probe, MAKEINTRESOURCEA(5)));
  ASSERT_NE(by_ordinal, nullptr);
  EXPECT_EQ(by_ordinal(), 7);
  FreeLibrary(probe);
}

TEST(Kvhost, ReportsMissingExportsThroughItsExitCode) {
  // 0 means everything was found, 1 a missing export, 2 a module that did not load.
  EXPECT_EQ(run("export_probe.dll probe_add probe_ordinal"), 0u);
  EXPECT_EQ(run("export_probe.dll probe_add no_such_export"), 1u);
  EXPECT_EQ(run("no_such_module.dll probe_add"), 2u);
  EXPECT_EQ(run("--list export_probe.dll"), 0u);
}

// The editor mode: a mail loaded, its links followed by nothing, saved back
// whole and photographed; a missing file and a missing module fail
// clearly.
TEST(Kvhost, EditorModeLoadsSavesAndPhotographsAMail) {
  TempFolder temp("kvhost_editor");
  // Four lines, counting the empty one; the final line end starts no fifth.
  const std::string mail = "From: a@example.com\r\n\r\nHello, see http://example.com/x.\r\n> quoted\r\n";
  const std::string in = temp.write("mail.txt", mail);
  const std::string out = temp.file("saved.txt"), shot = temp.file("shot.bmp"), log = temp.file("log.txt");
  EXPECT_EQ(run_child("\"" + bin_path("kvhost.exe") + "\" --editor Scrivel.dll \"" + in + "\" --links --save \"" + out +
                          "\" --shot \"" + shot + "\"",
                      60000, log.c_str()),
            0u);
  EXPECT_NE(read_whole_file(log).find("lines: 4"), std::string::npos) << read_whole_file(log);
  EXPECT_EQ(read_whole_file(out), mail);
  const std::string picture = read_whole_file(shot);
  // A bitmap's two headers take 14 and 40 bytes, so anything beyond 54 is picture data.
  ASSERT_GT(picture.size(), 54u);
  EXPECT_EQ(picture.substr(0, 2), "BM");
  EXPECT_EQ(run("--editor Scrivel.dll \"" + temp.file("missing.txt") + "\""), 1u);
  EXPECT_EQ(run("--editor no_such_module.dll \"" + in + "\""), 2u);
}

}  // namespace
