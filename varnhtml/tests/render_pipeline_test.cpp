// The message pipeline step by step: what reaches Tidy after the encoding
// and the rewrites (golden files in tests/data/pipeline), what the viewer
// shows of Tidy's result, Tidy's results that show nothing or the error
// page, and a missing iconv.
#include <windows.h>

#include <gtest/gtest.h>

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

class RenderPipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    home_dir = home.path() + "\\";
    parent = NewParent();
    slot = NewViewer(parent, PlainHost, 200, 100);
    ASSERT_NE(slot, 0u);
    // Tidy stands aside: it records what it was given and leaves the file.
    pipeline_steps().tidy = [this](std::string_view charset, const TidyFilePair* files) {
      tidy_charset = std::string(charset);
      tidy_input = read_whole_file(TidyPath(files->source));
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
  HWND parent = nullptr;
  uint32_t slot = 0;
  std::string file;
  int tidy_result = TIDY_CLEAN;
  std::string tidy_charset = "(not run)", tidy_input;
};

TEST_F(RenderPipeline, WhatReachesTidyAndWhatIsShown) {
  const struct {
    const char* name;
    const char* charset;
    const char* tidy_charset;
    const char16_t* shown;
  } cases[] = {
      // 8-bit text converted; its "à" and the NBSP kept apart.
      {"latin1", "ISO-8859-1", "utf-8", u"\u00e0 la\u00a0carte"},
      // The mark is dropped and plain ASCII stays unmarked.
      {"utf8bom", "utf-8", "ascii", u"plain text only"},
      {"cp1251", "windows-1251", "utf-8", u"\u0420\u043e\u0441\u0441\u0438\u044f"},
      // Too short to be a message: the notice stands in for it.
      {"short", "", "", u"VARNHTML is unable to display this message as it is empty."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    EXPECT_EQ(Render(Fixture(name + ".in"), c.charset), 1);
    EXPECT_EQ(tidy_charset, c.tidy_charset);
    const std::string golden = Fixture(name + ".tidy-in");
    EXPECT_EQ(tidy_input, golden);
    EXPECT_NE(Shown().find(c.shown), std::u16string::npos);
    EXPECT_EQ(GetFileAttributesA(home.file("utf8.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
  }
}

TEST_F(RenderPipeline, TidyResultsThatShowNothingOrTheErrorPage) {
  ASSERT_EQ(Render(Fixture("utf8bom.in"), "utf-8"), 1);
  tidy_result = TIDY_NOT_RUN;
  EXPECT_EQ(Render(Fixture("cp1251.in"), "windows-1251"), 0);
  EXPECT_TRUE(Shown().empty());
  tidy_result = TIDY_ABORTED;
  EXPECT_EQ(Render(Fixture("cp1251.in"), "windows-1251"), 1);
  EXPECT_NE(Shown().find(u"Unable to display Html message"), std::u16string::npos);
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
