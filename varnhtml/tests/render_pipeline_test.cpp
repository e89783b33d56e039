// The message pipeline step by step, each against its golden file in
// tests/data/pipeline: what reaches Tidy after the encoding and the rewrites
// (.tidy-in), what Tidy makes of it and the viewer loads (.tidy-out), first
// with the viewer faked, then what the real viewer shows; Tidy's results
// that show nothing or the error page, and iconv from the host's base
// directory or missing.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "varnhtml/dialog_service.h"
#include "varnhtml/render_file.h"
#include "varnhtml/viewer_form.h"
#include "varnhtml/tests/viewer_host.h"

namespace {

using namespace viewer_tests;

std::string Fixture(const std::string& name) {
  return read_whole_file(std::string(SUITE_TEST_DATA) + "/pipeline/" + name);
}

// Every step's golden files: <name>.in, .tidy-in and .tidy-out.
const struct {
  const char* name;
  const char* charset;
  const char* tidy_charset;
  const char16_t* shown;
} kMessages[] = {
    // 8-bit text converted; its "à" and the NBSP kept apart.
    {"latin1", "ISO-8859-1", "utf-8", u"\u00e0 la\u00a0carte"},
    // The mark is dropped and plain ASCII stays unmarked.
    {"utf8bom", "utf-8", "ascii", u"plain text only"},
    {"cp1251", "windows-1251", "utf-8", u"\u0420\u043e\u0441\u0441\u0438\u044f"},
    // Too short to be a message: the notice stands in for it.
    {"short", "", "", u"VARNHTML is unable to display this message as it is empty."},
};

// What the pipeline does to the viewer, and the file as it was loaded.
class RecordingViewer : public MessageViewer {
 public:
  std::vector<std::string> calls;
  std::string loaded;
  std::string CurrentFile() override { return current_; }
  void Clear() override {
    calls.push_back("Clear");
    current_.clear();
  }
  void SetDefBackground(uint32_t color) override {
    char text[32];
    std::snprintf(text, sizeof text, "DefBackground %06X", static_cast<unsigned>(color));
    calls.push_back(text);
  }
  void LoadFromFile(const std::string& file) override {
    calls.push_back("LoadFromFile");
    loaded = read_whole_file(file);
    current_ = file;
  }
  void SetVScrollBarPosition(int32_t p) override { calls.push_back("VScrollBarPosition " + std::to_string(p)); }
  void SetCaretPos(int32_t p) override { calls.push_back("CaretPos " + std::to_string(p)); }
  void SetSelStart(int32_t p) override { calls.push_back("SelStart " + std::to_string(p)); }
  void ShowForm() override { calls.push_back("Show"); }

 private:
  std::string current_;
};

class RenderPipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    home_dir = home.path() + "\\";
    parent = NewParent();
    slot = NewViewer(parent, PlainHost, 200, 100);
    ASSERT_NE(slot, 0u);
    // Tidy records what it was given, then repairs it, or gives a chosen
    // result and leaves the file.
    pipeline_steps().tidy = [this](std::string_view charset, const TidyFilePair* files) {
      tidy_charset = std::string(charset);
      tidy_input = read_whole_file(TidyPath(files->source));
      if (real_tidy) return TidyFile(charset, files);
      if (tidy_result == TIDY_ABORTED) std::ofstream(TidyPath(files->target), std::ios::binary) << kTidyErrorPage;
      return tidy_result;
    };
  }
  void TearDown() override {
    pipeline_steps() = PipelineSteps{};
    ResetDialogService();
    ViewerCommand(slot, VC_DESTROY, 0, 0);
    DestroyWindow(parent);
  }
  int32_t Render(const std::string& bytes, const char* charset) {
    file = home.write("message.htm", bytes);
    return ViewerCommand(slot, VC_RENDER_FILE, P(charset), P(file.c_str()));
  }
  std::u16string Shown() {
    ViewerCommand(slot, VC_SELECT_ALL, 0, 0);
    return FormOf(slot)->HTMLViewer->SelText();
  }
  TempFolder home{"varnpipe"};
  BaseIconv base_iconv{home.path()};  // the host names the folder as its base too
  HWND parent = nullptr;
  uint32_t slot = 0;
  std::string file;
  bool real_tidy = true;
  int tidy_result = TIDY_CLEAN;
  std::string tidy_charset = "(not run)", tidy_input;
};

TEST_F(RenderPipeline, EachStepGivesItsGoldenFileToTheNextWithTheViewerFaked) {
  for (const auto& c : kMessages) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    RecordingViewer viewer;
    pipeline_steps().viewer = &viewer;
    EXPECT_EQ(Render(Fixture(name + ".in"), c.charset), 1);
    pipeline_steps().viewer = nullptr;
    EXPECT_EQ(tidy_charset, c.tidy_charset);
    EXPECT_EQ(tidy_input, Fixture(name + ".tidy-in"));
    EXPECT_EQ(viewer.loaded, Fixture(name + ".tidy-out"));
    // Cleared for the message, then loaded and shown at its top.
    EXPECT_EQ(viewer.calls, (std::vector<std::string>{"Clear", "DefBackground FCFCFC", "Clear", "LoadFromFile",
                                                      "VScrollBarPosition 0", "CaretPos 0", "SelStart 0", "Show"}));
    EXPECT_EQ(GetFileAttributesA(home.file("utf8.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
  }
}

TEST_F(RenderPipeline, ThenTheRealViewerShowsEachMessage) {
  for (const auto& c : kMessages) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Render(Fixture(std::string(c.name) + ".in"), c.charset), 1);
    EXPECT_NE(Shown().find(c.shown), std::u16string::npos);
  }
}

TEST_F(RenderPipeline, TidyResultsThatShowNothingOrTheErrorPage) {
  ASSERT_EQ(Render(Fixture("utf8bom.in"), "utf-8"), 1);
  real_tidy = false;
  tidy_result = TIDY_NOT_RUN;
  EXPECT_EQ(Render(Fixture("cp1251.in"), "windows-1251"), 0);
  EXPECT_TRUE(Shown().empty());
  tidy_result = TIDY_ABORTED;
  EXPECT_EQ(Render(Fixture("cp1251.in"), "windows-1251"), 1);
  EXPECT_NE(Shown().find(u"Unable to display Html message"), std::u16string::npos);
}

// The host's base directory holds the library: the copy beside the modules
// does not stand in for a missing one.
TEST_F(RenderPipeline, IconvIsTheBaseDirectorysOwn) {
  std::vector<std::string> boxes;
  dialog_service().message_box = [&](HWND, const std::string& text, const std::string&, UINT) {
    boxes.push_back(text);
    return IDOK;
  };
  const std::string& iconv = base_iconv.path();
  EXPECT_EQ(Render(Fixture("cp1251.in"), "windows-1251"), 1);
  EXPECT_NE(GetModuleHandleA(iconv.c_str()), nullptr);
  EXPECT_TRUE(boxes.empty());

  FreeLibrary(GetModuleHandleA(iconv.c_str()));
  ASSERT_TRUE(DeleteFileA(iconv.c_str()));
  EXPECT_EQ(Render(Fixture("cp1251.in"), "windows-1251"), 0);
  EXPECT_EQ(boxes, std::vector<std::string>{"Iconv load failed (1) - critical"});
}

TEST_F(RenderPipeline, MissingIconvIsReportedAndNothingShown) {
  std::vector<std::string> boxes;
  dialog_service().message_box = [&](HWND, const std::string& text, const std::string& caption, UINT) {
    boxes.push_back(caption + ": " + text);
    return IDOK;
  };
  pipeline_steps().iconv = [] { return static_cast<const IconvApi*>(nullptr); };
  EXPECT_EQ(Render(Fixture("cp1251.in"), "windows-1251"), 0);
  EXPECT_EQ(boxes, std::vector<std::string>{"Trace: Iconv load failed (1) - critical"});
  EXPECT_EQ(tidy_charset, "(not run)");
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
