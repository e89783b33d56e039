// The multi-page pane control and its trackers under Wine: pages from the
// test's templates, notification order and muting, slides, the focus a
// page keeps, hover notices and the background colour.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/tab_control.h"
#include "base/tests/control_host.h"
#include "base/tools_settings.h"
#include "help/mpctrl.h"
#include "host/testing/test_dib.h"

namespace {

// What the pages saw, across every page of a test.
struct PageLog {
  std::map<HWND, int> inits;
  std::vector<std::string> changes;  // "page<index> old>new"
  std::map<HWND, LRESULT> answers;   // to WM_MPCTRL_PAGE_CHANGE
  std::map<HWND, int> applies;       // WM_NOTIFY -202 from the control
  std::vector<UINT> forwarded;       // commands and 7273-7294 reaching a page
  HWND watched = nullptr;
  std::vector<int> xs;  // the watched page's x positions
} g_log;

// Asks the page's parent for pages 0 to 3 and compares handles, so a page the control does not
// report yet gives -1.
int page_index(HWND page) {
  HWND control = GetParent(page);
  for (int i = 0; i < 4; ++i)
    if (reinterpret_cast<HWND>(SendMessageA(control, WM_MPCTRL_GET_PAGE, i, 0)) == page) return i;
  return -1;
}

// One dialog procedure serves all the test's pages; g_log tells them apart by window handle.
INT_PTR CALLBACK page_proc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: ++g_log.inits[page]; return FALSE;
    case WM_MPCTRL_PAGE_CHANGE:
      g_log.changes.push_back("page" + std::to_string(page_index(page)) + " " + std::to_string(wparam) + ">" +
                              std::to_string(lparam));
      // A dialog procedure hands back a message's result through DWLP_MSGRESULT, while the TRUE
      // below just says the message was handled. Checking count first keeps operator[] from adding
      // an entry for a page that has no answer set.
      SetWindowLongPtrA(page, DWLP_MSGRESULT, g_log.answers.count(page) ? g_log.answers[page] : 0);
      return TRUE;
    case WM_COMMAND:  // the test's own command, not the page's fields' notices
      if (LOWORD(wparam) == 4242) g_log.forwarded.push_back(4242);
      return FALSE;
    case 7273:
    case 7294: g_log.forwarded.push_back(message); return TRUE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      // NMHDR's code is unsigned, so it is cast before it is compared with the negative apply
      // code.
      if (int(header->code) == MPCTRL_APPLY_CODE && header->hwndFrom == GetParent(page)) ++g_log.applies[page];
      return TRUE;
    }
    case WM_WINDOWPOSCHANGED:
      // The x here is relative to the control. Returning FALSE leaves the default processing in
      // place, which sends WM_MOVE and WM_SIZE.
      if (page == g_log.watched) g_log.xs.push_back(reinterpret_cast<WINDOWPOS*>(lparam)->x);
      return FALSE;
  }
  return FALSE;
}

mpctrl_page page_entry(const char* caption, uint32_t flags = 0) {
  mpctrl_page p{};
  strcpy(p.template_name, "PAGE");
  strcpy(p.caption, caption);
  p.instance = GetModuleHandleA(nullptr);
  p.procedure = page_proc;
  p.flags = flags;
  return p;
}

// Waits while still dispatching messages, since WM_TIMER reaches a window only when its thread
// pumps. The unsigned subtraction stays right when the tick count wraps to 0, and the last pump
// takes what arrived during the final Sleep.
void pump_for(DWORD ms) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    pump_messages();
    Sleep(10);
  }
  pump_messages();
}

class PaneControl : public testing::Test {
 protected:
  static void SetUpTestSuite() { tools_init(TOOLS_INIT_FONTS, GetModuleHandleA(nullptr), GetModuleHandleA(nullptr)); }
  void SetUp() override {
    // The log is a global and window handles can be reused, so entries left by an earlier test
    // could be taken for this one's pages.
    g_log = PageLog{};
    // The lambda reads parent_answer_ at the time of the call, so a test can switch the parent to
    // muting halfway through.
    parent_.answer = [this](UINT message, WPARAM wparam, LPARAM lparam, LRESULT* answer) {
      if (message != WM_MPCTRL_PAGE_CHANGE) return false;
      g_log.changes.push_back("parent " + std::to_string(wparam) + ">" + std::to_string(lparam));
      *answer = parent_answer_;
      return true;
    };
  }
  // Creates the control 350 by 250 in the test parent. A failed creation is reported with EXPECT,
  // so the test goes on and the caller gets the null handle.
  HWND make(uint32_t flags,
            std::vector<mpctrl_page> pages = {page_entry("One"), page_entry("Two"), page_entry("Three")}) {
    RECT r{10, 10, 360, 260};
    HWND control =
        create_mpctrl_ex(parent_.window(), GetModuleHandleA(nullptr), 55, &r, pages.data(), int(pages.size()), flags);
    EXPECT_NE(control, nullptr);
    pump_messages();
    return control;
  }
  static HWND page(HWND control, int i) {
    return reinterpret_cast<HWND>(SendMessageA(control, WM_MPCTRL_GET_PAGE, i, 0));
  }
  TestParent parent_{500, 400, 0, 0};
  LRESULT parent_answer_ = 0;
};

TEST_F(PaneControl, PagesAndLazyCreation) {
  // Each page is made in a different way: at once, on its first selection, and as a Unicode
  // dialog.
  HWND control = make(0, {page_entry("One"), page_entry("Two", MPPAGE_LAZY), page_entry("Three", MPPAGE_UNICODE)});
  EXPECT_TRUE(IsWindowUnicode(page(control, 2))) << "a Unicode page";
  EXPECT_FALSE(IsWindowUnicode(page(control, 0)));
  EXPECT_NE(page(control, 0), nullptr);
  EXPECT_EQ(page(control, 1), nullptr) << "lazy: not created yet";
  EXPECT_EQ(page(control, 3), nullptr) << "index = count";
  EXPECT_EQ(page(control, -2), nullptr);
  EXPECT_EQ(SendMessageA(control, WM_MPCTRL_GET_CURSEL, 0, 0), 0);
  // A change answers with the new page's window, unlike the 1 for a page that is already current
  // and the 0 for an index out of range.
  HWND lazy = reinterpret_cast<HWND>(SendMessageA(control, WM_MPCTRL_SELECT_PAGE, 1, 0));
  ASSERT_NE(lazy, nullptr);
  EXPECT_EQ(page(control, 1), lazy);
  EXPECT_EQ(SendMessageA(control, WM_MPCTRL_SELECT_PAGE, 1, 0), 1) << "already current";
  SendMessageA(control, WM_MPCTRL_SELECT_PAGE, 0, 0);
  SendMessageA(control, WM_MPCTRL_SELECT_PAGE, 1, 0);
  EXPECT_EQ(g_log.inits[lazy], 1) << "created once";
  EXPECT_EQ(SendMessageA(control, WM_MPCTRL_SELECT_PAGE, 5, 0), 0);
  // Index -1 means the current page, which is why -2 served as the bad index above. It is still
  // the lazy page, because selecting 5 changed nothing.
  EXPECT_EQ(SendMessageA(control, WM_MPCTRL_GET_PAGE, -1, 0), reinterpret_cast<LRESULT>(lazy));

  SendMessageA(control, WM_MPCTRL_APPLY, 0, 0);
  EXPECT_EQ(g_log.applies, (std::map<HWND, int>{{page(control, 0), 1}, {lazy, 1}, {page(control, 2), 1}}));
}

// The parent hears of a change first, then the page being left, then the page being shown, each
// with the old index in wparam and the new one in lparam. A MPCTRL_MUTE answer stops the notices
// that would follow it, not the change itself.
TEST_F(PaneControl, NotificationOrderAndMuting) {
  HWND control = make(0);
  SendMessageA(control, WM_MPCTRL_SELECT_PAGE, 2, 0);
  EXPECT_EQ(g_log.changes, (std::vector<std::string>{"parent 0>2", "page0 0>2", "page2 0>2"}));

  g_log.changes.clear();
  g_log.answers[page(control, 2)] = MPCTRL_MUTE;
  SendMessageA(control, WM_MPCTRL_SELECT_PAGE, 1, 0);
  EXPECT_EQ(g_log.changes, (std::vector<std::string>{"parent 2>1", "page2 2>1"})) << "the old page mutes the new";

  g_log.changes.clear();
  parent_answer_ = MPCTRL_MUTE;
  SendMessageA(control, WM_MPCTRL_SELECT_PAGE, 0, 0);
  EXPECT_EQ(g_log.changes, (std::vector<std::string>{"parent 1>0"}));
  EXPECT_EQ(SendMessageA(control, WM_MPCTRL_GET_CURSEL, 0, 0), 0) << "the change happens regardless";
}

TEST_F(PaneControl, FinalPlacementAndTabStrip) {
  HWND control = make(0);
  HWND tabs = GetDlgItem(control, MPCTRL_TAB_ID);
  ASSERT_NE(tabs, nullptr);
  SendMessageA(control, WM_MPCTRL_SELECT_PAGE, 1, 0);
  RECT client, placed;
  GetClientRect(control, &client);
  GetWindowRect(page(control, 1), &placed);
  // Page positions come in screen coordinates; a count of 2 maps the RECT's two corners into the
  // control's client area.
  MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&placed), 2);
  int tab_height = tab_control_height(nullptr);
  EXPECT_EQ(placed.left, 0);
  EXPECT_EQ(placed.top, tab_height);
  EXPECT_EQ(placed.right, client.right);
  EXPECT_EQ(placed.bottom, client.bottom);
  EXPECT_TRUE(IsWindowVisible(page(control, 1)));
  EXPECT_FALSE(IsWindowVisible(page(control, 0)));
  EXPECT_EQ(SendMessageA(tabs, TAB_CURRENT, 0, 0), 1) << "the strip follows a change made by code";
}

// Rule A brings the new page in from the left and rule B from the right. MPCTRL_SLIDE_BY_ORDER
// swaps the two when the new index is lower than the old one, and the lparam of the select message
// overrides the control's rule for that one change.
TEST_F(PaneControl, SlideRules) {
  enum Rule { NONE, A, B };
  struct Case {
    uint32_t flags;
    LPARAM select;
    int from, to;
    Rule rule;
  } cases[] = {
      {0, 0, 0, 1, NONE},
      {MPCTRL_SLIDE_A, 0, 0, 1, A},
      {MPCTRL_SLIDE_A, MPSEL_NO_SLIDE, 0, 1, NONE},
      {MPCTRL_SLIDE_A, MPSEL_RULE_B, 0, 1, B},
      {MPCTRL_SLIDE_A | MPCTRL_SLIDE_BY_ORDER, 0, 2, 1, B},
      {MPCTRL_SLIDE_A | MPCTRL_SLIDE_BY_ORDER, 0, 1, 2, A},
      {MPCTRL_SLIDE_B, 0, 0, 1, B},
      {MPCTRL_SLIDE_B, MPSEL_RULE_A, 0, 1, A},
      {MPCTRL_SLIDE_B | MPCTRL_SLIDE_BY_ORDER, 0, 2, 1, A},
      {MPCTRL_SLIDE_B | MPCTRL_SLIDE_BY_ORDER, 0, 1, 2, B},
  };
  for (const Case& c : cases) {
    HWND control = make(c.flags);
    // Reaches the starting page without a slide and before watching starts, so that just the
    // change under test is recorded.
    SendMessageA(control, WM_MPCTRL_SELECT_PAGE, c.from, MPSEL_NO_SLIDE);
    g_log.watched = page(control, c.to);
    g_log.xs.clear();
    SendMessageA(control, WM_MPCTRL_SELECT_PAGE, c.to, c.select);
    RECT client;
    GetClientRect(control, &client);
    // A step is a seventh of the width in whole pixels. With a width of 350, w is 50: rule A gives
    // -355, then -350, -300 and so on to -50, and rule B gives 355, then 400, 350 and so on to 50.
    // Both end at 0.
    int w = client.right / 7;
    std::vector<int> expected;
    if (c.rule == A) {
      expected.push_back(-client.right - 5);
      for (int i = 1; i <= 7; ++i) expected.push_back((i - 8) * w);
    } else if (c.rule == B) {
      expected.push_back(client.right + 5);
      for (int i = 8; i >= 1; --i) expected.push_back(i * w);
    }
    expected.push_back(0);  // the final place
    // Showing or resizing the page reports its position without moving it, so a run of equal x
    // values counts once.
    std::vector<int> seen;
    for (int x : g_log.xs)
      if (seen.empty() || seen.back() != x) seen.push_back(x);
    EXPECT_EQ(seen, expected) << "flags " << c.flags << " select " << c.select << " " << c.from << ">" << c.to;
    DestroyWindow(control);
  }
}

TEST_F(PaneControl, ValuesSizeToPagesAndForwarding) {
  HWND control = make(MPCTRL_SIZE_TO_PAGES | MPCTRL_FORWARD | MPCTRL_NO_TABS);
  int one = 7, pair[2] = {3, 4}, out[2] = {-1, -1};
  EXPECT_EQ(SendMessageA(control, WM_MPCTRL_SET_VALUES, 0, reinterpret_cast<LPARAM>(&one)), 1);
  EXPECT_EQ(SendMessageA(control, WM_MPCTRL_SET_VALUES, 1, reinterpret_cast<LPARAM>(pair)), 1);
  EXPECT_EQ(SendMessageA(control, WM_MPCTRL_GET_VALUES, 1, reinterpret_cast<LPARAM>(out)), 1);
  // Checks both values at once: 3 * 10 + 4 = 34.
  EXPECT_EQ(out[0] * 10 + out[1], 34);
  EXPECT_EQ(SendMessageA(control, WM_MPCTRL_GET_VALUES, 0, reinterpret_cast<LPARAM>(out)), 1);
  EXPECT_EQ(out[0], 7);

  RECT client, page_client;
  GetClientRect(control, &client);
  GetClientRect(page(control, 0), &page_client);
  EXPECT_EQ(client.right, page_client.right) << "sized to the largest page, no tab strip";
  EXPECT_EQ(client.bottom, page_client.bottom);
  EXPECT_EQ(GetDlgItem(control, MPCTRL_TAB_ID), nullptr);

  SendMessageA(control, WM_COMMAND, 4242, 0);
  SendMessageA(control, 7273, 0, 0);
  SendMessageA(control, 7294, 0, 0);
  SendMessageA(control, 7295, 0, 0);
  // All three pages exist, yet each message is logged once, so the control forwards to one page
  // and not to all of them.
  EXPECT_EQ(g_log.forwarded, (std::vector<UINT>{4242, 7273, 7294}));
  HWND plain = make(0);
  g_log.forwarded.clear();
  SendMessageA(plain, WM_COMMAND, 4242, 0);
  SendMessageA(plain, 7273, 0, 0);
  EXPECT_TRUE(g_log.forwarded.empty()) << "only with flag 0x20";
}

TEST_F(PaneControl, FocusReturnsToThePagesLastField) {
  // Windows takes the focus away from a thread's windows when another application is active, so
  // the test's window comes to the front before any focus is read back.
  SetForegroundWindow(test_top_window());
  HWND control = make(0);
  SendMessageA(control, WM_MPCTRL_SELECT_PAGE, 1, 0);
  pump_messages();
  HWND second_field = GetDlgItem(page(control, 1), 101);
  SetFocus(second_field);
  ASSERT_EQ(GetFocus(), second_field);
  // The wait covers two passes of the tracker (240 ms), so the field is noted before its page is
  // left.
  pump_for(300);  // the focus tracker runs every 120 ms
  EXPECT_EQ(SendMessageA(control, WM_MPCTRL_GET_PAGE_FOCUS, 1, 0), reinterpret_cast<LRESULT>(second_field));
  SendMessageA(control, WM_MPCTRL_SELECT_PAGE, 0, 0);
  pump_messages();
  EXPECT_EQ(GetFocus(), GetDlgItem(page(control, 0), 100)) << "the first tab stop of a page without a last focus";
  SendMessageA(control, WM_MPCTRL_SELECT_PAGE, 1, 0);
  pump_messages();
  EXPECT_EQ(GetFocus(), second_field);
}

TEST_F(PaneControl, HoverEnterLeaveAndDestroyedWindows) {
  HWND target =
      CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 50, 50, 100, 100, parent_.window(), nullptr, nullptr, nullptr);
  ASSERT_EQ(hover_add_ex(target, nullptr, parent_.window(), 11, 22), 1);
  RECT r;
  GetWindowRect(target, &r);
  SetCursorPos(r.left + 400, r.top + 10);
  pump_for(150);
  // The cursor is outside the target by now. Clearing here drops any notice caused by where it
  // happened to be at the start, which leaves exactly one enter to expect.
  parent_.clear();
  SetCursorPos(r.left + 10, r.top + 10);
  pump_for(150);
  auto entered = parent_.of(WM_HOVER_ENTER);
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(entered[0].wparam, reinterpret_cast<WPARAM>(target));
  EXPECT_EQ(entered[0].lparam, 11);
  SetCursorPos(r.left + 400, r.top + 10);
  pump_for(150);
  auto left = parent_.of(WM_HOVER_LEAVE);
  ASSERT_EQ(left.size(), 1u);
  // The two numbers given to hover_add_ex come back as lparam, 11 on entering and 22 on leaving.
  EXPECT_EQ(left[0].lparam, 22);

  // Destroyed without hover_remove, so the tracker has to drop the entry by itself; the 0 below
  // shows that none was left to remove.
  DestroyWindow(target);
  pump_for(150);
  EXPECT_EQ(hover_remove(target, nullptr), 0) << "dropped at the next pass";
}

TEST_F(PaneControl, BackgroundFromTheParentOrButtonFace) {
  parent_.background = RGB(10, 200, 30);
  RedrawWindow(parent_.window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  for (uint32_t flags : {0u, MPCTRL_BUTTON_FACE}) {
    HWND control = make(flags);
    TestDib dib(20, 20);
    // Erasing into a bitmap makes the pixel independent of the display and of windows lying on
    // top.
    SendMessageA(control, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.dc()), 0);
    EXPECT_EQ(dib.at(5, 5), flags ? GetSysColor(COLOR_BTNFACE) : RGB(10, 200, 30)) << flags;
    DestroyWindow(control);
  }
}

}  // namespace
