// The list control's set-up, scrolling, painting, messages and lock.
#include "base/list_control.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "base/crit_section.h"
#include "base/frame3.h"
#include "base/header_control.h"
#include "base/tests/list_fixture.h"
#include "host/testing/test_dib.h"

namespace {

struct Range {
  int min, max;
  UINT page;
  bool enabled;
};

Range range_of(HWND bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  GetScrollInfo(bar, SB_CTL, &info);
  return {info.nMin, info.nMax, info.nPage, IsWindowEnabled(bar) != 0};
}

TEST(ListControl, ScrollRangeFollowsTheRowsThatDoNotFit) {
  struct Row {
    int rows, shown;
    Range expected;
  } rows[] = {
      {0, 5, {0, 0, 0, false}},
      {1, 5, {0, 0, 0, false}},
      {10, 4, {1, 10, 4, true}},
      {100000, 5, {1, 100000, 5, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rows);
    Rows list(row.rows);
    ListWindow w(&list.list, 0, row.shown);
    const Range r = range_of(w.scroll_bar());
    EXPECT_EQ(r.enabled, row.expected.enabled);
    if (row.expected.enabled) {
      EXPECT_EQ(r.min, row.expected.min);
      EXPECT_EQ(r.max, row.expected.max);
      EXPECT_EQ(r.page, row.expected.page);
    }
  }
}

TEST(ListControl, AListThatShrankBelowTheTopRowStartsAtRowOneAgain) {
  Rows list(10);
  ListWindow w(&list.list, 0, 4);
  w.send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5));
  EXPECT_EQ(w.top(), 5);
  while (list.list.count > 3) list_remove(&list.list, list.list.last);
  take_posted(w.control, LDUM_REFRESH);
  w.send(LDUM_UPDATESCROLL);
  EXPECT_EQ(w.top(), 1);
  EXPECT_EQ(take_posted(w.control, LDUM_REFRESH).size(), 1u);
}

// The painter hears of the visible rows alone, however long the list.
TEST(ListControl, ScrollingALongListPaintsOnlyTheRowsInView) {
  Rows list(100000);
  ListWindow w(&list.list, 0, 5);
  struct Step {
    const char* what;
    UINT message;
    WPARAM wparam;
    std::vector<int> painted;
  } steps[] = {
      {"first paint", 0, 0, {1, 2, 3, 4, 5}},
      {"line down draws the row that came in", WM_VSCROLL, SB_LINEDOWN, {6}},
      {"line up", WM_VSCROLL, SB_LINEUP, {1}},
      {"page down keeps one row", WM_VSCROLL, SB_PAGEDOWN, {5, 6, 7, 8, 9}},
      {"thumb to the middle", WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50000), {50000, 50001, 50002, 50003, 50004}},
      {"bottom", WM_VSCROLL, SB_BOTTOM, {99996, 99997, 99998, 99999, 100000}},
      {"wheel one notch up", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), {99995}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    w.painter.clear();
    if (step.message) w.send(step.message, step.wparam);
    UpdateWindow(w.control);
    if (!step.message) w.paint();
    EXPECT_EQ(w.painter.rows(), step.painted);
  }
}

TEST(ListControl, RowStatesAndRectangles) {
  Rows list(6);
  list.at(2)->flags |= LIST_NODE_MARKED;
  struct Row {
    const char* what;
    uint32_t flags;
    int inset;
  } rows[] = {{"plain", 0, 0}, {"border", LDUF_BORDER, 1}, {"sunken border", LDUF_BORDER | LDUF_SUNKEN, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ListWindow w(&list.list, row.flags, 3);
    RECT client;
    GetClientRect(w.control, &client);
    SetFocus(w.parent.window());
    w.paint();
    ASSERT_EQ(w.painter.calls.size(), 3u);
    const PaintCall& second = w.painter.calls[1];
    EXPECT_EQ(second.rect.left, row.inset);
    EXPECT_EQ(second.rect.top, row.inset + ROW_HEIGHT);
    EXPECT_EQ(second.rect.bottom - second.rect.top, ROW_HEIGHT);
    EXPECT_EQ(second.rect.right, client.right - row.inset - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(w.painter.calls[0].state, 0);
    EXPECT_EQ(second.state, LDU_STATE_SELECTED | LDU_STATE_UNFOCUSED);
    SetFocus(w.control);
    w.painter.clear();
    w.paint();
    EXPECT_EQ(w.painter.calls[1].state, LDU_STATE_SELECTED);
  }
}

TEST(ListControl, BordersAreDrawnRoundTheRows) {
  Rows list(3);
  struct Row {
    uint32_t flags;
    COLORREF corner, inner;
  } rows[] = {
      {LDUF_BORDER, GetSysColor(COLOR_BTNSHADOW), RGB(255, 255, 255)},
      {LDUF_BORDER | LDUF_SUNKEN, GetSysColor(COLOR_BTNSHADOW), RGB(0, 0, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flags);
    ListWindow w(&list.list, row.flags, 3, 10);
    TestDib dib(120, 40);
    dib.grab(w.control);
    EXPECT_EQ(dib.at(0, 20), row.corner);
    EXPECT_EQ(dib.at(1, 40 - 1 - 20 + 10), row.inner);
  }
}

TEST(ListControl, HorizontalScrollingShiftsTheRowsLeft) {
  Rows list(3);
  ListWindow w(&list.list, LDUF_HSCROLL, 3);
  // clang-format off
  struct Step {
    WPARAM code;
    int offset;
  } steps[] = {{SB_LINERIGHT, 20}, {SB_PAGERIGHT, 200}, {SB_RIGHT, 1980}, {SB_LINERIGHT, 1980},
               {SB_PAGELEFT, 1800}, {SB_LEFT, 0}, {SB_LINELEFT, 0}};
  // clang-format on
  for (const Step& step : steps) {
    SCOPED_TRACE(step.offset);
    w.send(WM_HSCROLL, step.code);
    EXPECT_EQ(w.send(LDUM_GETHOFFSET), step.offset);
    w.painter.clear();
    w.paint();
    ASSERT_FALSE(w.painter.calls.empty());
    EXPECT_EQ(w.painter.calls[0].rect.left, -step.offset);
  }
}

TEST(ListControl, RowsBelowTheListGoToThePainter) {
  Rows list(2);
  struct Row {
    const char* what;
    uint32_t flags;
    std::vector<std::pair<int, bool>> calls;  // position, pseudo
  } rows[] = {
      {"blank pseudo-rows numbered on, then the area below",
       LDUF_BLANK_ROWS,
       {{1, false}, {2, false}, {3, true}, {4, true}, {5, true}, {6, true}}},
      {"the area below without a row", LDUF_PAINT_BELOW, {{1, false}, {2, false}, {0, false}}},
      {"neither", 0, {{1, false}, {2, false}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ListWindow w(&list.list, row.flags, 5, 4);
    w.paint();
    std::vector<std::pair<int, bool>> calls;
    for (const PaintCall& c : w.painter.calls) calls.push_back({c.position, c.pseudo});
    EXPECT_EQ(calls, row.calls);
    if (row.flags) {
      EXPECT_EQ(w.painter.calls.back().rect.top, row.flags == LDUF_BLANK_ROWS ? 5 * ROW_HEIGHT : 2 * ROW_HEIGHT);
      EXPECT_EQ(w.painter.calls.back().rect.bottom, 5 * ROW_HEIGHT + 4);
    }
  }
}

TEST(ListControl, LockedDrawingPaintsNothingUntilUnlocked) {
  Rows list(8);
  ListWindow w(&list.list, 0, 5);
  w.send(LDUM_LOCKDRAW, 0);
  w.send(LDUM_SELECTNODE, LDU_SELECT_ALONE, reinterpret_cast<LPARAM>(list.at(3)));
  EXPECT_EQ(w.send(LDUM_REDRAWROW, 3), 0);
  w.send(LDUM_REFRESH, 1);
  w.send(WM_VSCROLL, SB_LINEDOWN);
  w.paint();
  EXPECT_TRUE(w.painter.calls.empty());
  w.send(LDUM_LOCKDRAW, 1);
  UpdateWindow(w.control);
  EXPECT_EQ(w.painter.rows(), (std::vector<int>{2, 3, 4, 5, 6}));
  w.painter.clear();
  EXPECT_EQ(w.send(LDUM_REDRAWROW, 3), 1);
  EXPECT_EQ(w.send(LDUM_REDRAWROW, 8), 0);
  EXPECT_EQ(w.painter.rows(), std::vector<int>{3});
}

TEST(ListControl, AParentThatPaintsLeavesThePainterOut) {
  Rows list(3);
  ListWindow w(&list.list, 0, 5);
  w.answers[LDUN_PAINT] = LDU_PARENT_PAINTED;
  w.paint();
  EXPECT_TRUE(w.painter.calls.empty());
  const std::vector<Note> asked = w.notes(LDUN_PAINT);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(reinterpret_cast<HWND>(asked[0].wparam), w.control);
  EXPECT_EQ(reinterpret_cast<LinkedList*>(asked[0].lparam), &list.list);
}

TEST(ListControl, WithoutAListTheControlStaysEmpty) {
  Rows list(3);
  ListWindow w(nullptr, 0, 5);
  w.send(LDUM_SETLIST, 0, reinterpret_cast<LPARAM>(&list.list));
  EXPECT_EQ(w.send(LDUM_GETLIST), 0);
  w.key(VK_DOWN);
  w.paint();
  EXPECT_TRUE(w.painter.calls.empty());
  EXPECT_TRUE(w.notes(LDUN_KEY).empty());
}

TEST(ListControl, SetListRenumbersAndStartsAtTheTop) {
  Rows first(20), second(4);
  ListWindow w(&first.list, 0, 5);
  w.send(WM_VSCROLL, SB_BOTTOM);
  second.at(3)->position = 9;
  w.send(LDUM_SETLIST, 0, reinterpret_cast<LPARAM>(&second.list));
  EXPECT_EQ(w.send(LDUM_GETLIST), reinterpret_cast<LRESULT>(&second.list));
  EXPECT_EQ(second.at(3)->position, 3);
  EXPECT_EQ(w.top(), 1);
}

TEST(ListControl, OwnListHoldsCopiesOrReferences) {
  struct Row {
    int element_size;
    bool copied;
  } rows[] = {{0, false}, {8, true}};
  for (const Row& row : rows) {
    TestParent parent;
    LduSetup setup{};
    setup.flags = LDUF_OWN_LIST;
    setup.element_size = row.element_size;
    parent.answer = [&](UINT message, WPARAM, LPARAM lparam, LRESULT*) {
      if (message == LDUN_GETDESCRIPTOR) *reinterpret_cast<LduSetup*>(lparam) = setup;
      return message == LDUN_GETDESCRIPTOR;
    };
    const RECT rect{0, 0, 100, 100};
    HWND control = create_ldu_window(parent.window(), &rect, 1, 1);
    auto* list = reinterpret_cast<LinkedList*>(SendMessageA(control, LDUM_GETLIST, 0, 0));
    ASSERT_NE(list, nullptr);
    char text[8] = "copy";
    list_append(list, text);
    EXPECT_EQ(list->first->data != text, row.copied);
    EXPECT_EQ(list->element_size, row.element_size ? row.element_size : 4);
    DestroyWindow(control);
  }
}

TEST(ListControl, SelectNodeScrollsTheRowIntoView) {
  Rows list(20);
  ListWindow w(&list.list, 0, 5);
  struct Step {
    WPARAM bits;
    int position;  // 0: the last row
    int top;
    bool posted_refresh;
  } steps[] = {
      {LDU_SELECT_ALONE, 12, 8, false},
      {0, 3, 3, false},
      {LDU_SELECT_POST_REFRESH, 5, 3, true},
      {LDU_SELECT_POST_REFRESH, 0, 16, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.position);
    take_posted(w.control, LDUM_REFRESH);
    w.send(LDUM_SELECTNODE, step.bits, reinterpret_cast<LPARAM>(step.position ? list.at(step.position) : nullptr));
    const int row = step.position ? step.position : 20;
    EXPECT_EQ(w.top(), step.top);
    EXPECT_EQ(list.with(LIST_NODE_MARKED), std::vector<int>{row});  // single selection
    EXPECT_EQ(list.with(LIST_NODE_FOCUS), std::vector<int>{row});
    EXPECT_EQ(take_posted(w.control, LDUM_REFRESH).size(), step.posted_refresh ? 1u : 0u);
  }
}

TEST(ListControl, FocusMarkAndCurrentRow) {
  Rows list(5);
  ListWindow w(&list.list, LDUF_MULTIPLE, 5);
  w.send(LDUM_SETCURRENTNODE, 0, reinterpret_cast<LPARAM>(list.at(4)));
  pump_messages();
  EXPECT_EQ(list.with(LIST_NODE_FOCUS), std::vector<int>{4});
  w.send(LDUM_SETFOCUSMARK, 0);
  EXPECT_TRUE(list.with(LIST_NODE_FOCUS).empty());
  w.send(WM_KEYDOWN, VK_DOWN);  // from no current row
  EXPECT_EQ(list.with(LIST_NODE_FOCUS), std::vector<int>{1});
}

TEST(ListControl, RefreshWithOneSelectsTheCurrentRowAloneWhenFocused) {
  Rows list(5);
  ListWindow w(&list.list, LDUF_MULTIPLE, 5);
  list.at(2)->flags |= LIST_NODE_MARKED;
  w.send(LDUM_SETCURRENTNODE, 0, reinterpret_cast<LPARAM>(list.at(4)));
  SetFocus(w.parent.window());
  w.send(LDUM_REFRESH, 1);
  EXPECT_EQ(list.with(LIST_NODE_MARKED), (std::vector<int>{1, 2}));  // not focused: kept
  SetFocus(w.control);
  w.send(LDUM_REFRESH, 1);
  EXPECT_EQ(list.with(LIST_NODE_MARKED), std::vector<int>{4});
  EXPECT_EQ(list.with(LIST_NODE_FOCUS), std::vector<int>{4});
}

TEST(ListControl, CreatedOverADialogItem) {
  Rows list(3);
  ListWindow w(&list.list, 0, 3);
  HWND parent = w.parent.window();
  HWND item = CreateWindowExA(0, "STATIC", "", WS_CHILD, 20, 30, 120, 60, parent, reinterpret_cast<HMENU>(9),
                              GetModuleHandleA(nullptr), nullptr);
  CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 0, 0, parent, reinterpret_cast<HMENU>(10), GetModuleHandleA(nullptr),
                  nullptr);
  SetClassLongPtrA(w.control, GCLP_HBRBACKGROUND, COLOR_WINDOW + 1);
  HWND over = create_ldu_over_item(parent, 9, 11, 1);
  ASSERT_NE(over, nullptr);
  RECT r;
  GetWindowRect(over, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right, 140);
  EXPECT_EQ(r.bottom, 90);
  EXPECT_EQ(GetClassLongPtrA(over, GCLP_HBRBACKGROUND), COLOR_WINDOW + 1);  // kept
  HWND white = create_ldu_over_item(parent, 9, 12, 0);
  EXPECT_EQ(GetClassLongPtrA(white, GCLP_HBRBACKGROUND), reinterpret_cast<LONG_PTR>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(create_ldu_over_item(parent, 10, 13, 1), nullptr);  // empty
  EXPECT_EQ(create_ldu_over_item(parent, 99, 13, 1), nullptr);  // missing
  DestroyWindow(over);
  DestroyWindow(white);
  DestroyWindow(item);
}

TEST(ListControl, FontsAndRowHeight) {
  Rows list(40);
  HFONT font = CreateFontA(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  const int measured = metrics.tmHeight + metrics.tmExternalLeading;
  struct Row {
    const char* what;
    uint32_t flags;
    UINT message;
    int spacing;
    bool takes;
  } rows[] = {
      {"WM_SETFONT", 0, WM_SETFONT, 0, true},
      {"WM_SETFONT with spacing", 0, WM_SETFONT, 3, true},
      {"WM_SETFONT ignored", LDUF_FIXED_FONT, WM_SETFONT, 0, false},
      {"LDUM_SETFONT despite the flag", LDUF_FIXED_FONT, LDUM_SETFONT, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ListWindow w(&list.list, row.flags, 10);
    w.send(LDUM_MEASUREFONT, row.spacing, ROW_HEIGHT);
    w.send(row.message, reinterpret_cast<WPARAM>(font), 1);
    EXPECT_EQ(w.send(WM_GETFONT) == reinterpret_cast<LRESULT>(font), row.takes);
    RECT r{};
    ASSERT_EQ(ldu_row_at(w.control, 0, &r), 1);
    EXPECT_EQ(r.bottom - r.top, row.takes ? measured + row.spacing : ROW_HEIGHT + row.spacing);
  }
  DeleteObject(font);
}

TEST(ListControl, WheelScrollsALinePerNotch) {
  Rows list(30);
  const UINT registered = RegisterWindowMessageA(LDU_WHEEL_MESSAGE);
  // clang-format off
  struct Row {
    const char* what;
    UINT message;
    int delta;
    int top;  // from 10
  } rows[] = {
      {"two notches down", LDUM_WHEEL, -240, 12}, {"less than a notch", LDUM_WHEEL, 100, 10},
      {"one notch up", LDUM_WHEEL, 120, 9},       {"mouse wheel", WM_MOUSEWHEEL, -360, 13},
      {"registered message", registered, -120, 11},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ListWindow w(&list.list, 0, 5);
    w.send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10));
    const WPARAM wparam = row.message == WM_MOUSEWHEEL ? MAKEWPARAM(0, static_cast<WORD>(row.delta))
                                                       : static_cast<WPARAM>(static_cast<WORD>(row.delta));
    w.send(row.message, wparam);
    EXPECT_EQ(w.top(), row.top);
  }
}

TEST(ListControl, RowAtAndCellRectangles) {
  Rows list(3);
  ListWindow w(&list.list, LDUF_BORDER, 5);
  RECT r{};
  EXPECT_EQ(ldu_row_at(w.control, 1 + ROW_HEIGHT, &r), 2);
  EXPECT_EQ(r.top, 1 + ROW_HEIGHT);
  EXPECT_EQ(ldu_row_at(w.control, 1 + 3 * ROW_HEIGHT, nullptr), 0);  // past the list
  EXPECT_EQ(ldu_row_at(w.control, 0, nullptr), 0);                   // the border

  HWND placeholder = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 200, 18, w.parent.window(), nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
  HWND header = create_header_from_placeholder(placeholder, w.parent.window(), 5, "");
  SendMessageA(header, HCM_ADDCOLUMN, 60, reinterpret_cast<LPARAM>("One"));
  SendMessageA(header, HCM_ADDCOLUMN, 200, reinterpret_cast<LPARAM>("Two"));
  const RECT row{0, 16, 150, 32};
  RECT cell;
  ldu_cell_rect(header, 0, &row, &cell);
  EXPECT_EQ(cell.left, 1);
  EXPECT_EQ(cell.right, 55);
  ldu_cell_rect(header, 1, &row, &cell);
  EXPECT_EQ(cell.left, 61);
  EXPECT_EQ(cell.right, 150);
  EXPECT_EQ(cell.top, 16);
  DestroyWindow(header);
  DestroyWindow(placeholder);
}

TEST(ListControl, MoveSelectedRowsUpAndDown) {
  Rows list{"A", "B", "C", "D"};
  ListWindow w(&list.list, LDUF_MULTIPLE, 5);
  list_clear_marks(&list.list);
  list.at(2)->flags |= LIST_NODE_MARKED;
  list.at(3)->flags |= LIST_NODE_MARKED;
  EXPECT_EQ(ldu_move_selected_up(w.control), 2);
  EXPECT_EQ(list.texts(), (std::vector<std::string>{"B", "C", "A", "D"}));
  EXPECT_EQ(list.with(LIST_NODE_MARKED), (std::vector<int>{1, 2}));
  EXPECT_EQ(ldu_move_selected_up(w.control), 0);
  EXPECT_EQ(ldu_move_selected_down(w.control), 2);
  EXPECT_EQ(ldu_move_selected_down(w.control), 2);
  EXPECT_EQ(list.texts(), (std::vector<std::string>{"A", "D", "B", "C"}));
  EXPECT_EQ(ldu_move_selected_down(w.control), 0);

  Rows one{"only"};
  w.send(LDUM_SETLIST, 0, reinterpret_cast<LPARAM>(&one.list));
  EXPECT_EQ(ldu_move_selected_up(w.control), 1);
}

TEST(ListControl, FlashingARowLeavesItsSelectionAsItWas) {
  Rows list(5);
  ListWindow w(&list.list, 0, 3);
  EXPECT_EQ(w.send(LDUM_FLASHROW, 5), 0);  // not visible
  EXPECT_EQ(w.send(LDUM_FLASHROW, 2), 1);
  EXPECT_EQ(w.painter.rows(), (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(list.with(LIST_NODE_MARKED), std::vector<int>{1});
}

TEST(ListControl, DefaultPainter) {
  ListNode node{};
  char text[] = "Text";
  node.data = text;
  const RECT rect{0, 0, 60, 16};
  TestDib dib(60, 16);
  struct Row {
    ListNode* node;
    int state;
    COLORREF corner;
  } rows[] = {{nullptr, 1, RGB(1, 2, 3)}, {&node, 0, RGB(255, 255, 255)}, {&node, 1, RGB(0, 0, 0)}};
  for (const Row& row : rows) {
    dib.fill(RGB(1, 2, 3));
    ldu_default_painter(row.node, dib.dc(), &rect, row.state, 0);
    EXPECT_EQ(dib.at(59, 15), row.corner);
  }
}

// Tree rows: the background call, the text rectangle right of the lines,
// and the lines that continue to later siblings.
TEST(ListControl, TreeRowsAndTheirLines) {
  Rows list;
  list.add("A", 0, LIST_NODE_CHILDREN | LIST_NODE_EXPANDED);
  list.add("A1", 1);
  list.add("A2", 1, LIST_NODE_CHILDREN);
  list.add("B", 0);
  struct Row {
    uint32_t flags;
    std::vector<int> text_left;
  } rows[] = {{LDUF_TREE, {19, 43, 43, 19}}, {LDUF_TREE | LDUF_COMPACT_TREE, {29, 35, 45, 29}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flags);
    ListWindow w(&list.list, row.flags, 5);
    w.paint();
    ASSERT_EQ(w.painter.calls.size(), 8u);
    for (size_t i = 0; i < 4; ++i) {
      const PaintCall& background = w.painter.calls[2 * i];
      const PaintCall& text = w.painter.calls[2 * i + 1];
      EXPECT_EQ(background.position, 0);
      EXPECT_EQ(background.rect.left, 0);
      EXPECT_EQ(text.position, static_cast<int>(i + 1));
      EXPECT_EQ(text.rect.left, row.text_left[i]);
    }
  }
  ListWindow w(&list.list, LDUF_TREE, 5);
  TestDib dib(100, 5 * ROW_HEIGHT);
  dib.grab(w.control);
  const COLORREF dotted = 0xA0A0A0;
  EXPECT_GT(dib.count(dotted, 6, ROW_HEIGHT, 7, 3 * ROW_HEIGHT), 0);                           // A's line runs on to B
  EXPECT_EQ(dib.count(dotted, 6, 3 * ROW_HEIGHT + ROW_HEIGHT / 2 + 2, 7, 4 * ROW_HEIGHT), 0);  // B ends it
  EXPECT_GT(dib.count(GetSysColor(COLOR_BTNSHADOW), 0, 0, 12, ROW_HEIGHT), 0);                 // A's box
}

// A list whose control holds a lock: a CritSection, or its system object alone.
struct LockedList {
  Rows list{3};
  ListWindow w{&list.list, 0, 5};
  CritSection section;
  explicit LockedList(bool wrapper) {
    cs_init(&section, 60000, nullptr, 1);
    w.send(LDUM_SETLOCK, wrapper,
           reinterpret_cast<LPARAM>(wrapper ? static_cast<void*>(&section) : static_cast<void*>(&section.section)));
  }
  ~LockedList() {
    w.send(LDUM_SETLOCK, 0, 0);
    cs_delete(&section);
  }
};

// A worker that holds the lock keeps the control waiting; the control
// lets go of it whenever its parent may wait for such a worker.
TEST(ListControl, LockHeldByAWorkerDelaysMessages) {
  for (bool wrapper : {false, true}) {
    SCOPED_TRACE(wrapper);
    LockedList locked(wrapper);
    ListWindow& w = locked.w;
    CritSection& section = locked.section;
    std::atomic<bool> held{false}, left{false};
    std::thread worker([&] {
      EnterCriticalSection(&section.section);
      held = true;
      Sleep(200);
      left = true;
      LeaveCriticalSection(&section.section);
    });
    while (!held) Sleep(1);
    EXPECT_EQ(w.send(LDUM_GETLIST), reinterpret_cast<LRESULT>(&locked.list.list));
    EXPECT_TRUE(left);
    worker.join();
  }
}

TEST(ListControl, ParentsMayWaitForWorkersThatTakeTheLock) {
  const int old_level = cs_set_check_level(2);
  struct Row {
    const char* what;
    UINT notification;
  } rows[] = {{"key", LDUN_KEY}, {"select", LDUN_SELECT}, {"paint", LDUN_PAINT}, {"focus", LDUN_FOCUS}};
  for (bool wrapper : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      LockedList locked(wrapper);
      ListWindow& w = locked.w;
      CritSection& section = locked.section;
      DWORD waited = WAIT_FAILED;
      HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
      std::thread worker;  // joined once the control is done: it may wait for the lock
      w.on = [&](UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message != row.notification || worker.joinable()) return false;
        worker = std::thread([&] {
          cs_enter(&section, 1);
          cs_leave(&section);
          SetEvent(done);
        });
        waited = WaitForSingleObject(done, 2000);
        return false;
      };
      w.key(VK_DOWN);
      SetFocus(w.parent.window());
      SetFocus(w.control);
      w.paint();
      if (worker.joinable()) worker.join();
      CloseHandle(done);
      EXPECT_EQ(waited, static_cast<DWORD>(WAIT_OBJECT_0));
    }
  }
  cs_set_check_level(old_level);
}

std::atomic<int> flash_draws{0};
HANDLE first_draw = nullptr;
void CALLBACK counting_painter(ListNode*, HDC, const RECT*, int, LPARAM) {
  if (++flash_draws == 1) SetEvent(first_draw);
}

TEST(ListControl, FlashingLetsWorkersInBetween) {
  Rows list(3);
  TestParent parent;
  LduSetup setup{};
  setup.list = &list.list;
  setup.row_height = ROW_HEIGHT;
  setup.painter = counting_painter;
  parent.answer = [&](UINT message, WPARAM, LPARAM lparam, LRESULT*) {
    if (message == LDUN_GETDESCRIPTOR) *reinterpret_cast<LduSetup*>(lparam) = setup;
    return message == LDUN_GETDESCRIPTOR;
  };
  const RECT rect{0, 0, 100, 100};
  HWND control = create_ldu_window(parent.window(), &rect, 1, 1);
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  SendMessageA(control, LDUM_SETLOCK, 0, reinterpret_cast<LPARAM>(&section));
  first_draw = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  flash_draws = 0;
  // The first redraw happens while the control holds the lock.
  int draws_when_entered = 0;
  std::thread worker([&] {
    WaitForSingleObject(first_draw, 5000);
    EnterCriticalSection(&section);
    draws_when_entered = flash_draws;
    LeaveCriticalSection(&section);
  });
  EXPECT_EQ(SendMessageA(control, LDUM_FLASHROW, 2, 0), 1);
  worker.join();
  EXPECT_EQ(flash_draws, 4);
  EXPECT_LT(draws_when_entered, 4);
  DestroyWindow(control);
  DeleteCriticalSection(&section);
  CloseHandle(first_draw);
}

// Figures for a list of 100,000 rows, printed, not checked: run with
// --gtest_also_run_disabled_tests --gtest_filter=*Timed*.
TEST(ListControl, DISABLED_TimedLongList) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  auto timed = [&](const char* what, int times, auto step) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < times; ++i) step();
    QueryPerformanceCounter(&end);
    std::printf("%-44s %10.3f ms each\n", what,
                1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart / times);
  };
  Rows list(100000);
  ListWindow w(&list.list, LDUF_MULTIPLE | LDUF_EXTENDED, 30);
  timed("paint 30 rows at the top", 20, [&] { w.paint(); });
  w.send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50000));
  timed("paint 30 rows at row 50,000", 20, [&] { w.paint(); });
  timed("line down at row 50,000", 200, [&] { w.send(WM_VSCROLL, SB_LINEDOWN); });
  timed("page down and paint", 50, [&] {
    w.send(WM_VSCROLL, SB_PAGEDOWN);
    UpdateWindow(w.control);
  });
  timed("Down key at row 50,000 (one row selected)", 50, [&] { w.key(VK_DOWN); });
  w.send(LDUM_SELECTNODE, LDU_SELECT_ALONE, reinterpret_cast<LPARAM>(list.list.first));  // the anchor
  w.send(LDUM_SETCURRENTNODE, 0, reinterpret_cast<LPARAM>(list.at(99999)));
  timed("Shift+Down, Shift+Up: rows 1..100,000 selected", 5, [&] {
    HeldKeys held(true, false);
    w.key(VK_DOWN);
    w.key(VK_UP);
  });
  {
    HeldKeys held(true, false);
    w.key(VK_DOWN);
  }
  std::printf("painter calls %zu, selected %zu\n", w.painter.calls.size(), list.with(LIST_NODE_MARKED).size());

  Rows tree;
  tree.add("Top", 0, LIST_NODE_CHILDREN | LIST_NODE_EXPANDED);
  for (int i = 0; i < 99998; ++i) tree.add("Child", 1);
  tree.add("Last", 0);
  ListWindow t(&tree.list, LDUF_TREE, 30);
  timed("paint 30 tree rows at the top", 20, [&] { t.paint(); });
  timed("collapse 99,998 rows", 1, [&] { t.send(LDUM_COLLAPSE, 0, reinterpret_cast<LPARAM>(tree.at(1))); });
  std::printf("rows left %d\n", tree.list.count);
}

}  // namespace
