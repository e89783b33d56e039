// The bitmap button and its fly-by tip, driven with messages: presses and
// releases, hot tracking and its notifications, the tip on an injected
// clock, faces painted from a recording bitmap loader.
#include "base/bitmap_button.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/button_internal.h"
#include "base/tests/control_host.h"
#include "base/tools_settings.h"
#include "host/testing/test_dib.h"

namespace {

constexpr int BUTTON_ID = 301;

// Faces of known colours for the ids the test knows, recorded as asked.
std::map<int, COLORREF> face_colours;
std::vector<int> asked;
HBITMAP coloured_face(int id, int) {
  asked.push_back(id);
  auto it = face_colours.find(id);
  if (it == face_colours.end()) return nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 12);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, 16, 12};
  HBRUSH key = CreateSolidBrush(RGB(255, 0, 255)), face = CreateSolidBrush(it->second);
  FillRect(dc, &all, face);
  SetPixel(dc, 0, 0, RGB(255, 0, 255));  // the top-left pixel is the key colour
  DeleteObject(key);
  DeleteObject(face);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

// The tip clock: time set by the test, timers recorded instead of started.
DWORD fake_now = 100000;
struct Timer {
  HWND button;
  UINT_PTR id;
  UINT ms;
};
std::vector<Timer> timers;
DWORD now() { return fake_now; }
void record_timer(HWND button, UINT_PTR id, UINT ms) { timers.push_back({button, id, ms}); }

class ButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    tools_init(0, GetModuleHandleA(nullptr), GetModuleHandleA(nullptr));
    previous_clock_ = set_button_tip_clock({now, record_timer});
    set_button_bitmap_loader(coloured_face);
    face_colours.clear();
    asked.clear();
    timers.clear();
    fake_now += 60000;  // long after any button of an earlier test was left
    set_button_tip_mode(0);
  }
  void TearDown() override {
    set_button_tip_clock(previous_clock_);
    set_button_bitmap_loader(nullptr);
    hide_button_tip();
  }
  HWND make(const char* spec, RECT r = RECT{20, 20, 100, 44}, int id = BUTTON_ID) {
    return create_button(parent_.window(), &r, id, spec, GetModuleHandleA(nullptr));
  }
  static void press(HWND b, int x = 5, int y = 5) { SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, point_lparam(x, y)); }
  static void release(HWND b, int x = 5, int y = 5) { SendMessageA(b, WM_LBUTTONUP, 0, point_lparam(x, y)); }
  static void enter(HWND b) {
    SendMessageA(b, WM_SETCURSOR, reinterpret_cast<WPARAM>(b), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
  static void leave(HWND b) { SendMessageA(b, WM_MOUSEMOVE, 0, point_lparam(-5, -5)); }
  std::vector<WPARAM> hovers() const {
    std::vector<WPARAM> out;
    for (const Note& note : parent_.of(BBN_HOVER)) out.push_back(note.wparam);
    return out;
  }
  TestParent parent_{600, 400};
  ButtonTipClock previous_clock_{};
};

// Hot tracking regardless of the active window.
constexpr const char* HOT = "Go,65536";

TEST_F(ButtonTest, PushButtonSendsOnAReleaseInside) {
  HWND b = make("Go,0");
  press(b);
  EXPECT_TRUE(parent_.of(WM_COMMAND).empty());
  release(b, 10, 10);
  auto commands = parent_.of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wparam, MAKEWPARAM(BUTTON_ID, 0));
  EXPECT_EQ(commands[0].lparam, reinterpret_cast<LPARAM>(b));
  parent_.clear();
  press(b);
  release(b, 200, 10);  // outside
  press(b);
  release(b, 10, 30);
  EXPECT_TRUE(parent_.of(WM_COMMAND).empty());
  release(b, 10, 10);  // not pressed any more
  EXPECT_TRUE(parent_.of(WM_COMMAND).empty());
  EXPECT_EQ(SendMessageA(b, BBM_SETCHECK, 1, 0), 0);  // not a toggle
  EXPECT_EQ(SendMessageA(b, BBM_GETCHECK, 0, 0), 0);
  HWND inert = make("Inert,1024", RECT{20, 60, 100, 84}, BUTTON_ID + 1);
  press(inert);
  release(inert);
  EXPECT_TRUE(parent_.of(WM_COMMAND).empty());
  take_posted(parent_.window(), WM_COMMAND);
}

TEST_F(ButtonTest, ToggleSendsOnThePress) {
  HWND b = make("On,16384");
  press(b);
  auto posted = take_posted(parent_.window(), WM_COMMAND);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].wParam, MAKEWPARAM(BUTTON_ID, 0));
  EXPECT_EQ(posted[0].lParam, reinterpret_cast<LPARAM>(b));
  EXPECT_EQ(SendMessageA(b, BBM_GETCHECK, 0, 0), 1);
  release(b);
  EXPECT_TRUE(take_posted(parent_.window(), WM_COMMAND).empty());
  EXPECT_TRUE(parent_.of(WM_COMMAND).empty());
  press(b);
  EXPECT_EQ(take_posted(parent_.window(), WM_COMMAND).size(), 1u);
  EXPECT_EQ(SendMessageA(b, BBM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessageA(b, BBM_SETCHECK, 1, 0), 1);
  EXPECT_EQ(SendMessageA(b, BBM_GETCHECK, 0, 0), 1);
  EXPECT_TRUE(take_posted(parent_.window(), WM_COMMAND).empty());  // setting the check is silent
}

TEST_F(ButtonTest, SplitZoneMarksTheCommand) {
  HWND b = make("More,4194304");  // 0x400000
  press(b);
  release(b, 75, 10);  // 80 wide: the last 12 pixels
  press(b);
  release(b, 20, 10);
  auto commands = parent_.of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].wparam, MAKEWPARAM(BUTTON_ID, 0) | BUTTON_SPLIT_COMMAND);
  EXPECT_EQ(commands[1].wparam, MAKEWPARAM(BUTTON_ID, 0));
}

TEST_F(ButtonTest, KeysAndRightClicks) {
  HWND b = make("Go");
  EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_WANTCHARS);
  SendMessageA(b, WM_CHAR, ' ', 0x390001);
  SendMessageA(b, WM_CHAR, 'a', 0x1E0001);
  SendMessageA(b, WM_RBUTTONDOWN, MK_RBUTTON, point_lparam(7, 8));
  ASSERT_EQ(parent_.notes().size(), 3u);
  EXPECT_EQ(parent_.notes()[0].message, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(parent_.notes()[1].message, BBN_CHAR);
  EXPECT_EQ(parent_.notes()[1].wparam, static_cast<WPARAM>('a'));
  EXPECT_EQ(parent_.notes()[1].lparam, 0x1E0001);
  EXPECT_EQ(parent_.notes()[2].message, BBN_RCLICK);
  EXPECT_EQ(parent_.notes()[2].wparam, reinterpret_cast<WPARAM>(b));
  EXPECT_EQ(parent_.notes()[2].lparam, point_lparam(7, 8));
}

TEST_F(ButtonTest, HoverNotificationsInOrder) {
  HWND b = make(HOT);
  enter(b);
  EXPECT_EQ(GetCapture(), b);
  leave(b);
  EXPECT_NE(GetCapture(), b);
  enter(b);
  press(b);  // pressing ends the hover too
  release(b);
  EXPECT_EQ(hovers(), (std::vector<WPARAM>{1, 0, 1, 0}));
  for (const Note& note : parent_.of(BBN_HOVER)) EXPECT_EQ(note.lparam, BUTTON_ID);
  // The button just clicked stays cold until another button was hot.
  parent_.clear();
  enter(b);
  EXPECT_TRUE(hovers().empty());
  HWND other = make(HOT, RECT{20, 60, 100, 84}, BUTTON_ID + 1);
  enter(other);
  leave(other);
  enter(b);
  EXPECT_EQ(hovers(), (std::vector<WPARAM>{1, 0, 1}));
  leave(b);
  // Without 0x10000 only under the foreground or active captioned window.
  HWND plain = make("Plain,0", RECT{20, 100, 100, 124}, BUTTON_ID + 2);
  parent_.clear();
  SetActiveWindow(test_top_window());
  SetForegroundWindow(test_top_window());
  enter(plain);
  const bool active = GetActiveWindow() == test_top_window() || GetForegroundWindow() == test_top_window();
  EXPECT_EQ(hovers().size(), active ? 1u : 0u);
  leave(plain);
}

TEST_F(ButtonTest, TipDelaysOnTheInjectedClock) {
  HWND first = make(HOT);
  HWND second = make(HOT, RECT{120, 20, 200, 44}, BUTTON_ID + 1);
  enter(first);
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(timers[0].button, first);
  EXPECT_EQ(timers[0].id, BUTTON_TIP_TIMER);
  EXPECT_EQ(timers[0].ms, BUTTON_TIP_DELAY);
  leave(first);
  fake_now += 600;  // the next button within a second: the quick delay
  enter(second);
  ASSERT_EQ(timers.size(), 2u);
  EXPECT_EQ(timers[1].ms, BUTTON_TIP_QUICK_DELAY);
  leave(second);
  fake_now += 1000;  // a second later: the full delay again
  enter(first);
  ASSERT_EQ(timers.size(), 3u);
  EXPECT_EQ(timers[2].ms, BUTTON_TIP_DELAY);
  leave(first);
  // Tips off: no timer at all.
  EXPECT_EQ(set_button_tip_mode(BUTTON_TIP_OFF), 0);
  enter(second);
  EXPECT_EQ(timers.size(), 3u);
  leave(second);
  EXPECT_EQ(set_button_tip_mode(0), BUTTON_TIP_OFF);
}

HWND tip_window() { return FindWindowA(FLYBY_CLASS, nullptr); }
std::string tip_text() {
  char text[128] = {};
  if (HWND tip = tip_window()) GetWindowTextA(tip, text, sizeof text);
  return text;
}

TEST_F(ButtonTest, TipTextsInTheirOrder) {
  // Label with 0x20; else the tooltip string; else the parent's answer; else the bitmap's string.
  struct Row {
    const char* spec;
    const char* answer;
    const char* expected;
  } rows[] = {
      {"Label tip,65568", "parent", "Label tip"},
      {"Go,65536,0,0,1500,0,0,0,77", "parent", "Tip from the string table"},
      {"Go,65536,0,0,1500", "Parent's answer", "Parent's answer"},
      {"Go,65536,0,0,1500", "", "Tip of bitmap 1500"},
      {"Go,73728,0,0,1500,0,0,0,77", "parent", ""},  // 0x2000: never a tip
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.spec);
    parent_.tip_answer = row.answer;
    HWND b = make(row.spec);
    enter(b);
    SendMessageA(b, WM_TIMER, BUTTON_TIP_TIMER, 0);
    EXPECT_EQ(tip_text(), row.expected);
    leave(b);
    EXPECT_EQ(tip_window(), nullptr);  // leaving hides it
    DestroyWindow(b);
  }
}

TEST_F(ButtonTest, TipPlacedUnderAButtonHighOnTheScreen) {
  HWND b = make("Placed,65568");
  enter(b);
  SendMessageA(b, WM_TIMER, BUTTON_TIP_TIMER, 0);
  HWND tip = tip_window();
  ASSERT_NE(tip, nullptr);
  RECT button, placed;
  GetWindowRect(b, &button);
  GetWindowRect(tip, &placed);
  ASSERT_LT(button.top, GetSystemMetrics(SM_CYSCREEN) / 3);
  EXPECT_EQ(placed.left, button.left);
  EXPECT_EQ(placed.top, button.bottom + 6);
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, get_button_font());
  SIZE extent{};
  GetTextExtentPoint32A(screen, "Placed", 6, &extent);
  TEXTMETRICA metrics{};
  GetTextMetricsA(screen, &metrics);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(placed.right - placed.left, extent.cx + 8);
  EXPECT_EQ(placed.bottom - placed.top, metrics.tmHeight + metrics.tmExternalLeading + 6);
  EXPECT_TRUE(GetWindowLongA(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_NE(GetActiveWindow(), tip);
  SendMessageA(b, BBM_HIDETIP, 0, 0);
  EXPECT_EQ(tip_window(), nullptr);
}

TEST_F(ButtonTest, FacesByIdForEachState) {
  face_colours = {{1500, RGB(200, 0, 0)}, {4500, RGB(0, 0, 200)}, {7500, RGB(0, 200, 0)}};
  // As given (0x1000000): flat (0x800), the face centred (0x40 | 0x80), hot always (0x10000).
  HWND b = make("-,16844992,0,0,1500", RECT{20, 20, 60, 44});
  TestDib dib(40, 24);
  dib.grab(b);
  EXPECT_EQ(dib.at(20, 12), RGB(200, 0, 0));
  EXPECT_EQ(asked, (std::vector<int>{11500, 1500}));  // the high-colour variant first
  asked.clear();
  dib.grab(b);
  EXPECT_EQ(asked, (std::vector<int>{1500}));  // known missing: asked no more
  // Hot: id + 6000.
  enter(b);
  dib.grab(b);
  EXPECT_EQ(dib.at(20, 12), RGB(0, 200, 0));
  leave(b);
  // Disabled without a bitmap of its own: id + 3000.
  EnableWindow(b, FALSE);
  dib.grab(b);
  EXPECT_EQ(dib.at(20, 12), RGB(0, 0, 200));
  EnableWindow(b, TRUE);
  // Pressed: the face one pixel right and down.
  const int left_before = [&] {
    dib.grab(b);
    for (int x = 0; x < 40; ++x)
      if (dib.at(x, 12) == RGB(200, 0, 0)) return x;
    return -1;
  }();
  press(b);
  dib.grab(b);
  int left_pressed = -1;
  for (int x = 0; x < 40 && left_pressed < 0; ++x)
    if (dib.at(x, 13) == RGB(200, 0, 0)) left_pressed = x;
  EXPECT_EQ(left_pressed, left_before + 1);
  release(b);
  // A face of the caller's: sizes the button too.
  HBITMAP own = coloured_face(1500, 0);
  SendMessageA(b, BBM_KEEPBITMAPS, 0, 1);
  SendMessageA(b, BBM_SETBITMAP, 0, reinterpret_cast<LPARAM>(own));
  EXPECT_EQ(SendMessageA(b, BBM_SIZETOBITMAP, 3, 0), 1);
  RECT client;
  GetClientRect(b, &client);
  EXPECT_EQ(client.right, 16);
  EXPECT_EQ(client.bottom, 12);
  DestroyWindow(b);
  BITMAP still{};
  EXPECT_TRUE(GetObjectA(own, sizeof still, &still));  // the caller's to delete
  DeleteObject(own);
}

TEST_F(ButtonTest, ColourSwatchInsideASunkenFrame) {
  HWND b = make("-,33024", RECT{20, 20, 60, 44});  // 0x8000 | 0x100 + 0x180000 added
  SendMessageA(b, BBM_SETCOLOR, 0, RGB(10, 200, 30));
  TestDib dib(40, 24);
  dib.grab(b);
  EXPECT_EQ(dib.at(20, 12), RGB(10, 200, 30));
  EXPECT_EQ(dib.at(4, 12), RGB(10, 200, 30));  // inset by 3, then one more
  EXPECT_NE(dib.at(3, 12), RGB(10, 200, 30));  // the frame
  EXPECT_EQ(dib.at(3, 12), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(dib.at(36, 12), RGB(255, 255, 255));
  EXPECT_NE(dib.at(2, 12), RGB(10, 200, 30));
}

TEST_F(ButtonTest, LabelsAndSpecifications) {
  HWND b = make("First label");
  char text[128];
  EXPECT_EQ(GetWindowTextA(b, text, sizeof text), 11);
  EXPECT_STREQ(text, "First label");
  const std::string long_label(200, 'x');
  SendMessageA(b, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(long_label.c_str()));
  EXPECT_EQ(SendMessageA(b, WM_GETTEXTLENGTH, 0, 0), 79);
  char small[10];
  EXPECT_EQ(SendMessageA(b, WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 9);
  EXPECT_STREQ(small, "xxxxxxxxx");
  // The window text itself is the specification: parsing it again restores the label.
  SendMessageA(b, BBM_RESPEC, 0, 0);
  GetWindowTextA(b, text, sizeof text);
  EXPECT_STREQ(text, "First label");
  // A specification longer than a button reads.
  const std::string spec = std::string(300, 'L') + ",5";
  HWND long_one = make(spec.c_str(), RECT{20, 60, 100, 84}, BUTTON_ID + 1);
  ASSERT_NE(long_one, nullptr);
  EXPECT_EQ(SendMessageA(long_one, WM_GETTEXTLENGTH, 0, 0), 79);
  // Control id bit 0x4000: no tab stop, and not part of the id.
  HWND no_stop = make("x", RECT{20, 100, 100, 124}, 0x4000 | 12);
  EXPECT_EQ(GetDlgCtrlID(no_stop), 12);
  EXPECT_FALSE(GetWindowLongA(no_stop, GWL_STYLE) & WS_TABSTOP);
  EXPECT_TRUE(GetWindowLongA(b, GWL_STYLE) & WS_TABSTOP);
  // User values and the tooltip id.
  EXPECT_EQ(SendMessageA(b, BBM_SETUSER1, 0, 1234), 1);
  EXPECT_EQ(SendMessageA(b, BBM_GETUSER1, 0, 0), 1234);
  EXPECT_EQ(SendMessageA(b, BBM_SETUSER2, 0, 99), 1);
  EXPECT_EQ(SendMessageA(b, BBM_GETUSER2, 0, 0), 99);
  EXPECT_EQ(SendMessageA(b, BBM_SETTIPID, 0, 77), 0);
  EXPECT_EQ(SendMessageA(b, BBM_SETTIPID, 0, 78), 77);
  EXPECT_EQ(count_visible_buttons(parent_.window(), 0), 3);
  ShowWindow(no_stop, SW_HIDE);
  EXPECT_EQ(count_visible_buttons(parent_.window(), 0), 2);
}

TEST_F(ButtonTest, PlaceholdersAndSettings) {
  HWND placeholder = CreateWindowExA(0, "STATIC", "From placeholder,12", WS_CHILD, 30, 40, 70, 22, parent_.window(),
                                     reinterpret_cast<HMENU>(88), GetModuleHandleA(nullptr), nullptr);
  HWND b = create_button_from_item(parent_.window(), 88, 89);
  ASSERT_NE(b, nullptr);
  char text[64];
  GetWindowTextA(b, text, sizeof text);
  EXPECT_STREQ(text, "From placeholder");
  EXPECT_TRUE(GetWindowLongA(b, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
  RECT r;
  GetClientRect(b, &r);
  EXPECT_EQ(r.right, 70);
  EXPECT_EQ(r.bottom, 22);
  EXPECT_EQ(create_button_from_item(nullptr, 88, 90), nullptr);
  EXPECT_EQ(create_button_from_placeholder(placeholder, nullptr, 90, nullptr, nullptr), nullptr);
  EXPECT_EQ(set_button_image_folder("c:\\no\\such\\folder"), 0);
  EXPECT_EQ(set_button_image_folder(nullptr), 1);
  EXPECT_EQ(set_button_image_folder(std::string(300, 'c').c_str()), 0);
  EXPECT_NE(get_button_font(), nullptr);  // the status-bar font
  HFONT previous = set_button_font(nullptr);
  EXPECT_EQ(set_button_font(previous), nullptr);
}

}  // namespace
