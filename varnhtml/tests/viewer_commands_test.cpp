// Viewer commands against a live viewer: scrolling with its steps and the
// module-wide stop flag, font zoom, find, the selection's two answers and
// resizing.
#include "varnhtml/viewer_commands.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "varnhtml/dialog_service.h"
#include "varnhtml/varn_log.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/viewer_form.h"
#include "varnhtml/tests/viewer_host.h"

namespace {

using namespace viewer_tests;

// Each test gets its own temporary folder, hidden parent window and one viewer in slot. Tests
// drive the viewer by number through ViewerCommand and then read the outcome from the control
// itself, which FormOf(slot) reaches.
class ViewerCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    home_dir = home.path() + "\\";
    parent = NewParent();
    slot = NewViewer(parent, PlainHost);
    // Slot 0 stands for no viewer. A failed assertion here skips the test body, but TearDown still
    // runs.
    ASSERT_NE(slot, 0u);
  }
  void TearDown() override {
    ViewerCommand(slot, VC_DESTROY, 0, 0);
    DestroyWindow(parent);
    // The clock is a module-wide hook. The system tick count goes back in, so that a counter set
    // by one test does not drive the next one's scrolling.
    scroll_clock() = [] { return static_cast<uint32_t>(GetTickCount()); };
  }
  void Render(const std::string& html, const char* charset = "windows-1252") {
    const std::string file = home.path() + "\\m.htm";
    // Binary mode keeps bytes such as 0xE9 exactly as written, so the charset label decides what
    // they mean. The temporary stream closes at the end of the statement, before the viewer opens
    // the file.
    std::ofstream(file, std::ios::binary) << html;
    ASSERT_EQ(ViewerCommand(slot, VC_RENDER_FILE, P(charset), P(file.c_str())), 1);
  }
  htmlengine::THTMLViewer& Viewer() { return *FormOf(slot)->HTMLViewer; }
  static std::string Paragraphs(int n) {
    std::string html = "<html><body>";
    for (int i = 1; i <= n; ++i) html += "<p>Paragraph " + std::to_string(i) + "</p>";
    return html + "</body></html>";
  }
  TempFolder home{"varncmd"};
  // Must stay below home: members are built in the order of declaration, and this one takes home's
  // path.
  BaseIconv iconv{home.path()};  // the host names the folder as its base too
  HWND parent = nullptr;
  uint32_t slot = 0;
};

// With wParam 1 the scroll commands move in small steps, with 0 by a page. Both have to stop at
// the ends of the range.
TEST_F(ViewerCommands, StepwiseAndPageScrollingStayInRange) {
  Render(Paragraphs(200));
  static uint32_t ticks = 0;
  // Every reading moves the clock on by one, so the one-millisecond delay does not depend on real
  // time. The counter is static because a lambda without captures can still reach it.
  scroll_clock() = [] { return ticks += 1; };
  VarnSettings& s = varn_settings();
  s.scrollrepeat = 3;
  s.scrollpixels = 20;
  s.scrolldelayms = 1;
  ViewerCommand(slot, VC_SCROLL_UP, 0, 0);
  EXPECT_EQ(Viewer().VScrollBarPosition(), 0);
  // Three repeats of 20 pixels each take the position from 0 to 60.
  ViewerCommand(slot, VC_SCROLL_DOWN, 1, 0);
  EXPECT_EQ(Viewer().VScrollBarPosition(), 60);
  const int32_t range = Viewer().VScrollBarRange();
  // Five pixels short of the end, a page down must land exactly on the range and not beyond it.
  Viewer().SetVScrollBarPosition(range - 5);
  ViewerCommand(slot, VC_SCROLL_DOWN, 0, 0);
  EXPECT_EQ(Viewer().VScrollBarPosition(), range);
  // The settings object is shared by the tests in the run, so the repeat count does not stay at 3.
  s.scrollrepeat = 1;
}

// The stop flag is module-wide: destroying another viewer stops this one's
// stepwise scrolling until a message is rendered.
TEST_F(ViewerCommands, DestroyOfAnotherViewerStopsStepwiseScrolling) {
  Render(Paragraphs(200));
  const uint32_t other = NewViewer(parent, PlainHost, 100, 100);
  ViewerCommand(other, VC_DESTROY, 0, 0);
  ViewerCommand(slot, VC_SCROLL_DOWN, 1, 0);
  EXPECT_EQ(Viewer().VScrollBarPosition(), 0);
  // The position is still 0 here, so a value above 0 afterwards can only come from scrolling that
  // works again.
  Render(Paragraphs(200));
  ViewerCommand(slot, VC_SCROLL_DOWN, 1, 0);
  EXPECT_GT(Viewer().VScrollBarPosition(), 0);
}

// With Ctrl held, the stepwise scroll commands change the font size instead: down enlarges, up
// shrinks. The rows take one size just inside each limit and one on it, so 31 becomes 32 and 32
// stays 32.
TEST_F(ViewerCommands, CtrlScrollZoomsWithinEightToThirtyTwo) {
  Render(Paragraphs(3));
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // The high bit marks a key as down. SetKeyboardState changes the calling thread's key table
  // only, so this works without real input, but the key has to be released again below.
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  const struct {
    double from;
    uint32_t code;
    double to;
  } cases[] = {{31, VC_SCROLL_DOWN, 32}, {32, VC_SCROLL_DOWN, 32}, {9, VC_SCROLL_UP, 8}, {8, VC_SCROLL_UP, 8}};
  for (const auto& c : cases) {
    Viewer().DefFontSize = c.from;
    ViewerCommand(slot, c.code, 1, 0);
    EXPECT_EQ(Viewer().DefFontSize, c.to) << c.from;
  }
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
}

TEST_F(ViewerCommands, FindFlags) {
  Render("<html><body><p>alpha Beta</p><p>beta gamma</p></body></html>");
  const wchar_t* beta = L"beta";
  // Matching case, the first hit is "beta" in the second paragraph. Its start is kept to compare
  // with the search that ignores case.
  EXPECT_EQ(ViewerCommand(slot, VC_FIND, VC_FIND_FROM_TOP | VC_FIND_MATCH_CASE, P(beta)), 1);
  const int32_t first = Viewer().SelStart();
  EXPECT_EQ(ViewerCommand(slot, VC_FIND, VC_FIND_FROM_TOP, P(beta)), 1);
  EXPECT_LT(Viewer().SelStart(), first);  // "Beta" comes first without case
  EXPECT_EQ(ViewerCommand(slot, VC_FIND, VC_FIND_FROM_TOP | VC_FIND_MATCH_CASE, P(L"delta")), 0);
  // An empty document must answer 0, like a word that is not there.
  Render("<html><body></body></html>");
  EXPECT_EQ(ViewerCommand(slot, VC_FIND, VC_FIND_FROM_TOP, P(beta)), 0);
}

// VC_GET_SELECTION has two answers: wParam 1 returns the length, wParam 0 copies the text to the
// buffer in lParam. A host sizes its buffer by the first, so the two must agree even for
// characters outside ASCII.
TEST_F(ViewerCommands, SelectionLengthFitsWhatIsCopied) {
  Render("<html><body><p>caf\xE9 na\xEFve \x80 5</p></body></html>");
  ViewerCommand(slot, VC_SELECT_ALL, 0, 0);
  const int32_t length = ViewerCommand(slot, VC_GET_SELECTION, 1, 0);
  // The filler is not zero, so strlen stops at length only if the copy wrote its terminator
  // exactly there. The 16 spare bytes give room for a copy that is too long to show up.
  std::string copied(static_cast<size_t>(length) + 16, '\x7F');
  EXPECT_EQ(ViewerCommand(slot, VC_GET_SELECTION, 0, P(copied.data())), 1);
  EXPECT_EQ(std::strlen(copied.c_str()), static_cast<size_t>(length));
  // In the system's ANSI code page, whichever it is here.
  char cafe[16] = {};
  WideCharToMultiByte(CP_ACP, 0, L"caf\u00E9", -1, cafe, sizeof cafe, nullptr, nullptr);
  EXPECT_NE(copied.find(cafe), std::string::npos) << copied.c_str();
}

// Both corners of the rectangle count as inside: 209 - 10 + 1 gives 200 wide and 119 - 20 + 1
// gives 100 high.
TEST_F(ViewerCommands, ResizeIsOnePixelWiderThanTheRectangle) {
  TViewerRect r{10, 20, 209, 119};
  EXPECT_EQ(ViewerCommand(slot, VC_RESIZE, 0, P(&r)), 1);
  THVChild& form = *FormOf(slot);
  EXPECT_EQ(form.Width(), 200);
  EXPECT_EQ(form.Height(), 100);
  EXPECT_EQ(ViewerCommand(slot, VC_SET_FOCUS, 0, 0), static_cast<int32_t>(P(Viewer().Handle())));
}

// The commands that show, hide and fill the viewer without a message file,
// each with its log line.
TEST_F(ViewerCommands, ShowHideTextPicturesAndBar) {
  // The log is emptied first, because logged() searches the whole file and would also find older
  // lines.
  home.write("varnhtml.log", "");
  varn_log().level = '7';
  THVChild& form = *FormOf(slot);
  auto logged = [&](const std::string& line) {
    return read_whole_file(home.file("varnhtml.log")).find(line) != std::string::npos;
  };

  EXPECT_EQ(ViewerCommand(slot, VC_RENDER_TEXT, 0, P("<html><body><p>from the host</p></body></html>")), 1);
  EXPECT_TRUE(form.Visible());
  ViewerCommand(slot, VC_SELECT_ALL, 0, 0);
  EXPECT_EQ(Viewer().SelText(), u"from the host");
  EXPECT_EQ(Viewer().GetPosition(), 0u);

  const std::string n = std::to_string(slot);
  // The rows depend on their order, since each starts from the visibility the one before left. The
  // first 0 hides the form and logs it, the second finds it hidden and logs nothing, 7 changes
  // nothing, and 1 shows it again. The command returns 1 in all four cases.
  const struct {
    uint32_t wParam;
    bool visible;
    const char* line;
  } shows[] = {
      {0, false, "VC Render #%s Hide"}, {0, false, nullptr}, {7, false, nullptr}, {1, true, "VC Render #%s Show"}};
  for (const auto& c : shows) {
    home.write("varnhtml.log", "");
    EXPECT_EQ(ViewerCommand(slot, VC_SHOW, c.wParam, 0), 1);
    EXPECT_EQ(form.Visible(), c.visible) << c.wParam;
    const std::string log = read_whole_file(home.file("varnhtml.log"));
    if (c.line) {
      char line[64];
      std::snprintf(line, sizeof line, c.line, n.c_str());
      EXPECT_NE(log.find(line), std::string::npos) << log;
    } else {
      EXPECT_EQ(log.find("VC Render #"), std::string::npos) << log;
    }
  }

  ViewerCommand(slot, VC_SHOW_IMAGES, 0, 0);
  EXPECT_FALSE(Viewer().ViewImages());
  EXPECT_TRUE(logged("VC ShowImages off"));
  // A value other than 0 or 1 leaves the setting alone, so pictures stay off.
  ViewerCommand(slot, VC_SHOW_IMAGES, 5, 0);
  EXPECT_FALSE(Viewer().ViewImages());
  ViewerCommand(slot, VC_SHOW_IMAGES, 1, 0);
  EXPECT_TRUE(Viewer().ViewImages());
  EXPECT_TRUE(logged("VC ShowImages on"));

  // The command toggles, so the test reads the starting state and sends it twice to end where it
  // began.
  const bool bar = Viewer().HScrollBar().Visible();
  EXPECT_EQ(ViewerCommand(slot, VC_TOGGLE_HSCROLL, 0, 0), 1);
  EXPECT_EQ(Viewer().HScrollBar().Visible(), !bar);
  EXPECT_TRUE(logged("VC HScrollVisible"));
  ViewerCommand(slot, VC_TOGGLE_HSCROLL, 0, 0);
  EXPECT_EQ(Viewer().HScrollBar().Visible(), bar);

  const std::string text = home.path() + "\\plain.txt";
  std::ofstream(text, std::ios::binary) << "plain <b>text</b>\r\n";
  // Hidden first, so that being visible afterwards proves that loading a text file shows the form.
  ViewerCommand(slot, VC_SHOW, 0, 0);
  EXPECT_EQ(ViewerCommand(slot, VC_RENDER_TEXT_FILE, 0, P(text.c_str())), 1);
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(logged("VC LoadTextfile #" + n + " " + text));
  EXPECT_EQ(ViewerCommand(slot, VC_SET_FONT, 14, P("Courier New")), 1);
  EXPECT_TRUE(logged("VC SetFont: Courier New Size: 14"));
  varn_log().level = '3';
}

}  // namespace

namespace {

// Declared by hand, so linkage, calling convention and parameter must match the definition.
extern "C" uint32_t WINAPI IsVarnWindow(HWND);

TEST_F(ViewerCommands, IsVarnWindowAnswersForThePaintPanelOnly) {
  // Read while the viewer lives, because the same handle is asked about again after the viewer is
  // destroyed.
  HWND panel = Viewer().PaintPanel().Handle();
  EXPECT_EQ(IsVarnWindow(panel), slot);
  EXPECT_EQ(IsVarnWindow(Viewer().Handle()), 0u);
  // Created and destroyed at once to get a handle that no longer names a window.
  HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, parent, nullptr, nullptr, nullptr);
  DestroyWindow(gone);
  EXPECT_EQ(IsVarnWindow(gone), 0u);
  ViewerCommand(slot, VC_DESTROY, 0, 0);
  EXPECT_EQ(IsVarnWindow(panel), 0u);
}

// Without a callback the viewer says so through the dialog service and
// never calls back later.
TEST_F(ViewerCommands, NilCallbackIsReportedAndNeverCalled) {
  std::vector<std::string> boxes;
  // The recorder takes the place of a real message box, which would wait for a click.
  dialog_service().message_box = [&](HWND, const std::string& text, const std::string& caption, UINT) {
    boxes.push_back(caption + ": " + text);
    return IDOK;
  };
  const uint32_t nil = NewViewer(parent, nullptr, 100, 100);
  // Reset before the assertion, which may leave the test early while the recorder still refers to
  // the local boxes.
  ResetDialogService();
  ASSERT_NE(nil, 0u);
  EXPECT_EQ(boxes, std::vector<std::string>{"Stop Velmora Mail: CV Fatal error:  Callback function pointer is Nil"});
  EXPECT_EQ(CallHost(nil, CB_REQUEST_URL, 0, "http://h.example/a.gif"), 0);
  EXPECT_EQ(CallHostRaw(nil, CB_QUERY_LANGUAGE, 0, nullptr), 0);
  // TearDown destroys only the viewer in slot, so this second one is destroyed here.
  ViewerCommand(nil, VC_DESTROY, 0, 0);
}

}  // namespace
