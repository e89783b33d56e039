// The error reporter's roads (debugger, snapshot tool, error box) and the
// DEP rule, each through recording seams.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ombrel/module_start.h"
#include "ombrel/services/base64.h"
#include "ombrel/services/sys_error_text.h"

namespace Ombrel {
namespace {

std::string U8(const std::u16string& s) { return std::string(s.begin(), s.end()); }

struct Recorder {
  bool debugger = false;
  std::u16string tool;
  bool answer = false;
  std::vector<std::string> debug, asked, launched, shown;

  TReporterCalls Calls() {
    TReporterCalls calls;
    calls.DebuggerPresent = [this] { return debugger; };
    calls.DebugOutput = [this](const std::u16string& t) { debug.push_back(U8(t)); };
    calls.SnapshotTool = [this] { return tool; };
    calls.AskYes = [this](const std::u16string& html) {
      asked.push_back(U8(html));
      return answer;
    };
    calls.Launch = [this](const std::u16string& line) {
      launched.push_back(U8(line));
      return true;
    };
    calls.ShowError = [this](const std::u16string& t) { shown.push_back(U8(t)); };
    return calls;
  }
};

TEST(ErrorReporter, ErrorBoxOncePerAddressAndNothingForCodeZero) {
  Recorder r;
  TErrorReporter reporter(r.Calls());
  reporter.ReportError(0, 0x1000);
  EXPECT_TRUE(r.shown.empty());
  reporter.ReportError(ERROR_ACCESS_DENIED, 0x1000);
  reporter.ReportError(ERROR_ACCESS_DENIED, 0x1000);
  reporter.ReportError(ERROR_FILE_NOT_FOUND, 0x2000);
  ASSERT_EQ(r.shown.size(), 2u);
  // The system's own text, which differs between systems, then code and address.
  EXPECT_EQ(r.shown[0], U8(StrTools::GetSysErrorText(ERROR_ACCESS_DENIED)) + " (0x00000005) @00001000");
  EXPECT_TRUE(r.asked.empty() && r.debug.empty());
}

TEST(ErrorReporter, UnderADebuggerEveryErrorGoesToItsOutput) {
  Recorder r;
  r.debugger = true;
  r.tool = u"C:\\tools\\KVDebug.exe";
  TErrorReporter reporter(r.Calls());
  reporter.ReportText(u"boom", 0x1000);
  reporter.ReportText(u"boom", 0x1000);
  EXPECT_EQ(r.debug, (std::vector<std::string>{"boom\r\n", "boom\r\n"}));
  EXPECT_TRUE(r.shown.empty() && r.asked.empty());
}

TEST(ErrorReporter, SnapshotAskedOnceAndStartedWithTheTextInBase64) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    Recorder r;
    r.tool = u"C:\\tools\\KVDebug.exe";
    r.answer = yes;
    TErrorReporter reporter(r.Calls());
    reporter.ReportText(u"bad <b>thing</b> \u00e9", 0x1234);
    reporter.ReportText(u"bad <b>thing</b> \u00e9", 0x1234);
    ASSERT_EQ(r.asked.size(), 1u);
    // The error text is shown, not read as markup.
    EXPECT_NE(r.asked[0].find("bad &lt;b&gt;thing&lt;/b&gt;"), std::string::npos) << r.asked[0];
    EXPECT_TRUE(r.shown.empty());
    ASSERT_EQ(r.launched.size(), yes ? 1u : 0u);
    if (!yes) continue;
    const std::string prefix = "\"C:\\tools\\KVDebug.exe\" /Snapshot ";
    ASSERT_EQ(r.launched[0].substr(0, prefix.size()), prefix);
    std::string ansi = Base64::DecodeString(r.launched[0].substr(prefix.size()));
    char expected[64];
    int n = WideCharToMultiByte(CP_ACP, 0, L"bad <b>thing</b> \u00e9", -1, expected, sizeof expected, nullptr, nullptr);
    EXPECT_EQ(ansi, std::string(expected, n - 1));
  }
}

TEST(ModuleStart, SnapshotToolVersionComparedAsAWhole) {
  struct Row {
    uint16_t major, minor, release;
    bool usable;
  } rows[] = {{2, 5, 4, false}, {2, 5, 5, true}, {2, 6, 0, true}, {3, 0, 0, true}, {2, 4, 9, false}, {1, 9, 9, false}};
  for (const Row& row : rows)
    EXPECT_EQ(SnapshotVersionUsable(row.major, row.minor, row.release), row.usable)
        << row.major << "." << row.minor << "." << row.release;
}

TEST(ModuleStart, DepTurnedOnUnlessTheSystemOptsOutAndTheProcessRunsWithout) {
  struct Row {
    DWORD system, process;
    bool called;
    DWORD set;
  } rows[] = {
      {0, 0, true, 1}, {1, 0, true, 1}, {2, 2, true, 3}, {3, 0, false, 0}, {3, 1, true, 1}, {3, 3, true, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.system << "/" << row.process);
    bool called = false;
    DWORD set = 0;
    TDepCalls calls;
    calls.SystemPolicy = [&] { return row.system; };
    calls.ProcessPolicy = [&](DWORD& flags) {
      flags = row.process;
      return true;
    };
    calls.SetProcessPolicy = [&](DWORD flags) {
      called = true;
      set = flags;
    };
    EnableDep(calls);
    EXPECT_EQ(called, row.called);
    EXPECT_EQ(set, row.set);
  }
}

}  // namespace
}  // namespace Ombrel
