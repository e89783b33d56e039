// Starting programs: handles closed on every path, the bounded wait for a
// shown program's window, and command lines that outside text cannot
// extend.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ombrel/services/processes.h"
#include "ombrel/services/tests/services_test_support.h"

using namespace Processes;
using namespace services_test;

namespace {

// Wine's GetProcessHandleCount always says 0, so the handles are counted
// through the process seam instead.
struct THandleLedger {
  std::vector<HANDLE> opened;
  std::map<HANDLE, int> closed;
};
THandleLedger* g_ledger = nullptr;

BOOL WINAPI RecordingCreate(const wchar_t* module, wchar_t* command, SECURITY_ATTRIBUTES* pa, SECURITY_ATTRIBUTES* ta,
                            BOOL inherit, DWORD flags, void* env, const wchar_t* folder, STARTUPINFOW* si,
                            PROCESS_INFORMATION* pi) {
  BOOL ok = CreateProcessW(module, command, pa, ta, inherit, flags, env, folder, si, pi);
  if (ok) g_ledger->opened = {pi->hProcess, pi->hThread};
  return ok;
}

BOOL WINAPI RecordingClose(HANDLE h) {
  ++g_ledger->closed[h];
  return CloseHandle(h);
}

class ExecuteProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ledger = &ledger_;
    SetProcessCalls(&kRecording);
  }
  void TearDown() override {
    SetProcessCalls(nullptr);
    g_ledger = nullptr;
    for (DWORD pid : started_) {
      HANDLE p = OpenProcess(PROCESS_TERMINATE, FALSE, pid);
      if (p) TerminateProcess(p, 0), CloseHandle(p);
    }
  }
  DWORD Run(const std::vector<std::u16string>& args, bool show, bool wait, const std::u16string& folder = u"") {
    DWORD pid = ExecuteProcess(BuildCommandLine(ProbeProgram(), args), folder, show, wait);
    if (pid) started_.push_back(pid);
    return pid;
  }
  void ExpectBothHandlesClosedOnce() {
    ASSERT_EQ(ledger_.opened.size(), 2u);
    for (HANDLE h : ledger_.opened) {
      EXPECT_EQ(ledger_.closed[h], 1);
      DWORD flags;
      EXPECT_FALSE(GetHandleInformation(h, &flags));
    }
  }
  static bool Running(DWORD pid) {
    HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (!p) return false;
    DWORD code = 0;
    GetExitCodeProcess(p, &code);
    CloseHandle(p);
    return code == STILL_ACTIVE;
  }
  static const TProcessCalls kRecording;
  THandleLedger ledger_;
  std::vector<DWORD> started_;
};

const TProcessCalls ExecuteProcessTest::kRecording{RecordingCreate, RecordingClose};

TEST_F(ExecuteProcessTest, WaitsForTheEndAndClosesBothHandles) {
  DWORD pid = Run({u"exit", u"300"}, false, true);
  ASSERT_NE(pid, 0u);
  EXPECT_FALSE(Running(pid));
  ExpectBothHandlesClosedOnce();
}

TEST_F(ExecuteProcessTest, HiddenWithoutWaitReturnsAtOnce) {
  DWORD pid = Run({u"idle", u"20000"}, false, false);
  ASSERT_NE(pid, 0u);
  EXPECT_TRUE(Running(pid));
  ExpectBothHandlesClosedOnce();
}

TEST_F(ExecuteProcessTest, AShownProgramIsAwaitedUntilItsWindowAppears) {
  DWORD started = GetTickCount();
  DWORD pid = Run({u"window", u"700"}, true, false);
  DWORD elapsed = GetTickCount() - started;
  ASSERT_NE(pid, 0u);
  EXPECT_NE(FindProcessWindow(pid, u""), nullptr);
  EXPECT_NE(FindProcessWindow(pid, u"OMBRELPROBEWINDOW"), nullptr);
  EXPECT_EQ(FindProcessWindow(pid, u"OmbrelProbeWindow"), nullptr);  // the class is compared upper-cased
  ExpectBothHandlesClosedOnce();
  RecordProperty("window_wait_ms", static_cast<int>(elapsed));
  printf("shown program with a window after 700 ms: ExecuteProcess returned after %lu ms\n", elapsed);
}

TEST_F(ExecuteProcessTest, AProgramThatNeverShowsAWindowIsAwaitedOnlySoLong) {
  DWORD started = GetTickCount();
  DWORD pid = Run({u"idle", u"60000"}, true, false);
  DWORD elapsed = GetTickCount() - started;
  ASSERT_NE(pid, 0u);
  EXPECT_TRUE(Running(pid)) << "returned by the bound, not by the program's end";
  EXPECT_EQ(FindProcessWindow(pid, u""), nullptr);
  ExpectBothHandlesClosedOnce();
  RecordProperty("idle_wait_ms", static_cast<int>(elapsed));
  printf("shown program without a window: ExecuteProcess returned after %lu ms (bound %lu ms)\n", elapsed,
         kShowWaitLimitMs);
}

TEST_F(ExecuteProcessTest, AFailedStartGivesZeroAndOpensNothing) {
  EXPECT_EQ(ExecuteProcess(u"\"C:\\no\\such\\program.exe\"", u"", true, true), 0u);
  EXPECT_TRUE(ledger_.opened.empty());
  EXPECT_TRUE(ledger_.closed.empty());
}

TEST_F(ExecuteProcessTest, OutsideTextStaysOneArgumentInTheFolderGiven) {
  TScratchFolder folder;
  std::u16string out = folder.File(u"args.txt");
  const std::vector<std::u16string> outside = {
      u"plain", u"two words", u"quote\" --injected \"x", u"trailing\\", u"back\\\\\"slash", u"", u"\u00e4\u4e2d",
  };
  std::vector<std::u16string> args = {u"args", out};
  args.insert(args.end(), outside.begin(), outside.end());
  ASSERT_NE(Run(args, false, true, folder.Path()), 0u);
  std::string expected = Narrow(folder.Path().substr(0, folder.Path().size() - 1)) + "\n";
  for (const auto& a : outside) expected += Narrow(a) + "\n";
  EXPECT_EQ(ReadBytes(out), expected);
}

TEST(CommandLineQuoting, SplitsBackIntoTheSameArguments) {
  const std::vector<std::u16string> args = {
      u"a", u"", u" ", u"\"", u"\\", u"\\\\", u"\\\"", u"a\\\\\"b c\\", u"x\" y \"z", u"\t\n", u"%PATH%",
  };
  std::wstring line = Wide(BuildCommandLine(u"C:\\Program Files\\probe.exe", args));
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(line.c_str(), &argc);
  ASSERT_EQ(argc, static_cast<int>(args.size()) + 1);
  EXPECT_EQ(std::wstring(argv[0]), L"C:\\Program Files\\probe.exe");
  for (size_t i = 0; i < args.size(); ++i) EXPECT_EQ(U16(argv[i + 1]), args[i]) << i;
  LocalFree(argv);
}

}  // namespace
