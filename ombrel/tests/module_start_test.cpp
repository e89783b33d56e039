// The error reporter's roads (debugger, snapshot tool, error box) and the
// DEP rule, each through recording seams; the snapshot tool also as the
// reporter finds and starts it in the process.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "host/testing/test_process.h"
#include "ombrel/module_start.h"
#include "ombrel/services/base64.h"
#include "ombrel/services/sys_error_text.h"

namespace Ombrel {
namespace {

// Drives the error reporter and the DEP rule through structs of callbacks, so a test decides what
// the system answers and sees what the code did with it. Recorder fakes the reporter's callbacks
// and logs their text, narrowed to one char per UTF-16 unit, which keeps ASCII intact. One test
// uses the real callbacks instead, with a recorder library loaded into the process and a child
// process started. The last two tests check the version and DEP decisions from tables.
std::string U8(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Default values select the error box road: no debugger and an empty tool path. A test changes
// these fields to open another road, then reads the four logs.
struct Recorder {
  bool debugger = false;
  std::u16string tool;
  bool answer = false;
  std::vector<std::string> debug, asked, launched, shown;

  // The callbacks hold this, so the Recorder must stay in place and outlive any reporter built
  // from them. They read the fields when called, not when Calls() runs.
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
  // Same address again, so this adds no box; the next report has a new address and does. Three
  // nonzero reports thus leave two entries in shown.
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
  // A tool is set as well, to prove that the debugger takes precedence over the snapshot question.
  // The same address reported twice gives two lines, since this road does not drop repeats.
  r.tool = u"C:\\tools\\KVDebug.exe";
  TErrorReporter reporter(r.Calls());
  reporter.ReportText(u"boom", 0x1000);
  reporter.ReportText(u"boom", 0x1000);
  EXPECT_EQ(r.debug, (std::vector<std::string>{"boom\r\n", "boom\r\n"}));
  EXPECT_TRUE(r.shown.empty() && r.asked.empty());
}

TEST(ErrorReporter, SnapshotAskedOnceAndStartedWithTheTextInBase64) {
  // Both answers count as handling the error: after a no, nothing is launched, and the error box
  // must stay away too.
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
    // After a no, launched is empty, so the checks below would index past its end.
    if (!yes) continue;
    const std::string prefix = "\"C:\\tools\\KVDebug.exe\" /Snapshot ";
    ASSERT_EQ(r.launched[0].substr(0, prefix.size()), prefix);
    std::string ansi = Base64::DecodeString(r.launched[0].substr(prefix.size()));
    char expected[64];
    // The length -1 makes the count include the terminating null, hence n - 1 below. The expected
    // byte for the accented letter depends on the system's ANSI code page, so it is computed here
    // rather than written out.
    int n = WideCharToMultiByte(CP_ACP, 0, L"bad <b>thing</b> \u00e9", -1, expected, sizeof expected, nullptr, nullptr);
    EXPECT_EQ(ansi, std::string(expected, n - 1));
  }
}

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char above 127 can be.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
  return text;
}

// "Snaprec.dll" loaded in the process from a folder, "KVDebug.exe" beside
// it or not: the tool counts from the recorder's product version 2.5.5,
// and it is started with the error text in Base64.
TEST(ErrorReporter, SnapshotToolBesideTheLoadedRecorderIsFoundAndStarted) {
  TempFolder folder{"ombrel_snaprec"};
  const TReporterCalls real = TReporterCalls::Real();
  // Needs a process where no earlier code has left Snaprec.dll loaded.
  EXPECT_EQ(U8(real.SnapshotTool()), "") << "no recorder in the process";
  struct Row {
    const char* version;
    bool tool_beside, found;
  } rows[] = {{"254", true, false}, {"255", true, true}, {"260", true, true}, {"260", false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.version) + (row.tool_beside ? " with the tool" : " alone"));
    // A folder per row, such as 260_tool and 260_alone, keeps a tool copied for one row from lying
    // beside another row's recorder.
    const std::string dir = folder.folder(std::string(row.version) + (row.tool_beside ? "_tool" : "_alone"));
    ASSERT_TRUE(CopyFileA(bin_path((std::string("snaprec_") + row.version + "\\Snaprec.dll").c_str()).c_str(),
                          (dir + "\\Snaprec.dll").c_str(), FALSE));
    if (row.tool_beside)
      ASSERT_TRUE(CopyFileA(bin_path("fake_browser_probe.exe").c_str(), (dir + "\\KVDebug.exe").c_str(), FALSE));
    HMODULE recorder = LoadLibraryA((dir + "\\Snaprec.dll").c_str());
    ASSERT_NE(recorder, nullptr);
    const std::u16string tool = real.SnapshotTool();
    EXPECT_EQ(!tool.empty(), row.found) << U8(tool);
    if (!tool.empty()) {
      char long_form[MAX_PATH] = {};
      // The two paths may differ in 8.3 short names and in letter case, so both differences are
      // removed before comparing.
      GetLongPathNameA(U8(tool).c_str(), long_form, MAX_PATH);
      EXPECT_EQ(Lower(long_form), Lower(dir + "\\KVDebug.exe"));
      const std::string out = dir + "\\arguments.txt";
      // Set before the launch because a child inherits the environment as it stands when it is
      // created.
      SetEnvironmentVariableA("FAKE_BROWSER_OUT", out.c_str());
      EXPECT_TRUE(real.Launch(SnapshotCommandLine(tool, u"bad thing")));
      // Launch does not hand back a process to wait on, so the output file is polled, for at most
      // 200 * 50 ms = 10 seconds.
      for (int i = 0; i < 200 && GetFileAttributesA(out.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(50);
      SetEnvironmentVariableA("FAKE_BROWSER_OUT", nullptr);
      const std::string arguments = read_whole_file(out);
      ASSERT_EQ(arguments.rfind("/Snapshot\n", 0), 0u) << arguments;
      // "/Snapshot" and its newline take 10 characters, so the second argument starts at index 10
      // and runs to the next newline.
      EXPECT_EQ(Base64::DecodeString(arguments.substr(10, arguments.find('\n', 10) - 10)), "bad thing");
    }
    // Unloaded before the next row, so that its lookup meets only its own recorder.
    EXPECT_TRUE(FreeLibrary(recorder));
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

// Where the policy is set, the new flags are the process's own with bit 0 added: 0 becomes 1, 2
// becomes 3, and 3 stays 3. Only system 3 with process 0 leaves it alone.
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
    // Stays 0 when the setter is not called, which is what the row without a call expects.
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
