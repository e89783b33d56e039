// Child-window searches, class tests, centring and the message pump on a
// window tree the test builds.
#include <windows.h>

#include <gtest/gtest.h>

#include "ombrel/services/window_tools.h"
#include "ombrel/services/tests/services_test_support.h"

using namespace WindowTools;
using namespace services_test;

namespace {

// Builds a small tree of child windows for the search and class tests. Under root_ sit first_,
// second_, third_ and one window of another class; grandchild_ sits inside first_. The searches
// expect depth-first order in the order of creation: first_, grandchild_, second_, third_.
// Changing the order of the MakeWindow calls changes the instance numbers the cases expect.
class WindowTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = MakeWindow(L"OmbrelTreeRoot", HostWindow(), WS_CHILD, 0, 0, 400, 300);
    first_ = MakeWindow(L"OmbrelProbeA", root_, WS_CHILD, 0, 0, 10, 10);
    grandchild_ = MakeWindow(L"OmbrelProbeA", first_, WS_CHILD, 0, 0, 5, 5);
    second_ = MakeWindow(L"OmbrelProbeB", root_, WS_CHILD, 20, 0, 10, 10);
    third_ = MakeWindow(L"OmbrelProbeA", root_, WS_CHILD, 40, 0, 10, 10);
    MakeWindow(L"OmbrelOther", root_, WS_CHILD, 60, 0, 10, 10);
  }
  // Destroying a window also destroys its descendants, so this one call takes down the whole tree,
  // including any child a test adds under root_.
  void TearDown() override { DestroyWindow(root_); }
  HWND root_, first_, grandchild_, second_, third_;
};

// With the exact name the matches are first_, grandchild_ and third_, numbered 1 to 3. The pattern
// OMBRELPROBE? also takes in second_, which becomes number 3 and pushes third_ to number 4.
TEST_F(WindowTree, FindChildByClassCountsInstancesOverAllLevels) {
  // clang-format off
  const struct {
    const char16_t* name;
    bool wildcards;
    uint32_t instance;
    HWND want;
  } cases[] = {
      {u"OmbrelProbeA", false, 1, first_},
      {u"ombrelprobea", false, 2, grandchild_},  // a grandchild comes next
      {u"OMBRELPROBEA", false, 3, third_},
      {u"OMBRELPROBE?", true, 3, second_},
      {u"OMBRELPROBE?", true, 4, third_},
      {u"?MBRELPROBEB", true, 1, second_},
  };
  // clang-format on
  for (const auto& c : cases)
    EXPECT_EQ(FindChildByClass(root_, c.name, c.wildcards, c.instance), c.want) << Narrow(c.name) << " #" << c.instance;
  // Instances count from 1, so 0 finds nothing.
  EXPECT_EQ(FindChildByClass(root_, u"OmbrelProbeA", false, 0), nullptr);
  // The tree holds three windows of this class, so a fourth instance runs past the end and gives
  // null.
  EXPECT_EQ(FindChildByClass(root_, u"OmbrelProbeA", false, 4), nullptr);
  EXPECT_EQ(FindChildByClass(root_, u"ombrelprobe?", true, 1), nullptr);  // patterns are upper case
  EXPECT_EQ(FindChildByClass(root_, u"OMBRELPROBE", true, 1), nullptr);   // of the class's length
  // The search covers only what lies below the window passed in; second_ is a sibling of first_
  // and stays out of reach.
  EXPECT_EQ(FindChildByClass(first_, u"OmbrelProbeB", false, 1), nullptr);
}

TEST_F(WindowTree, ClassTests) {
  TClassNameBuffer buffer;
  // The result is the length without the terminator, 12 for OmbrelProbeA, and the buffer gets the
  // name in upper case.
  EXPECT_EQ(GetClassNameBuf(first_, buffer), 12);
  EXPECT_EQ(std::u16string(buffer), u"OMBRELPROBEA");
  EXPECT_EQ(GetClassNameBuf(nullptr, buffer), 0);
  // The buffer still held the previous name, so this shows that a failed call empties it.
  EXPECT_EQ(buffer[0], 0);
  EXPECT_TRUE(IsWindowClass(first_, u"ombrelprobea", false));
  EXPECT_TRUE(IsWindowClass(second_, u"OMBRELPROBE?", true));
  EXPECT_FALSE(IsWindowClass(second_, u"OmbrelProbeA", false));

  // #32770 is the system's dialog class. The popup and the child share it, so the class alone does
  // not decide: the child has to be refused.
  HWND dialog = CreateWindowExW(0, L"#32770", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND child_dialog = CreateWindowExW(0, L"#32770", L"", WS_CHILD, 0, 0, 10, 10, root_, nullptr, nullptr, nullptr);
  EXPECT_TRUE(IsDialogWindow(dialog));
  EXPECT_FALSE(IsDialogWindow(child_dialog));
  EXPECT_FALSE(IsDialogWindow(first_));
  // Only the popup needs this; child_dialog is below root_ and goes in TearDown.
  DestroyWindow(dialog);
}

TEST(CenterWindow, IntegerArithmeticOverAWindow) {
  HWND over = MakeWindow(L"OmbrelCenterOver", nullptr, WS_POPUP, 100, 100, 400, 300);  // 401 x 301
  // Each extent counts one more than right minus left. For the second row the top is (301 - 102) /
  // 2 = 99, cut down from 99.5, plus 100, giving 199; for the third it is (301 - 501) / 2 + 100 =
  // 0.
  const struct {
    int width, height, left, top;
  } cases[] = {
      {200, 100, 200, 200},  // (401 - 201) / 2 + 100
      {201, 101, 199, 199},  // (401 - 202) / 2 = 99
      {600, 500, 0, 0},      // larger than over: (401 - 601) / 2 = -100
  };
  for (const auto& c : cases) {
    HWND w = MakeWindow(L"OmbrelCentered", nullptr, WS_POPUP, 0, 0, c.width, c.height);
    ASSERT_TRUE(CenterWindow(w, over));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, c.left) << c.width;
    EXPECT_EQ(r.top, c.top) << c.height;
    EXPECT_EQ(r.right - r.left, c.width);  // never sized
    DestroyWindow(w);
  }
  HWND w = MakeWindow(L"OmbrelCentered", nullptr, WS_POPUP, 0, 0, 10, 10);
  // A window of zero size gives no area to centre over, and the call reports false.
  HWND empty = MakeWindow(L"OmbrelCenterOver", nullptr, WS_POPUP, 50, 50, 0, 0);
  EXPECT_FALSE(CenterWindow(w, empty));
  EXPECT_FALSE(CenterWindow(nullptr, over));
  DestroyWindow(empty);
  EXPECT_FALSE(CenterWindow(w, empty));  // gone
  DestroyWindow(over);
  DestroyWindow(w);
}

// GetWindowRect answers in screen coordinates, while a child is placed in its parent's. The
// expected corner is therefore 150 + 300 = 450 and 125 + 200 = 325 on the screen; a position left
// unconverted would add the parent's origin a second time.
TEST(CenterWindow, AChildLandsInItsParentsCoordinates) {
  HWND parent = MakeWindow(L"OmbrelCenterOver", nullptr, WS_POPUP, 300, 200, 400, 300);
  HWND child = MakeWindow(L"OmbrelCentered", parent, WS_CHILD, 0, 0, 100, 50);
  ASSERT_TRUE(CenterWindow(child, parent));
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, (401 - 101) / 2 + 300);
  EXPECT_EQ(r.top, (301 - 51) / 2 + 200);
  DestroyWindow(parent);
}

TEST(CenterWindow, TakesTheFocusOnlyFromADisabledOver) {
  HWND host = HostWindow();
  HWND over = MakeWindow(L"OmbrelCenterOver", host, WS_CHILD, 0, 0, 300, 200);
  HWND window = MakeWindow(L"OmbrelCentered", host, WS_CHILD, 0, 0, 50, 50);
  // A descendant of window, used to show that focus anywhere inside it counts as already there.
  HWND inner = MakeWindow(L"OmbrelCentered", window, WS_CHILD, 0, 0, 10, 10);
  HWND elsewhere = MakeWindow(L"OmbrelCentered", host, WS_CHILD, 0, 0, 10, 10);
  SetFocus(elsewhere);
  ASSERT_EQ(GetFocus(), elsewhere);
  ASSERT_TRUE(CenterWindow(window, over));
  EXPECT_EQ(GetFocus(), elsewhere);  // over is enabled
  // From here on over can't hold the focus, which is the condition for CenterWindow to move it.
  EnableWindow(over, FALSE);
  SetFocus(inner);
  ASSERT_TRUE(CenterWindow(window, over));
  EXPECT_EQ(GetFocus(), inner);  // already inside the window
  SetFocus(elsewhere);
  ASSERT_TRUE(CenterWindow(window, over));
  EXPECT_EQ(GetFocus(), window);
  // inner is not listed because it goes with its parent, window.
  for (HWND w : {over, window, elsewhere}) DestroyWindow(w);
}

int g_dispatched = 0;
LRESULT CALLBACK CountingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_APP) ++g_dispatched;
  return DefWindowProcW(w, m, wp, lp);
}

TEST(ProcessMessages, DispatchesWhatWaitsAndKeepsAQuit) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = CountingProc;
  wc.lpszClassName = L"OmbrelCounting";
  RegisterClassW(&wc);
  HWND w = CreateWindowExW(0, L"OmbrelCounting", L"", WS_CHILD, 0, 0, 1, 1, HostWindow(), nullptr, nullptr, nullptr);
  // Posted, not sent: the messages stay in the queue until ProcessMessages takes them out, so the
  // count shows its work.
  PostMessageW(w, WM_APP, 0, 0);
  PostMessageW(w, WM_APP, 0, 0);
  ProcessMessages();
  EXPECT_EQ(g_dispatched, 2);
  // The quit is requested with a message still to come, so the pump meets both in one call.
  PostQuitMessage(5);
  PostMessageW(w, WM_APP, 0, 0);
  ProcessMessages();
  MSG msg;
  // The filter takes only the quit message, whose wParam is the exit code. Removing it also keeps
  // it from reaching later tests on this thread.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));  // posted again for the caller
  EXPECT_EQ(msg.wParam, 5u);
  ProcessMessages();
  DestroyWindow(w);
}

TEST(WindowTools, ShellDialogFontAndHalves) {
  EXPECT_FALSE(GetShellDlgFont().empty());
  uint16_t low, high;
  // The value has its top bit set, so the high half must come out as the unsigned 0xFFFE.
  SplitLong(0xFFFE0102u, low, high);
  EXPECT_EQ(low, 0x0102);
  EXPECT_EQ(high, 0xFFFE);
}

}  // namespace
