// The 3D frame and the tab strip, driven with messages and read back from
// the screen.
#include <gtest/gtest.h>

#include <string>

#include "base/frame3.h"
#include "base/tab_control.h"
#include "base/tests/control_host.h"
#include "host/testing/test_dib.h"

namespace {

// Teal is the parents' background, so a teal pixel inside a control's area is one the control left
// unpainted.
constexpr COLORREF TEAL = RGB(0, 128, 128);

// Looked up when needed because the system's settings decide these colours.
COLORREF face() { return GetSysColor(COLOR_BTNFACE); }
COLORREF shadow() { return GetSysColor(COLOR_BTNSHADOW); }
constexpr COLORREF WHITE = RGB(255, 255, 255), BLACK = RGB(0, 0, 0);

TEST(Frame3, EdgesPerStyle) {
  // The frame is two pixels thick: for a rectangle from 20 to 80 the outer lines lie in rows 20
  // and 79, the inner ones in rows 21 and 78. Sunken frames are dark at the top and left, raised
  // ones at the bottom and right.
  struct Row {
    DWORD style;
    COLORREF outer_top, outer_bottom, inner_top, inner_bottom, outer_left, outer_right;
  } rows[] = {
      {0, shadow(), WHITE, BLACK, face(), shadow(), WHITE},
      {0x8000, shadow(), WHITE, BLACK, face(), shadow(), WHITE},  // "F8": drawn as sunken
      {FRAME3_RAISED, face(), BLACK, WHITE, shadow(), face(), BLACK},
      {FRAME3_RAISED | FRAME3_OPEN_TOP, TEAL, BLACK, TEAL, shadow(), face(), BLACK},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.style);
    TestParent parent(200, 120);
    parent.background = TEAL;
    const RECT r{20, 20, 120, 80};
    HWND frame = create_frame3(&r, parent.window(), 31, row.style);
    ASSERT_NE(frame, nullptr);
    // A disabled window takes no mouse input, so clicks on the frame do not stop at it.
    EXPECT_FALSE(IsWindowEnabled(frame));
    EXPECT_EQ(GetDlgCtrlID(frame), 31);
    // Without this message the frame would fill its inside with the button face.
    if (row.style & FRAME3_OPEN_TOP) SendMessageA(frame, FRM_SETNOERASE, 0, 1);
    TestDib dib(200, 120);
    dib.grab(parent.window());
    EXPECT_EQ(dib.at(60, 20), row.outer_top);
    EXPECT_EQ(dib.at(60, 21), row.inner_top);
    EXPECT_EQ(dib.at(60, 79), row.outer_bottom);
    EXPECT_EQ(dib.at(60, 78), row.inner_bottom);
    EXPECT_EQ(dib.at(20, 50), row.outer_left);
    EXPECT_EQ(dib.at(119, 50), row.outer_right);
    // The inside: the button face, or the parent's own background without erasing.
    EXPECT_EQ(dib.at(60, 50), (row.style & FRAME3_OPEN_TOP) ? TEAL : face());
    EXPECT_EQ(dib.at(10, 10), TEAL);
  }
}

TEST(Frame3, PlaceholdersAndRefusals) {
  TestParent parent(300, 200);
  HWND placeholder = CreateWindowExA(0, "STATIC", "F3:40", WS_CHILD, 30, 40, 90, 50, parent.window(),
                                     reinterpret_cast<HMENU>(77), GetModuleHandleA(nullptr), nullptr);
  HWND frame = create_frame3_over_item(parent.window(), 77, 41);
  ASSERT_NE(frame, nullptr);
  RECT r;
  GetWindowRect(frame, &r);
  // GetWindowRect gives screen coordinates. Mapped back to the parent, the frame must match the
  // placeholder: 30 + 90 = 120 and 40 + 50 = 90.
  MapWindowPoints(nullptr, parent.window(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right, 120);
  EXPECT_EQ(r.bottom, 90);
  EXPECT_NE(IsWindowVisible(placeholder), TRUE);  // left as it was
  // A width of 0 leaves nothing to frame, so no window is made.
  HWND thin = CreateWindowExA(0, "STATIC", "", WS_CHILD, 30, 40, 0, 50, parent.window(), reinterpret_cast<HMENU>(78),
                              GetModuleHandleA(nullptr), nullptr);
  EXPECT_EQ(create_frame3_from_placeholder(thin, parent.window(), 42, 0), nullptr);
  EXPECT_EQ(create_frame3_over_item(nullptr, 77, 43), nullptr);
  EXPECT_EQ(create_frame3_over_item(parent.window(), 79, 43), nullptr);
  const RECT empty{5, 5, 5, 30};
  EXPECT_EQ(create_frame3(&empty, parent.window(), 44, 0), nullptr);
  EXPECT_EQ(create_frame3(nullptr, parent.window(), 44, 0), nullptr);
}

// A tab strip in a parent of its own.
struct Strip {
  TestParent parent{500, 100};
  HWND tabs = nullptr;
  // The default rectangle gives a strip of 480 x 30 pixels, the size the tests grab; 55 is the
  // control id that comes back in its notifications.
  explicit Strip(int style = 0, const RECT& r = RECT{10, 10, 490, 40}) {
    tabs = create_tab_control(parent.window(), &r, 55, "", style);
  }
  // With wParam 0 the message only reads the selection; with 1 it selects tab lParam and returns
  // the previous index.
  int current() const { return static_cast<int>(SendMessageA(tabs, TAB_CURRENT, 0, 0)); }
  // The value matters when the text is null: the message then sets the row's offset instead of
  // adding a tab.
  LRESULT add(const char* text, WPARAM value = 0) const {
    return SendMessageA(tabs, TAB_ADD, value, reinterpret_cast<LPARAM>(text));
  }
  void click(int x) const { SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, point_lparam(x, 10)); }
  // The tab width: where the hit test leaves tab 0 (no offset).
  int tab_width() const {
    // Tab 0 starts at x = 0 for the hit test, so the first x outside it equals its width. The
    // limit of 2000 ends the search with -1 if that never happens.
    for (int x = 0; x < 2000; ++x) {
      int index = 0;
      if (tab_hit_test(tabs, x, &index) != 0 || index != 0) return x;
    }
    return -1;
  }
};

TEST(TabControl, MessageTable) {
  Strip strip;
  ASSERT_NE(strip.tabs, nullptr);
  const char* titles[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
  for (const char* title : titles) EXPECT_EQ(strip.add(title), 1) << title;
  // Ten tabs are the limit; one more is refused with 0.
  EXPECT_EQ(strip.add("eleven"), 0);
  int index = -1;
  // For the hit test the tabs lie edge to edge, so this is the last pixel of tab 9. A position
  // left of the row still counts as tab 0.
  EXPECT_EQ(tab_hit_test(strip.tabs, 10 * TAB_START_WIDTH - 1, &index), 0);
  EXPECT_EQ(index, 9);
  EXPECT_EQ(tab_hit_test(strip.tabs, 10 * TAB_START_WIDTH, &index), -1);  // right of the last tab
  EXPECT_EQ(tab_hit_test(strip.tabs, -40, &index), 0);
  EXPECT_EQ(index, 0);

  EXPECT_EQ(SendMessageA(strip.tabs, TAB_CURRENT, 1, 4), 0);
  EXPECT_EQ(strip.current(), 4);
  EXPECT_EQ(SendMessageA(strip.tabs, TAB_CURRENT, 1, 10), 4);  // lParam = count: nothing changes
  EXPECT_EQ(SendMessageA(strip.tabs, TAB_CURRENT, 1, -1), 4);
  EXPECT_EQ(strip.current(), 4);

  EXPECT_EQ(SendMessageA(strip.tabs, TAB_SETFLAGS, 3, TABF_CENTRED), 1);
  EXPECT_EQ(SendMessageA(strip.tabs, TAB_GETFLAGS, 3, 0), TABF_CENTRED);
  // Valid indexes run from 0 to 9; a refused one reads back as 0.
  EXPECT_EQ(SendMessageA(strip.tabs, TAB_SETFLAGS, 10, TABF_GREYED), 0);
  EXPECT_EQ(SendMessageA(strip.tabs, TAB_GETFLAGS, 10, 0), 0);
  // This index stands for the strip itself, so the same two messages also reach its style.
  EXPECT_EQ(SendMessageA(strip.tabs, TAB_SETFLAGS, TAB_STYLE_INDEX, TAB_GRADIENT), 1);
  EXPECT_EQ(SendMessageA(strip.tabs, TAB_GETFLAGS, TAB_STYLE_INDEX, 0), TAB_GRADIENT);

  // (offset, NULL) moves the row.
  EXPECT_EQ(SendMessageA(strip.tabs, TAB_ADD, 25, 0), 0);
  // The offset of 25 moves each tab right, so tab 1 now begins at 25 plus one width.
  EXPECT_EQ(tab_hit_test(strip.tabs, 25 + TAB_START_WIDTH, &index), 0);
  EXPECT_EQ(index, 1);

  Strip few;
  few.add("a");
  // The bound is the number of tabs added, not the ten there is room for.
  EXPECT_EQ(SendMessageA(few.tabs, TAB_SETFLAGS, 1, TABF_GREYED), 0);  // no such tab yet
  const RECT r{0, 0, 10, 10};
  EXPECT_EQ(create_tab_control(few.parent.window(), &r, 1, nullptr, 0), nullptr);
}

TEST(TabControl, WidensEveryTabToTheWidestTitle) {
  HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, "Arial");
  LOGFONTA bold_description{};
  GetObjectA(font, sizeof bold_description, &bold_description);
  // The same font in bold, because the tab widths below are measured from bold titles unless the
  // strip is plain.
  bold_description.lfWeight = FW_BOLD;
  HFONT bold = CreateFontIndirectA(&bold_description);
  HFONT previous = set_tab_font(font);
  const char* title = "A considerably longer title";
  auto width_in = [&](HFONT f) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, f);
    SIZE size{};
    GetTextExtentPoint32A(screen, title, static_cast<int>(strlen(title)), &size);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return static_cast<int>(size.cx);
  };
  {
    // The start width is a minimum, and the widest title sets the width of all the tabs, so adding
    // "x" later does not shrink them.
    Strip strip;
    strip.add("short");
    EXPECT_EQ(strip.tab_width(), TAB_START_WIDTH);
    strip.add(title);
    EXPECT_EQ(strip.tab_width(), width_in(bold) + 10);  // bold titles
    strip.add("x");
    EXPECT_EQ(strip.tab_width(), width_in(bold) + 10);
  }
  {
    Strip plain(TAB_PLAIN);
    plain.add(title);
    // A plain strip measures in the normal weight and adds 16 pixels instead of 10.
    EXPECT_EQ(plain.tab_width(), width_in(font) + 16);
  }
  // The strips are gone with their blocks and the old font is put back, so the fonts can now be
  // deleted.
  set_tab_font(previous);
  DeleteObject(bold);
  DeleteObject(font);
}

TEST(TabControl, ClicksSelectAndNotify) {
  Strip strip;
  for (const char* title : {"one", "two", "three", "four"}) strip.add(title);
  SendMessageA(strip.tabs, TAB_SETFLAGS, 2, TABF_GREYED);
  SendMessageA(strip.tabs, TAB_SETFLAGS, 3, TABF_LOCKED);
  // The rows depend on their order: the selection carries over, so the refused clicks must leave
  // tab 1 current until the last row goes back to tab 0.
  struct Row {
    int x;
    int current;
    bool notified;
  } rows[] = {
      {TAB_START_WIDTH + 5, 1, true},
      {TAB_START_WIDTH + 30, 1, true},      // the current tab notifies again
      {2 * TAB_START_WIDTH + 5, 1, false},  // greyed
      {3 * TAB_START_WIDTH + 5, 1, false},  // not selectable
      {4 * TAB_START_WIDTH + 5, 1, false},  // right of the last tab
      {2, 0, true},
  };
  for (const Row& row : rows) {
    strip.parent.clear();
    strip.click(row.x);
    EXPECT_EQ(strip.current(), row.current) << row.x;
    const auto commands = strip.parent.of(WM_COMMAND);
    // An assertion, because commands[0] below needs an element.
    ASSERT_EQ(commands.size(), row.notified ? 1u : 0u) << row.x;
    if (row.notified) {
      // The low word is the control id and the high word a notification code of 0; the strip's
      // window comes in lParam.
      EXPECT_EQ(commands[0].wparam, MAKEWPARAM(55, 0));
      EXPECT_EQ(commands[0].lparam, reinterpret_cast<LPARAM>(strip.tabs));
    }
  }
  // Keys are not the strip's: nothing moves.
  SendMessageA(strip.tabs, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(strip.current(), 0);
}

TEST(TabControl, BaselineOpenUnderTheCurrentTab) {
  Strip strip;
  for (const char* title : {"one", "two", "three"}) strip.add(title);
  SendMessageA(strip.tabs, TAB_CURRENT, 1, 1);
  TestDib dib(480, 30);
  dib.grab(strip.tabs);
  const int y = 29;
  // Tab 1 spans [3 + 60, 3 + 119) and, as the current one, 3 more to the left and 2 to the right.
  const int left = 3 + TAB_START_WIDTH - 3, right = 3 + 2 * TAB_START_WIDTH - 1 + 2;
  EXPECT_EQ(dib.at(1, y), WHITE);
  EXPECT_EQ(dib.at(left - 1, y), WHITE);
  EXPECT_EQ(dib.at(right, y), WHITE);
  EXPECT_EQ(dib.at(470, y), WHITE);
  // Columns 61 to 121 are checked; the tab's own edges at 60, 122 and 123 are left out.
  EXPECT_EQ(dib.count(WHITE, left + 1, y, right - 2, y + 1), 0);  // the gap
  // The current tab reaches the top; the others start two pixels lower.
  EXPECT_EQ(dib.at(left + 20, 0), WHITE);
  EXPECT_EQ(dib.at(3 + 20, 0), face());
  EXPECT_EQ(dib.at(3 + 20, 2), WHITE);
  EXPECT_EQ(dib.at(3, 15), WHITE);  // left edge of tab 0
  // Right edges: the outer one black, the shadow inside it (tab 2, and the current tab).
  EXPECT_EQ(dib.at(3 + 3 * TAB_START_WIDTH - 2, 15), BLACK);
  EXPECT_EQ(dib.at(3 + 3 * TAB_START_WIDTH - 3, 15), shadow());
  EXPECT_EQ(dib.at(right - 1, 15), BLACK);
  EXPECT_EQ(dib.at(right - 2, 15), shadow());
}

TEST(TabControl, GradientAndTransparentBackgrounds) {
  {
    // Tab 0 is current in a new strip, so the tab sampled below is tab 1. Column 400 is right of
    // both tabs and shows the strip's background.
    Strip strip(TAB_GRADIENT);
    strip.add("one");
    strip.add("two");
    TestDib dib(480, 30);
    dib.grab(strip.tabs);
    // The other tab runs from darker at its top to lighter at its bottom.
    EXPECT_LT(GetRValue(dib.at(3 + TAB_START_WIDTH + 20, 3)), GetRValue(dib.at(3 + TAB_START_WIDTH + 20, 26)));
    // The background from darker to lighter as well.
    EXPECT_LT(GetRValue(dib.at(400, 1)), GetRValue(dib.at(400, 27)));
  }
  {
    TestParent parent(500, 100);
    parent.background = TEAL;
    HWND placeholder = CreateWindowExA(0, "STATIC", "TC:56 one", WS_CHILD, 10, 10, 480, 30, parent.window(),
                                       reinterpret_cast<HMENU>(65534), GetModuleHandleA(nullptr), nullptr);
    // A null title makes the control take over the placeholder's text.
    HWND tabs = create_tab_from_placeholder(placeholder, parent.window(), 56, nullptr, TAB_TRANSPARENT);
    ASSERT_NE(tabs, nullptr);
    char text[64];
    GetWindowTextA(tabs, text, sizeof text);
    EXPECT_STREQ(text, "TC:56 one");  // the placeholder's text
    EXPECT_TRUE(GetWindowLongA(tabs, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    SendMessageA(tabs, TAB_ADD, 0, reinterpret_cast<LPARAM>("one"));
    TestDib dib(480, 30);
    dib.grab(tabs);
    // Column 300 is well to the right of the single tab.
    EXPECT_EQ(dib.at(300, 10), TEAL);  // the parent shows through
  }
  EXPECT_EQ(create_tab_over_item(nullptr, 1, 2), nullptr);
}

TEST(TabControl, HeightFromTheFont) {
  TestDib dib(10, 10);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dib.dc(), &metrics);
  // Line height plus external leading plus 8 pixels, taken from the font selected in the given DC.
  // Without a DC the screen's font is measured, so the second check reads the metrics again from
  // there.
  EXPECT_EQ(tab_control_height(dib.dc()), metrics.tmHeight + metrics.tmExternalLeading + 8);
  HDC screen = GetDC(nullptr);
  GetTextMetricsA(screen, &metrics);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(tab_control_height(nullptr), metrics.tmHeight + metrics.tmExternalLeading + 8);
}

}  // namespace
