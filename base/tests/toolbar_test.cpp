// The toolbar: buttons laid out from definition lines, scroll buttons,
// hot keys, groups and their menu, radio mode, the parent's subclass.
#include "base/toolbar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bitmap_button.h"
#include "base/tests/control_host.h"
#include "base/tools_settings.h"
#include "host/testing/temp_folder.h"
#include "host/testing/test_dib.h"

namespace {

constexpr int TOOLBAR_ID = 400;

const char* const EDITOR_LINES =
    "1, 2, 22, 22, 2, 912, 1891, 0, '', '-', 'Increase left indent'\n"
    "1, 1, 0, 0\n"
    "1, 2, 22, 22, 2, 913, 1892, 0, '', '-', 4001\n"
    "1, 1, 10, 1\n"
    "1, 4, 16, 22, 1, 950, 1880, 1881\n"
    "1, 5, 930, X\n";

RECT rect_in(HWND toolbar, int id) {
  RECT r{-1, -1, -1, -1};
  if (HWND child = GetDlgItem(toolbar, id)) {
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, toolbar, reinterpret_cast<POINT*>(&r), 2);
  }
  return r;
}

bool shown(HWND toolbar, int id) {
  HWND child = GetDlgItem(toolbar, id);
  return child && IsWindowVisible(child);
}

void expect_rect(const RECT& r, int left, int top, int right, int bottom) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

class ToolbarTest : public testing::Test {
 protected:
  void SetUp() override { tools_init(0, GetModuleHandleA(nullptr), GetModuleHandleA(nullptr)); }
  HWND make(const char* text, DWORD style = 0, RECT r = RECT{0, 0, 400, 30}, int group = 0) {
    HWND toolbar =
        create_toolbar_ex(style, parent_.window(), &r, TOOLBAR_ID, text, nullptr, group, GetModuleHandleA(nullptr));
    pump_messages();  // the posted NTBM_SHOW
    return toolbar;
  }
  TestParent parent_{600, 300};
};

TEST_F(ToolbarTest, LoadsButtonsSeparatorsAndSpinPairs) {
  HWND toolbar = make(EDITOR_LINES);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_TRUE(IsWindowVisible(toolbar));
  // Margins of 1; each window advances the position by its width and one pixel.
  expect_rect(rect_in(toolbar, 912), 1, 1, 23, 23);
  expect_rect(rect_in(toolbar, 913), 30, 1, 52, 23);  // after the default 6-pixel gap
  expect_rect(rect_in(toolbar, 950), 63, 1, 79, 12);  // the spin pair, stacked
  expect_rect(rect_in(toolbar, 949), 63, 14, 79, 23);
  EXPECT_EQ(SendMessageA(toolbar, NTBM_GETLENGTH, 0, 0), 81);
  EXPECT_EQ(SendMessageA(toolbar, NTBM_GETBUTTON, 913, 0), reinterpret_cast<LRESULT>(GetDlgItem(toolbar, 913)));
  EXPECT_EQ(SendMessageA(toolbar, NTBM_GETBUTTON, 930, 0), 0);  // a shortcut has no window
  // The bar takes the buttons' height and the two cross margins.
  RECT client;
  GetClientRect(toolbar, &client);
  EXPECT_EQ(client.bottom, 24);
  EXPECT_FALSE(shown(toolbar, TOOLBAR_FORWARD_ID));
  EXPECT_FALSE(shown(toolbar, TOOLBAR_BACK_ID));
  // The 10-pixel separator with line style 1: shadow first, 4 pixels from its start.
  TestDib dib(200, 24);
  dib.grab(toolbar);
  EXPECT_EQ(dib.at(57, 12), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(dib.at(58, 12), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(dib.at(26, 12), GetSysColor(COLOR_BTNFACE));  // the plain gap: no line
  char label[128];
  GetWindowTextA(GetDlgItem(toolbar, 912), label, sizeof label);
  EXPECT_STREQ(label, "");  // "-": none
}

TEST_F(ToolbarTest, BadLinesAreSkipped) {
  HWND toolbar = make(
      "# a comment\n"
      "7, 2, 22, 22, 2, 900, 1, 0\n"  // no such group
      "1, 2, 22, 22, 2, 901, 1\n"     // a required field missing
      "1, 2, 22, 22, 2, 902, 1, 0\n"
      "1, 2, 22, 22, 2, 903, 1, 0");  // no line feed: not a line
  EXPECT_EQ(GetDlgItem(toolbar, 900), nullptr);
  EXPECT_EQ(GetDlgItem(toolbar, 901), nullptr);
  expect_rect(rect_in(toolbar, 902), 1, 1, 23, 23);
  EXPECT_EQ(GetDlgItem(toolbar, 903), nullptr);
  HWND empty = make(nullptr, 0, RECT{0, 40, 400, 70});
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SendMessageA(empty, NTBM_LOAD, 0, 0), 0);
  EXPECT_EQ(GetWindow(empty, GW_CHILD), nullptr);
}

TEST_F(ToolbarTest, ReadsTheDefinitionFile) {
  TempFolder tree;
  const std::string path = tree.write("bar.txt", "1, 2, 22, 22, 2, 920, 1, 0\n1, 2, 22, 22, 2, 921, 1, 0\n");
  RECT r{0, 0, 400, 30};
  HWND toolbar = create_toolbar_ex(0, parent_.window(), &r, TOOLBAR_ID, "1, 2, 22, 22, 2, 930, 1, 0\n", path.c_str(), 0,
                                   GetModuleHandleA(nullptr));
  EXPECT_NE(GetDlgItem(toolbar, 921), nullptr);
  EXPECT_EQ(GetDlgItem(toolbar, 930), nullptr);
  HWND fallback = create_toolbar_ex(0, parent_.window(), &r, TOOLBAR_ID + 1, "1, 2, 22, 22, 2, 930, 1, 0\n",
                                    tree.file("missing.txt").c_str(), 0, GetModuleHandleA(nullptr));
  EXPECT_NE(GetDlgItem(fallback, 930), nullptr);
  pump_messages();
}

std::string buttons(int count, int first_id = 800) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "1, 2, 22, 22, 2, " + std::to_string(first_id + i) + ", 1, 0\n";
  return lines;
}

TEST_F(ToolbarTest, ScrollButtonsOnlyWhenTheButtonsOverflow) {
  HWND toolbar = make(buttons(10).c_str());
  EXPECT_FALSE(shown(toolbar, TOOLBAR_FORWARD_ID));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(shown(toolbar, 800 + i)) << i;
  // Narrowed to 120: room for 118, less 14 for the forward button.
  SetWindowPos(toolbar, nullptr, 0, 0, 120, 24, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_TRUE(shown(toolbar, TOOLBAR_FORWARD_ID));
  EXPECT_FALSE(shown(toolbar, TOOLBAR_BACK_ID));
  expect_rect(rect_in(toolbar, TOOLBAR_FORWARD_ID), 105, 1, 119, 23);
  EXPECT_TRUE(shown(toolbar, 803));   // ends at 92
  EXPECT_FALSE(shown(toolbar, 804));  // would end at 115
  // Forward: the first button cut off moves to the start.
  SendMessageA(toolbar, WM_COMMAND, MAKEWPARAM(TOOLBAR_FORWARD_ID, 0), 0);
  EXPECT_EQ(rect_in(toolbar, 804).left, 1);
  EXPECT_EQ(rect_in(toolbar, 800).left, 1 - 4 * 23);
  EXPECT_TRUE(shown(toolbar, TOOLBAR_BACK_ID));
  EXPECT_TRUE(shown(toolbar, TOOLBAR_FORWARD_ID));
  expect_rect(rect_in(toolbar, TOOLBAR_BACK_ID), 90, 1, 104, 23);
  EXPECT_FALSE(shown(toolbar, 803));
  EXPECT_TRUE(shown(toolbar, 806));
  EXPECT_FALSE(shown(toolbar, 807));  // 89 left with both buttons
  // The scroll buttons' tooltip is string 1900 of the toolbar classes' module.
  HWND back = GetDlgItem(toolbar, TOOLBAR_BACK_ID);
  EXPECT_EQ(SendMessageA(back, BBM_SETTIPID, 0, TOOLBAR_SCROLL_TIP_STRING), TOOLBAR_SCROLL_TIP_STRING);
  // Back: the first button within a page before the start.
  SendMessageA(toolbar, WM_COMMAND, MAKEWPARAM(TOOLBAR_BACK_ID, 0), reinterpret_cast<LPARAM>(back));
  EXPECT_EQ(rect_in(toolbar, 801).left, 1);
  EXPECT_TRUE(parent_.of(WM_COMMAND).empty());  // the toolbar keeps its scroll commands
}

TEST_F(ToolbarTest, HotKeysPostTheCommand) {
  HWND toolbar = make(EDITOR_LINES);
  take_posted(parent_.window(), WM_COMMAND);
  EXPECT_EQ(SendMessageA(toolbar, NTBM_HOTKEY, 'x', 0), 1);
  auto posted = take_posted(parent_.window(), WM_COMMAND);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].wParam, 930u);
  EXPECT_EQ(posted[0].lParam, 0);  // a shortcut has no window
  EXPECT_TRUE(parent_.of(WM_COMMAND).empty());
  EXPECT_EQ(SendMessageA(toolbar, NTBM_HOTKEY, 'q', 0), 0);
  SendMessageA(toolbar, NTBM_ENABLECOMMAND, 930, 0);
  EXPECT_EQ(SendMessageA(toolbar, NTBM_HOTKEY, 'X', 0), 0);
  SendMessageA(toolbar, NTBM_ENABLECOMMAND, 930, 1);
  EXPECT_EQ(SendMessageA(toolbar, NTBM_HOTKEY, 'X', 0), 1);
  take_posted(parent_.window(), WM_COMMAND);
  // Disabling a command disables its window; enabling all leaves it disabled.
  SendMessageA(toolbar, NTBM_ENABLECOMMAND, 912, 0);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(toolbar, 912)));
  SendMessageA(toolbar, NTBM_ENABLEALL, 0, 0);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(toolbar, 913)));
  SendMessageA(toolbar, NTBM_ENABLEALL, 1, 0);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(toolbar, 913)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(toolbar, 912)));
}

std::vector<std::pair<LPARAM, UINT>> heard;
LRESULT CALLBACK hear(HWND, LPARAM value, UINT message, WPARAM, LPARAM) {
  heard.push_back({value, message});
  return 7;
}

TEST_F(ToolbarTest, ButtonsClicksAndTipsReachTheParent) {
  HWND toolbar = make(EDITOR_LINES);
  HWND button = GetDlgItem(toolbar, 912);
  SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, point_lparam(5, 5));
  SendMessageA(button, WM_LBUTTONUP, 0, point_lparam(5, 5));
  auto commands = parent_.of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(commands[0].wparam), 912);
  EXPECT_EQ(commands[0].lparam, reinterpret_cast<LPARAM>(button));
  char tip[BUTTON_TIP_SIZE] = "old";
  SendMessageA(toolbar, BBN_GETTIP, reinterpret_cast<WPARAM>(button), reinterpret_cast<LPARAM>(tip));
  EXPECT_STREQ(tip, "Increase left indent");
  SendMessageA(toolbar, BBN_GETTIP, reinterpret_cast<WPARAM>(GetDlgItem(toolbar, 913)), reinterpret_cast<LPARAM>(tip));
  EXPECT_STREQ(tip, "Bold text");  // string 4001 of the resource module
  SendMessageA(toolbar, BBN_GETTIP, reinterpret_cast<WPARAM>(GetDlgItem(toolbar, 950)), reinterpret_cast<LPARAM>(tip));
  EXPECT_STREQ(tip, "");
  // With a callback, the callback hears instead of the parent.
  heard.clear();
  SendMessageA(toolbar, NTBM_SETCALLBACK, 0, reinterpret_cast<LPARAM>(&hear));
  SendMessageA(toolbar, NTBM_SETCALLBACKDATA, 0, 55);
  parent_.clear();
  EXPECT_EQ(SendMessageA(toolbar, WM_COMMAND, MAKEWPARAM(912, 0), reinterpret_cast<LPARAM>(button)), 7);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, 55);
  EXPECT_EQ(heard[0].second, static_cast<UINT>(WM_COMMAND));
  EXPECT_TRUE(parent_.of(WM_COMMAND).empty());
}

// The group menu as a test sees it: items recorded, a command chosen.
struct MenuItem {
  UINT id;
  std::string text;
};
std::vector<MenuItem> menu_items;
int menu_calls = 0;
int menu_answer = 0;
int record_menu(HMENU menu, int, int, HWND) {
  ++menu_calls;
  menu_items.clear();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[64] = {};
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    menu_items.push_back({GetMenuItemID(menu, i), text});
  }
  return menu_answer;
}

const char* const TWO_GROUPS =
    "1, 2, 22, 22, 2, 912, 1, 0\n"
    "1, 2, 22, 22, 2, 913, 1, 0\n"
    "2, 2, 30, 30, 2, 960, 1, 0\n";

TEST_F(ToolbarTest, GroupsSwitchFromTheMenu) {
  const ToolbarMenuTracker previous = set_toolbar_menu_tracker(record_menu);
  menu_calls = 0;
  menu_answer = TOOLBAR_GROUP_COMMAND + 1;
  HWND toolbar = make(TWO_GROUPS);
  SendMessageA(toolbar, WM_RBUTTONDOWN, MK_RBUTTON, point_lparam(300, 5));
  ASSERT_EQ(menu_calls, 1);
  ASSERT_EQ(menu_items.size(), 2u);
  EXPECT_EQ(menu_items[0].id, static_cast<UINT>(TOOLBAR_GROUP_COMMAND));
  EXPECT_EQ(menu_items[0].text, "Format");
  EXPECT_EQ(menu_items[1].id, static_cast<UINT>(TOOLBAR_GROUP_COMMAND + 1));
  EXPECT_EQ(menu_items[1].text, "Tables");
  pump_messages();
  EXPECT_EQ(SendMessageA(toolbar, NTBM_GETGROUP, 0, 0), 1);
  EXPECT_EQ(GetDlgItem(toolbar, 912), nullptr);
  EXPECT_TRUE(shown(toolbar, 960));
  auto changed = parent_.of(NTBN_GROUPCHANGED);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].wparam, reinterpret_cast<WPARAM>(toolbar));
  EXPECT_EQ(changed[0].lparam, 8);  // 32 high now, 24 before
  // Back to group 0 by command; an empty group or the current one changes nothing.
  SendMessageA(toolbar, WM_COMMAND, MAKEWPARAM(TOOLBAR_GROUP_COMMAND + 3, 0), 0);
  SendMessageA(toolbar, WM_COMMAND, MAKEWPARAM(TOOLBAR_GROUP_COMMAND + 1, 0), 0);
  EXPECT_EQ(parent_.of(NTBN_GROUPCHANGED).size(), 1u);
  SendMessageA(toolbar, WM_COMMAND, MAKEWPARAM(TOOLBAR_GROUP_COMMAND, 0), 0);
  pump_messages();
  EXPECT_TRUE(shown(toolbar, 912));
  EXPECT_EQ(parent_.of(NTBN_GROUPCHANGED).back().lparam, -8);
  // A right click on a button opens the same menu (through the button's notice).
  menu_answer = 0;
  SendMessageA(GetDlgItem(toolbar, 913), WM_RBUTTONDOWN, MK_RBUTTON, point_lparam(3, 3));
  EXPECT_EQ(menu_calls, 2);
  set_toolbar_menu_tracker(previous);
}

TEST_F(ToolbarTest, MenuOnlyForTwoGroupsOrTheCustomiseItem) {
  const ToolbarMenuTracker previous = set_toolbar_menu_tracker(record_menu);
  menu_calls = 0;
  menu_answer = 0;
  HWND one = make(buttons(2).c_str());
  SendMessageA(one, WM_RBUTTONDOWN, MK_RBUTTON, point_lparam(300, 5));
  EXPECT_EQ(menu_calls, 0);
  HWND customise = make(buttons(2).c_str(), TBS_CUSTOMISE, RECT{0, 40, 400, 70});
  SendMessageA(customise, WM_RBUTTONDOWN, MK_RBUTTON, point_lparam(300, 5));
  ASSERT_EQ(menu_calls, 1);
  ASSERT_EQ(menu_items.size(), 3u);
  EXPECT_EQ(menu_items[1].id, 0u);  // the separator
  EXPECT_EQ(menu_items[2].id, static_cast<UINT>(TOOLBAR_CUSTOMISE_COMMAND));
  EXPECT_EQ(menu_items[2].text, "Customise");
  HWND notify = make(TWO_GROUPS, TBS_RCLICK_NOTIFY, RECT{0, 80, 400, 110});
  SendMessageA(notify, WM_RBUTTONDOWN, MK_RBUTTON, point_lparam(300, 5));
  EXPECT_EQ(menu_calls, 1);
  auto clicks = parent_.of(NTBN_RCLICK);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].wparam, reinterpret_cast<WPARAM>(notify));
  EXPECT_EQ(clicks[0].lparam, point_lparam(300, 5));
  set_toolbar_menu_tracker(previous);
}

TEST_F(ToolbarTest, RadioModeChecksExactlyOne) {
  HWND toolbar = make(buttons(3).c_str(), TBS_RADIO);
  HWND first = GetDlgItem(toolbar, 800), second = GetDlgItem(toolbar, 801);
  EXPECT_EQ(SendMessageA(first, BBM_GETCHECK, 0, 0), 1);
  SendMessageA(second, WM_LBUTTONDOWN, MK_LBUTTON, point_lparam(5, 5));  // a toggle: posts its command
  pump_messages();
  EXPECT_EQ(SendMessageA(first, BBM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessageA(second, BBM_GETCHECK, 0, 0), 1);
  auto commands = parent_.of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(commands[0].wparam), 801);
  // Pressing the checked one again keeps it checked.
  SendMessageA(second, WM_LBUTTONDOWN, MK_LBUTTON, point_lparam(5, 5));
  pump_messages();
  EXPECT_EQ(SendMessageA(second, BBM_GETCHECK, 0, 0), 1);
}

TEST_F(ToolbarTest, EdgesAndBackgrounds) {
  HWND etched = make(buttons(1).c_str(), TBS_KEEP_EDGES | TBS_LONG_EDGES);
  TestDib dib(300, 28);
  dib.grab(etched);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  RECT client;
  GetClientRect(etched, &client);
  EXPECT_EQ(client.bottom, 22 + 2 * 3);  // cross margin 3 with the long edges
  EXPECT_EQ(dib.at(200, 0), shadow);
  EXPECT_EQ(dib.at(200, 1), highlight);
  EXPECT_EQ(dib.at(200, client.bottom - 1), highlight);
  EXPECT_EQ(dib.at(200, client.bottom - 2), shadow);
  // Without 0x1000 the long edges are dropped.
  HWND plain = make(buttons(1).c_str(), TBS_LONG_EDGES, RECT{0, 40, 400, 70});
  dib.grab(plain);
  EXPECT_EQ(dib.at(200, 0), GetSysColor(COLOR_BTNFACE));
  HWND gradient = make(buttons(1).c_str(), TBS_GRADIENT, RECT{0, 80, 400, 110});
  dib.grab(gradient);
  EXPECT_LT(GetRValue(dib.at(200, 1)), GetRValue(dib.at(200, 22)));
}

// A parent subclassed by someone after the toolbar: forwards to what was there.
WNDPROC foreign_previous = nullptr;
int foreign_calls = 0;
LRESULT CALLBACK foreign_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ++foreign_calls;
  return CallWindowProcA(foreign_previous, window, message, wparam, lparam);
}

LONG_PTR procedure_of(HWND window) { return GetWindowLongPtrA(window, GWLP_WNDPROC); }

TEST_F(ToolbarTest, ParentSubclassFollowsAndIsUndoneOnce) {
  const LONG_PTR original = procedure_of(parent_.window());
  const DWORD follow = TBS_FOLLOW_PARENT | TBS_FIT_PARENT | TBS_PARENT_ENABLE;
  {
    // Alone: the toolbar follows the parent's width and puts the procedure back.
    HWND toolbar = make(buttons(2).c_str(), follow);
    EXPECT_NE(procedure_of(parent_.window()), original);
    EXPECT_NE(GetPropA(parent_.window(), TOOLBAR_PARENT_PROPERTY), nullptr);
    SetWindowPos(parent_.window(), nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT r;
    GetClientRect(toolbar, &r);
    EXPECT_EQ(r.right, 500);
    SendMessageA(parent_.window(), NTBM_PARENTENABLE, 0, 0);
    pump_messages();
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(toolbar, 800)));
    DestroyWindow(toolbar);
    EXPECT_EQ(procedure_of(parent_.window()), original);
    EXPECT_EQ(GetPropA(parent_.window(), TOOLBAR_PARENT_PROPERTY), nullptr);
  }
  {
    // Two toolbars: the first to go leaves the subclass to the second.
    HWND first = make(buttons(1, 810).c_str(), follow);
    HWND second = make(buttons(1, 820).c_str(), follow, RECT{0, 40, 400, 70});
    HWND bystander = make(buttons(1, 830).c_str(), 0, RECT{0, 80, 400, 110});
    DestroyWindow(bystander);  // never needed the subclass: touches nothing
    EXPECT_NE(procedure_of(parent_.window()), original);
    DestroyWindow(first);
    EXPECT_NE(procedure_of(parent_.window()), original);
    SetWindowPos(parent_.window(), nullptr, 0, 0, 450, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT r;
    GetClientRect(second, &r);
    EXPECT_EQ(r.right, 450);
    DestroyWindow(second);
    EXPECT_EQ(procedure_of(parent_.window()), original);
  }
  {
    // Subclassed after the toolbar: that subclass is left in place and keeps working.
    HWND toolbar = make(buttons(1).c_str(), follow);
    foreign_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(parent_.window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(foreign_proc)));
    DestroyWindow(toolbar);
    EXPECT_EQ(procedure_of(parent_.window()), reinterpret_cast<LONG_PTR>(foreign_proc));
    foreign_calls = 0;
    parent_.clear();
    SendMessageA(parent_.window(), WM_COMMAND, MAKEWPARAM(5, 0), 0);
    EXPECT_EQ(foreign_calls, 1);
    EXPECT_EQ(parent_.of(WM_COMMAND).size(), 1u);  // through both to the parent's own procedure
    SetWindowLongPtrA(parent_.window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(foreign_previous));
  }
}

}  // namespace
