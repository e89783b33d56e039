// The list-select control under Wine: lists, keys with a seeded keyboard
// state, type-ahead on an injected clock, the header list and dragging out.
#include "forms/ctlkit/listselect.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "forms/ctlkit/frame3d.h"
#include "forms/ctlkit/headctrl.h"
#include "forms/ctlkit/tests/kit_test_parent.h"
#include "host/testing/test_dib.h"
#include "forms/ctlkit/kit_window.h"

namespace {

constexpr int kListId = 41, kRowHeight = 16;

// The fixture owns the list and the control merely works on it, so a test can change rows directly
// and then tell the control by message.
class ListSelect : public ::testing::Test {
 protected:
  void SetUp() override { dlist_init(&list, 0, DLIST_REFERENCE, 0); }
  void TearDown() override {
    // The control goes first because it still points to the list.
    if (control) DestroyWindow(control);
    dlist_free_all(&list);
  }
  void fill(std::vector<const char*> rows) {
    for (const char* row : rows) dlist_append(&list, row);
  }
  // The descriptor has to be filled in before the window is created, since the control asks the
  // parent for it during creation.
  void create(uint32_t style, bool with_list = true, int visible_rows = 4) {
    parent.desc = {with_list ? &list : nullptr, kRowHeight, nullptr, style, nullptr, parent.window};
    // Each border style takes one pixel on every side. Four rows need 64 pixels without a border
    // and 66 with LSS_FRAME, so exactly visible_rows rows fit.
    const int inset = (style & LSS_FRAME ? 1 : 0) + (style & LSS_SUNKEN ? 1 : 0);
    control = CreateWindowExA(0, kit_list_class, "", WS_CHILD | WS_VISIBLE, 10, 10, 150,
                              visible_rows * kRowHeight + 2 * inset, parent.window, reinterpret_cast<HMENU>(kListId),
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(control, nullptr);
  }
  // Joins the positions without a separator: "13" means rows 1 and 3. This stays unambiguous as
  // long as a list has fewer than ten rows.
  std::string selected() const {
    std::string out;
    for (dlist_node* node = list.first; node; node = node->next)
      if (node->flags & DLN_SELECTED) out += std::to_string(node->position);
    return out;
  }
  // Asking has a side effect: LDUM_MARKCURRENT puts the focus mark into the list. The result is 0
  // if no row carries it, as in an empty list.
  int current() {  // the focus mark shows the current row
    SendMessageA(control, LDUM_MARKCURRENT, 0, 0);
    for (dlist_node* node = list.first; node; node = node->next)
      if (node->flags & DLN_FOCUS) return node->position;
    return 0;
  }
  // A sent WM_KEYDOWN does not change the thread's keyboard state, so Shift and Ctrl are written
  // there by hand; 0x80 is the "down" bit.
  static void keys(bool shift, bool ctrl) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(state);
  }
  // The modifiers are released afterwards so that they cannot leak into the next key.
  void press(WPARAM key, bool shift = false, bool ctrl = false) {
    keys(shift, ctrl);
    SendMessageA(control, WM_KEYDOWN, key, 0);
    keys(false, false);
  }

  KitParent parent;
  dlist list;
  HWND control = nullptr;
};

TEST_F(ListSelect, NullListStaysEmptyUntilSetList) {
  fill({"a", "b", "c"});
  create(0, false);
  EXPECT_EQ(parent.of(LDUN_GETDESCRIPTOR).size(), 1u);
  EXPECT_EQ(parent.of(LDUN_GETDESCRIPTOR)[0].wparam, static_cast<WPARAM>(kListId));
  // Without a list the key must do nothing at all: no selection and no LDUN_SELECT.
  press(VK_DOWN);
  EXPECT_TRUE(parent.of(LDUN_SELECT).empty());
  EXPECT_EQ(selected(), "");
  SendMessageA(control, LDUM_SETLIST, 0, reinterpret_cast<LPARAM>(&list));
  // Setting the list leaves the current row at 1, so one step down reports row 2.
  press(VK_DOWN);
  EXPECT_EQ(parent.wparams_of(LDUN_SELECT), std::vector<WPARAM>{2});
  EXPECT_EQ(selected(), "2");
}

TEST_F(ListSelect, RefreshClampsTheCurrentRowAfterRemovals) {
  fill({"a", "b", "c", "d", "e", "f"});
  create(0);
  EXPECT_EQ(selected(), "1");  // single selection starts on the first row
  SendMessageA(control, LDUM_SELECTNODE, 0, reinterpret_cast<LPARAM>(list.last));
  EXPECT_EQ(current(), 6);
  EXPECT_EQ(selected(), "6");
  // The rows are removed without the control's knowledge. LDUM_REFRESH then brings its current row
  // from 6 down to 3, the last one left.
  dlist_remove(&list, list.last);
  dlist_remove(&list, list.last);
  dlist_remove(&list, list.last);
  SendMessageA(control, LDUM_REFRESH, 0, 0);
  EXPECT_EQ(current(), 3);
  while (list.first) dlist_remove(&list, list.first);
  SendMessageA(control, LDUM_REFRESH, 0, 0);
  // With an empty list current() has no node to find the mark on, so the row kept by the control
  // can be read only after new rows are in.
  fill({"x", "y"});
  SendMessageA(control, LDUM_REFRESH, 0, 0);
  EXPECT_EQ(current(), 1);  // an empty list left the current row at 1
}

struct Key {
  WPARAM key;
  bool shift, ctrl;
};

// `selected` is in the form selected() returns, `current` is the row the keys end on, and
// `selects` lists the row numbers sent with LDUN_SELECT, in order.
struct KeyCase {
  const char* what;
  uint32_t style;
  std::vector<Key> keys;
  const char* selected;
  int current;
  std::vector<WPARAM> selects;
};

TEST_F(ListSelect, KeyboardTable) {
  const Key down{VK_DOWN, false, false}, up{VK_UP, false, false};
  const Key shift_down{VK_DOWN, true, false}, shift_up{VK_UP, true, false};
  const Key ctrl_down{VK_DOWN, false, true}, space{VK_SPACE, false, false};
  // All cases start on row 1 of six, four of them visible, so page down ends on 4. In "exactly
  // anchor to new row", Down sets the anchor at 2, Shift+Up selects 1 to 2, and the two
  // Shift+Downs select 2 alone and then 2 to 3: row 1 is dropped again. Moves with Ctrl, and moves
  // stopped at the top edge, still send LDUN_SELECT.
  const KeyCase cases[] = {
      {"single: the new row alone", 0, {down, down}, "3", 3, {2, 3}},
      {"single: Shift changes nothing", 0, {shift_down, shift_down}, "3", 3, {2, 3}},
      {"single: space selects", 0, {down, space}, "2", 2, {2, 2}},
      {"single: page down", 0, {{VK_NEXT, false, false}}, "4", 4, {4}},
      {"multiple: Shift from the anchor", LSS_MULTIPLE, {down, shift_down, shift_down}, "234", 4, {2, 3, 4}},
      {"multiple: exactly anchor to new row",
       LSS_MULTIPLE,
       {down, shift_up, shift_down, shift_down},
       "23",
       3,
       {2, 1, 2, 3}},
      {"multiple: Ctrl moves only, space toggles",
       LSS_MULTIPLE,
       {down, ctrl_down, ctrl_down, space},
       "24",
       4,
       {2, 3, 4, 4}},
      {"multiple: plain move forgets the anchor", LSS_MULTIPLE, {shift_down, down, shift_down}, "34", 4, {2, 3, 4}},
      {"multiple: space toggles off", LSS_MULTIPLE, {down, space}, "", 2, {2, 2}},
      {"top edge", 0, {up, up}, "1", 1, {1, 1}},
  };
  for (const KeyCase& c : cases) {
    // Each case gets a new list and control. The parent is kept from case to case, so its notes
    // have to be emptied by hand.
    TearDown();
    control = nullptr;
    SetUp();
    parent.notes.clear();
    fill({"a", "b", "c", "d", "e", "f"});
    create(c.style);
    SetFocus(control);
    for (const Key& key : c.keys) press(key.key, key.shift, key.ctrl);
    EXPECT_EQ(selected(), std::string(c.selected)) << c.what;
    EXPECT_EQ(current(), c.current) << c.what;
    EXPECT_EQ(parent.wparams_of(LDUN_SELECT), c.selects) << c.what;
    // Each key but space is reported through LDUN_KEY, so {down, ctrl_down, ctrl_down, space}
    // gives three.
    size_t navigation = 0;
    for (const Key& key : c.keys) navigation += key.key != VK_SPACE;
    EXPECT_EQ(parent.of(LDUN_KEY).size(), navigation) << c.what;
    if (!c.keys.empty() && c.keys[0].key != VK_SPACE) {
      // The key code sits one byte up: VK_DOWN, 0x28, arrives as 0x2800. Two cases begin with
      // Shift held and expect the same plain value.
      EXPECT_EQ(parent.of(LDUN_KEY).at(0).wparam, 256 * c.keys[0].key) << c.what;
    }
  }
}

TEST_F(ListSelect, FocusMarksTheCurrentRowAndIsReported) {
  fill({"a", "b"});
  create(0);
  SetFocus(control);
  // The flags are read directly, because current() would set the mark itself and hide a missing
  // one.
  EXPECT_EQ(list.first->flags & DLN_FOCUS, DLN_FOCUS);
  SetFocus(parent.window);
  EXPECT_EQ(list.first->flags & DLN_FOCUS, 0u);
  EXPECT_EQ(parent.wparams_of(LDUN_FOCUS), (std::vector<WPARAM>{WM_SETFOCUS, WM_KILLFOCUS}));
}

// Shared by several tests, which only ever move it forward, so no test sees time run backwards.
DWORD fake_now = 100000;
DWORD fake_clock() { return fake_now; }
int beeps = 0;
void count_beep() { ++beeps; }

TEST_F(ListSelect, TypeAheadWithAnInjectedClock) {
  // 23 characters are more than the 19 that type-ahead accepts, so the failure at the twentieth
  // comes from that limit and not from the text of the row.
  const std::string long_row(23, 'a');
  fill({"alpha", "albert", "beta", "bob", "(paren)", long_row.c_str()});
  create(0);
  kit_set_clock(fake_clock);
  kit_set_beep_hook(count_beep);
  beeps = 0;
  // Moves the clock and then calls the search directly, without a WM_CHAR. 0 stands for no match.
  // The default of 100 ms keeps successive characters in one prefix.
  auto type = [&](char c, DWORD after = 100) {
    fake_now += after;
    dlist_node* node = listselect_type_ahead(control, c, 0, 0);
    return node ? node->position : 0;
  };
  // The capital A finds "alpha": case does not count.
  EXPECT_EQ(type('A', 3000), 1);
  EXPECT_EQ(type('l'), 1);
  EXPECT_EQ(type('b'), 2);  // "alb"
  EXPECT_EQ(selected(), "2");
  EXPECT_EQ(type('B', 2001), 3);  // a pause over 2 s starts a new prefix
  EXPECT_EQ(type('o'), 4);
  // Removing a character searches again with what is left, so the selection goes from "bob" back
  // to "beta", the first row with "b".
  EXPECT_EQ(type('\b'), 3);  // back to "b"
  EXPECT_EQ(type('x'), 0);   // "bx": no match beeps
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(type(' '), 1);   // any other character clears: the first row
  EXPECT_EQ(type('\b'), 0);  // backspace on an empty buffer beeps
  EXPECT_EQ(beeps, 2);
  // Unlike the space above, the bracket is taken as part of a prefix.
  EXPECT_EQ(type('('), 5);

  // The pause starts a new prefix. One 'a' finds "alpha"; from the second on just the long row
  // matches. The loop adds 18 to make 19.
  int position = type('a', 3000);
  for (int i = 1; i < 19; ++i) position = type('a');
  EXPECT_EQ(position, 6);  // 19 characters still count
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(type('a'), 0);  // the 20th beeps
  EXPECT_EQ(beeps, 3);

  // Flag bit 0: the next row starting with the character, wrapping.
  SendMessageA(control, LDUM_SELECTNODE, 1, reinterpret_cast<LPARAM>(list.first->next->next->next));  // "bob"
  // This search starts after the current row and ignores the typed prefix: from "bob", row 4, it
  // passes 5, 6, 1 and 2 and stops at "beta", row 3. 'A' then goes on to 6, and the next 'a' wraps
  // to 1.
  EXPECT_EQ(listselect_type_ahead(control, 'b', 0, 1)->position, 3);
  EXPECT_EQ(listselect_type_ahead(control, 'A', 0, 1)->position, 6);
  EXPECT_EQ(listselect_type_ahead(control, 'a', 0, 1)->position, 1);  // wrapped
  EXPECT_EQ(listselect_type_ahead(control, 'z', 0, 1), nullptr);
  EXPECT_EQ(beeps, 4);
  kit_set_clock(nullptr);
  kit_set_beep_hook(nullptr);
}

TEST_F(ListSelect, ClickSelectsOnReleaseAndASecondClickIsADoubleClick) {
  fill({"a", "b", "c"});
  create(LSS_MULTIPLE);
  kit_set_clock(fake_clock);
  // Aims 3 pixels below the top of the row, so row 2 is hit at y = 19. Shift and Ctrl travel in
  // the mouse message here, not in the keyboard state.
  auto click = [&](int row, WPARAM keys) {
    const LPARAM at = MAKELPARAM(20, (row - 1) * kRowHeight + 3);
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    SendMessageA(control, WM_LBUTTONUP, keys, at);
  };
  // The long gaps keep the following clicks from pairing up as double clicks.
  fake_now += 5000;
  click(1, 0);
  fake_now += 5000;
  click(3, MK_SHIFT);
  EXPECT_EQ(selected(), "123");
  fake_now += 5000;
  // Ctrl takes row 2 out of the selection, yet LDUN_SELECT still names it: the notice tells which
  // row was clicked, not that it is selected.
  click(2, MK_CONTROL);
  EXPECT_EQ(selected(), "13");
  EXPECT_EQ(parent.wparams_of(LDUN_SELECT), (std::vector<WPARAM>{1, 3, 2}));
  // 10 ms after the click on the same row. No WM_LBUTTONDBLCLK is sent, so the control has to
  // recognise the pair from the clock itself, and does so although just the first click had Ctrl.
  fake_now += 10;
  click(2, 0);
  ASSERT_EQ(parent.of(LDUN_DBLCLK).size(), 1u);
  EXPECT_EQ(parent.of(LDUN_DBLCLK)[0].lparam, reinterpret_cast<LPARAM>(list.first->next));
  kit_set_clock(nullptr);
}

TEST_F(ListSelect, DraggingOutReportsTheWindowUnderTheCursor) {
  fill({"a", "b"});
  create(0);
  // Not a static: those are transparent to WindowFromPoint.
  HWND target = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 700, 300, 100, 100, kit_test_desktop(), nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  // In screen coordinates, the middle of the target. The control's corner is at (20, 20) on the
  // screen, 10 for the parent plus 10 for itself, so the mouse messages need (730, 330).
  POINT aim{750, 350};
  POINT client = aim;
  ScreenToClient(control, &client);
  kit_set_clock(fake_clock);
  auto drag = [&] {
    fake_now += 5000;  // never a double click
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 3));
    // Half of 730 is 365, already outside the 150-pixel control, so the drag begins before the
    // mouse reaches the target.
    SendMessageA(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x / 2, 3));
    SendMessageA(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
  };
  parent.drag_cursor = "ADRN";
  drag();
  ASSERT_EQ(parent.of(LDUN_GETDRAGCURSOR).size(), 1u);
  // The wparam is the row where the button went down: y = 3 is in row 1.
  EXPECT_EQ(parent.of(LDUN_GETDRAGCURSOR)[0].wparam, 1u);
  ASSERT_EQ(parent.of(LDUN_DROP).size(), 1u);
  EXPECT_EQ(parent.of(LDUN_DROP)[0].wparam, reinterpret_cast<WPARAM>(target));
  EXPECT_EQ(parent.drop_point.x, aim.x);
  EXPECT_EQ(parent.drop_point.y, aim.y);
  // A drop takes the place of the click, so the selection is not reported.
  EXPECT_TRUE(parent.of(LDUN_SELECT).empty());

  parent.notes.clear();
  parent.drag_cursor = nullptr;  // 0: no dragging
  drag();
  EXPECT_EQ(parent.of(LDUN_GETDRAGCURSOR).size(), 1u);
  EXPECT_TRUE(parent.of(LDUN_DROP).empty());
  DestroyWindow(target);
  kit_set_clock(nullptr);
}

// The drag cursor follows the mouse out of and back into the control as
// often as it crosses, and a drag released back inside ends as a click.
TEST_F(ListSelect, DragCursorFollowsTheMouseAndAReleaseInsideSelects) {
  fill({"a", "b", "c"});
  create(0);
  kit_set_clock(fake_clock);
  fake_now += 5000;
  parent.drag_cursor = "ADRN";
  // This program holds no "ADRN" cursor: the no-drop cursor stands in for it.
  const HCURSOR named = LoadCursor(nullptr, IDC_NO), arrow = LoadCursor(nullptr, IDC_ARROW);
  // Row two is hit at y = 19. x = 300 is outside because the control is 150 wide, as is the 200
  // used in one of the moves.
  const LPARAM row_two = MAKELPARAM(20, kRowHeight + 3), outside = MAKELPARAM(300, 20);
  SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, row_two);
  const std::pair<LPARAM, HCURSOR> moves[] = {
      {outside, named}, {row_two, arrow}, {outside, named}, {MAKELPARAM(200, 3), named}, {row_two, arrow}};
  for (size_t step = 0; step < std::size(moves); ++step) {
    // Clearing the cursor first proves that this very move set it. Otherwise a cursor left from
    // the step before could pass the check, above all in the move from one outside point to
    // another.
    SetCursor(nullptr);
    SendMessageA(control, WM_MOUSEMOVE, MK_LBUTTON, moves[step].first);
    EXPECT_EQ(GetCursor(), moves[step].second) << "move " << step;
  }
  EXPECT_EQ(parent.of(LDUN_GETDRAGCURSOR).size(), 1u);  // asked once per drag
  SendMessageA(control, WM_LBUTTONUP, 0, row_two);
  EXPECT_TRUE(parent.of(LDUN_DROP).empty());
  EXPECT_EQ(parent.wparams_of(LDUN_SELECT), std::vector<WPARAM>{2});
  EXPECT_EQ(selected(), "2");
  EXPECT_EQ(GetCursor(), arrow);
  kit_set_clock(nullptr);
}

// Globals, since the row callback gets no pointer to the test.
std::vector<RECT> painted_rows;
std::vector<BOOL> painted_selected;
HWND painted_owner = nullptr;
// Also fills the background, so that the test can sample the colours of selected and unselected
// rows.
void WINAPI record_row(dlist_node*, HDC dc, RECT* row, BOOL selected, HWND owner) {
  painted_rows.push_back(*row);
  painted_selected.push_back(selected);
  painted_owner = owner;
  fill_row_background(dc, row, selected);
}

TEST_F(ListSelect, PaintsVisibleRowsThroughTheCallbackShiftedByTheHorizontalStep) {
  fill({"a", "b", "c", "d", "e", "f"});
  // Set here instead of through create(), which has no parameter for a paint callback and sizes
  // the control to whole rows.
  parent.desc = {&list, kRowHeight, record_row, LSS_FRAME | LSS_HSCROLL, nullptr, parent.window};
  control = CreateWindowExA(0, kit_list_class, "", WS_CHILD | WS_VISIBLE, 10, 10, 150, 100, parent.window,
                            reinterpret_cast<HMENU>(kListId), GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(control, nullptr);
  // (100 - 2 x 1 inset - scroll bar height) / 16 rows are visible.
  const int visible = (100 - 2 - GetSystemMetrics(SM_CYHSCROLL)) / kRowHeight;
  // wParam is the row's place on the screen, counted from 1. The result is 1 for a visible row and
  // 0 beyond the last one; with wParam 0 the node in lParam names the row instead.
  EXPECT_EQ(SendMessageA(control, LDUM_REDRAWROW, visible, 0), 1);
  EXPECT_EQ(SendMessageA(control, LDUM_REDRAWROW, visible + 1, 0), 0);
  EXPECT_EQ(SendMessageA(control, LDUM_REDRAWROW, 0, reinterpret_cast<LPARAM>(list.first)), 1);

  SendMessageA(control, WM_HSCROLL, SB_LINEDOWN, 0);
  SendMessageA(control, WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(SendMessageA(control, LDUM_GETHOFFSET, 0, 0), 2 * kHScrollStep);

  TestDib dib(150, 100);
  // Creating and scrolling may already have painted, so the records are emptied to leave just the
  // rows of the WM_PRINTCLIENT below.
  painted_rows.clear();
  painted_selected.clear();
  SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
  // At least this many, which leaves room for a partly visible row at the bottom.
  ASSERT_GE(painted_rows.size(), static_cast<size_t>(visible));
  // The frame's one pixel less two scroll steps: a scrolled row begins left of the control's edge,
  // and its callback gets the shifted rectangle.
  EXPECT_EQ(painted_rows[0].left, 1 - 2 * kHScrollStep);
  EXPECT_EQ(painted_rows[0].top, 1);
  EXPECT_EQ(painted_rows[1].top, 1 + kRowHeight);
  EXPECT_EQ(painted_selected[0], TRUE);  // single selection starts on the first row
  EXPECT_EQ(painted_selected[1], FALSE);
  EXPECT_EQ(painted_owner, parent.window);
  EXPECT_EQ(dib.at(0, 0), RGB(0, 0, 0));  // the frame line of style 0x1
  EXPECT_EQ(dib.at(5, 5), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(dib.at(5, 5 + kRowHeight), GetSysColor(COLOR_WINDOW));
}

TEST_F(ListSelect, FontMessagesHonourTheIgnoreSetFontStyle) {
  fill({"a"});
  HFONT font = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
  for (uint32_t style : {0u, static_cast<uint32_t>(LSS_NOSETFONT)}) {
    TearDown();
    SetUp();
    fill({"a"});
    create(style);
    // With LSS_NOSETFONT this message must have no effect, while LDUM_SETFONT below sets the font
    // under either style.
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    const bool ignored = style & LSS_NOSETFONT;
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)) == font, !ignored) << style;
    SendMessageA(control, LDUM_SETFONT, reinterpret_cast<WPARAM>(font), 1);  // always taken
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), font);
  }
  HDC dc = GetDC(control);
  // A DC from GetDC starts with the system font, so the font has to be selected before it is
  // measured, and the old one put back before the DC is released.
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  EXPECT_EQ(SendMessageA(control, LDUM_MEASUREFONT, 0, 0), metrics.tmHeight + metrics.tmExternalLeading);
}

TEST_F(ListSelect, HeaderListFromAPlaceholder) {
  // The placeholder's text describes the columns: items separated by ";", each with title, width
  // and flags. "Name,90,0" puts the second column at x = 90, and "-,40,32" makes it 40 wide.
  HWND placeholder = CreateWindowExA(0, "STATIC", "Name,90,0;-,40,32;Two,parts", WS_CHILD, 20, 30, 300, 150,
                                     parent.window, reinterpret_cast<HMENU>(60), GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(placeholder, nullptr);
  parent.desc = {&list, kRowHeight, nullptr, 0x2E, nullptr, parent.window};
  HWND made = create_header_list(parent.window, 60, kListId, 62, 63, FALSE);
  ASSERT_NE(made, nullptr);
  HWND header = GetDlgItem(parent.window, 62), frame = GetDlgItem(parent.window, 63);
  ASSERT_NE(header, nullptr);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(GetDlgItem(parent.window, kListId), made);
  EXPECT_FALSE(IsWindowEnabled(frame));

  // Maps both corners as two points, from the screen to the parent's coordinates.
  auto rect_of = [&](HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent.window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  };
  // The frame takes the placeholder's rectangle, 20 + 300 = 320 by 30 + 150 = 180. Header and list
  // lie 2 pixels inside: the header from y = 32 to 50, the list directly below it, 300 - 4 = 296
  // wide and 150 - 4 - 18 = 128 high, which ends it 2 pixels above the frame's bottom.
  const RECT f = rect_of(frame), h = rect_of(header), l = rect_of(made);
  EXPECT_EQ(f.left, 20);
  EXPECT_EQ(f.top, 30);
  EXPECT_EQ(f.right, 320);
  EXPECT_EQ(f.bottom, 180);
  EXPECT_EQ(h.left, 22);
  EXPECT_EQ(h.top, 32);
  EXPECT_EQ(h.bottom - h.top, 18);
  EXPECT_EQ(h.right, 318);
  EXPECT_EQ(l.left, 22);
  EXPECT_EQ(l.top, 50);
  EXPECT_EQ(l.right - l.left, 296);
  EXPECT_EQ(l.bottom - l.top, 150 - 22);

  int32_t position[2] = {};
  ASSERT_EQ(SendMessageA(header, HCM_GETCOLUMNPOS, 1, reinterpret_cast<LPARAM>(position)), 1);
  EXPECT_EQ(position[0], 90);
  EXPECT_EQ(position[1], 40);
  EXPECT_EQ(SendMessageA(header, HCM_GETCOLUMNPOS, 2, reinterpret_cast<LPARAM>(position)), 0);  // "Two,parts" skipped
  // The second column is fixed (flags 32): neither of its edges moves.
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(92, 5));
  // The column covers 90 to 130. The drag from 92 tries its left edge, which would resize the
  // first column and so change position[0]; the one from 128 tries its right edge and would change
  // position[1].
  SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 5));
  SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(128, 5));
  SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(250, 5));
  SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(250, 5));
  ASSERT_EQ(SendMessageA(header, HCM_GETCOLUMNPOS, 1, reinterpret_cast<LPARAM>(position)), 1);
  EXPECT_EQ(position[0], 90);
  EXPECT_EQ(position[1], 40);
}

}  // namespace
