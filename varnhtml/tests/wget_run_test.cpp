/*
 * Runs a double of wget as a real child process through RunWget and FetchPicture, and checks its
 * arguments, its exit code, the time limit and what messages handled during the wait may do. The
 * double is steered by WGET_DOUBLE_ environment variables, which the child inherits from the test.
 * Directories, settings and fetch state are shared by the whole process, so the fixture resets
 * them before and after each test.
 */
#include "varnhtml/wget_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/components/thread_timer.h"
#include "varnhtml/fetch_control.h"
#include "varnhtml/load_settings.h"
#include "varnhtml/picture_fetch.h"
#include "varnhtml/tests/temp_home.h"
#include "varnhtml/text_lines.h"
#include "varnhtml/varn_settings.h"

namespace {

// The folder of the test program, with its closing backslash; wget_double.exe is expected beside
// it.
std::string program_folder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

// Copies each piece into a string of its own, because the views point into the text, which may be
// a temporary of the caller.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string_view line : split_lines(text)) lines.emplace_back(line);
  return lines;
}

// A base directory with a blank in its name holding the double as wget.exe.
class WgetTest : public testing::Test {
 protected:
  TempHome home;
  // Built from home and so declared after it; members are destroyed in reverse order, which ends
  // this scope while home still exists.
  LogToHome scope{home};
  std::string base;

  void SetUp() override {
    base = home.path() + "base dir\\";
    std::filesystem::create_directories(base);
    // The command line names base plus "wget", so the copy must have that name in that folder.
    ASSERT_TRUE(CopyFileA((program_folder() + "wget_double.exe").c_str(), (base + "wget.exe").c_str(), FALSE));
    module_directories() = {home.path(), base};
    varn_settings() = VarnSettings{};
    fetch_state() = FetchState{};
    home.write("body.gif", "GIF89a-bytes");
    SetEnvironmentVariableA("WGET_DOUBLE_ARGV", home.file("argv.txt").c_str());
    SetEnvironmentVariableA("WGET_DOUBLE_BODY", home.file("body.gif").c_str());
    // A null value removes the variable, so each test starts with neither an exit code nor a delay
    // set.
    SetEnvironmentVariableA("WGET_DOUBLE_EXIT", nullptr);
    SetEnvironmentVariableA("WGET_DOUBLE_DELAY_MS", nullptr);
  }
  void TearDown() override {
    for (const char* name : {"WGET_DOUBLE_ARGV", "WGET_DOUBLE_BODY", "WGET_DOUBLE_EXIT", "WGET_DOUBLE_DELAY_MS"})
      SetEnvironmentVariableA(name, nullptr);
    module_directories() = {};
    varn_settings() = VarnSettings{};
    fetch_state() = FetchState{};
  }
  // The arguments of the last run, without the program's name.
  std::vector<std::string> arguments() {
    // The file has one argument per line and "--end" after each run. The lines a, --end, b, --end
    // give the groups {a}, {b} and an empty one, which is dropped; the last run is then {b}. An
    // empty file gives no arguments.
    std::vector<std::vector<std::string>> runs(1);
    for (const std::string& line : lines_of(home.read("argv.txt"))) {
      if (line == "--end") runs.emplace_back();
      else runs.back().push_back(line);
    }
    runs.pop_back();  // what follows the last "--end"
    return runs.empty() ? std::vector<std::string>{} : runs.back();
  }
};

TEST_F(WgetTest, ArgumentsArriveAsMeant) {
  // clang-format off
  const struct {
    char loglevel;
    bool log_exists;
    const char* url;
    // Two entries are filled in by the loop, as their paths are known only at run time: "log"
    // becomes the --append-output option and an empty one the --output-document option.
    std::vector<std::string> expected;
  } cases[] = {
      {'3', false, "https://pics.test/a.gif", {"-nv", "--tries=1", "--timeout=15", "", "--", "https://pics.test/a.gif"}},
      {'5', true, "https://pics.test/a b.gif", {"--tries=1", "--timeout=15", "log", "", "--", "https://pics.test/a b.gif"}},
      {'3', false, "https://h/\" --output-document=C:\\x \"", {"-nv", "--tries=1", "--timeout=15", "", "--",
                                                                "https://h/%22 --output-document=C:\\x %22"}},
      {'3', false, "https://h/dir\\", {"-nv", "--tries=1", "--timeout=15", "", "--", "https://h/dir\\"}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Without this, a run that recorded nothing could pass with the arguments of the case before.
    std::remove(home.file("argv.txt").c_str());
    std::remove(home.file("varnhtml.log").c_str());
    // An empty file is enough: what counts is that the log exists.
    if (c.log_exists) home.write("varnhtml.log", "");
    varn_settings().loglevel = c.loglevel;
    const std::string target = home.file("rmt1001.tmp");
    const WgetOutcome outcome = RunWget(MakeWgetRequest(c.url, target));
    ASSERT_TRUE(outcome.finished);
    std::vector<std::string> expected = c.expected;
    for (std::string& arg : expected) {
      if (arg == "log") arg = "--append-output=" + home.file("varnhtml.log");
      if (arg.empty()) arg = "--output-document=" + target;
    }
    EXPECT_EQ(arguments(), expected);
    // wget may only add to a log that is there: it never makes one.
    EXPECT_EQ(home.exists("varnhtml.log"), c.log_exists);
  }
}

TEST_F(WgetTest, ResultIsTheExitCodeAndFailuresLeaveAnEmptyFile) {
  // Exit codes must come through FetchPicture unchanged, success and failure alike.
  for (int code : {0, 4, 8}) {
    SCOPED_TRACE(code);
    SetEnvironmentVariableA("WGET_DOUBLE_EXIT", std::to_string(code).c_str());
    varn_settings().remotefetch = 3;
    PictureFetch request{"https://pics.test/a.gif", home.file("rmt1002.tmp"), "F", nullptr};
    EXPECT_EQ(FetchPicture(request), code);
    EXPECT_EQ(home.read("rmt1002.tmp"), code ? "" : "GIF89a-bytes");
    // The type is filled in for a failed fetch too, although its file holds nothing.
    EXPECT_EQ(request.content_type, "image/gif");

    // The other setting that leads to wget; it must return the same codes.
    varn_settings().remotefetch = 2;
    PictureFetch second{"https://pics.test/b.png:", home.file("rmt1003.tmp"), "F", nullptr};
    EXPECT_EQ(FetchPicture(second), code);
    EXPECT_EQ(second.url, "https://pics.test/b.png");  // the trailing ":" goes
  }
}

TEST_F(WgetTest, HangingProgramIsEndedAfterTheAllowedTime) {
  // The double would take a minute, far past the limit of 1, so the wait has to end by itself. The
  // outcome is then started but not finished, and WgetResult gives -1, which none of the exit
  // codes tested above can be mistaken for.
  SetEnvironmentVariableA("WGET_DOUBLE_DELAY_MS", "60000");
  varn_settings().maxfetchtime = 1;
  const WgetOutcome outcome = RunWget(MakeWgetRequest("https://pics.test/slow.gif", home.file("rmt1004.tmp")));
  EXPECT_TRUE(outcome.started);
  EXPECT_FALSE(outcome.finished);
  EXPECT_EQ(WgetResult(outcome), -1);
}

// Messages handled during the wait may ask for another picture or destroy
// the viewer; neither may take over the request that waits.
TEST_F(WgetTest, MessagesDuringTheWaitCannotTakeOverTheRequest) {
  // Long enough for a timer of 100 ms to fire while the fetch is still waiting. It stays set for
  // the second fetch below.
  SetEnvironmentVariableA("WGET_DOUBLE_DELAY_MS", "1500");
  varn_settings().remotefetch = 3;
  int nested = 0;
  // Declared ahead of the call because the callback captures it by reference and needs the id to
  // stop the timer, which makes it fire once only.
  UINT_PTR timer = 0;
  timer = comp::StartThreadTimer(100, [&] {
    comp::StopThreadTimer(timer);
    PictureFetch inner{"https://pics.test/inner.gif", home.file("rmt2000.tmp"), "F", nullptr};
    nested = FetchPicture(inner);
  });
  PictureFetch outer{"https://pics.test/outer.gif", home.file("rmt1005.tmp"), "F", nullptr};
  EXPECT_EQ(FetchPicture(outer), 0);
  EXPECT_EQ(nested, kFetchBusy);
  EXPECT_EQ(home.read("rmt1005.tmp"), "GIF89a-bytes");
  // The refused request must not leave a file behind either.
  EXPECT_FALSE(home.exists("rmt2000.tmp"));

  std::vector<std::string> order;
  timer = comp::StartThreadTimer(100, [&] {
    comp::StopThreadTimer(timer);
    // False means that the work was put off, not done: a fetch is still waiting further up the
    // call stack.
    EXPECT_FALSE(RunAfterFetch([&] { order.push_back("destroy"); }));
  });
  PictureFetch stopped{"https://pics.test/stopped.gif", home.file("rmt1006.tmp"), "F", nullptr};
  EXPECT_EQ(FetchPicture(stopped), -1);  // the stop flag ended the wait
  // Noted right after the return, so that work wrongly run inside the wait would stand before it
  // in the list.
  order.push_back("fetch returned");
  EXPECT_TRUE(fetch_state().stop);
  // The postponed work arrives through the message queue, so the test has to pump it. The loop
  // ends as soon as both entries are there and gives up after 100 rounds of 10 ms, about a second.
  for (int i = 0; i < 100 && order.size() < 2; ++i) {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    Sleep(10);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"fetch returned", "destroy"}));
}

}  // namespace
