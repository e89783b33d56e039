// The list control's selection under keys and the mouse, type-ahead, drag
// and drop, and tree rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/list_control.h"
#include "base/tests/list_fixture.h"

namespace {

using Positions = std::vector<int>;

// Each pair is the row's position and what selected it: the tests below expect 0 from a click, 1
// from a moving key and 2 from the space bar.
std::vector<std::pair<WPARAM, LPARAM>> selects(const ListWindow& w) {
  std::vector<std::pair<WPARAM, LPARAM>> out;
  for (const Note& n : w.notes(LDUN_SELECT)) out.push_back({n.wparam, n.lparam});
  return out;
}

// Only wparam is kept. Characters arrive as their own code and virtual keys shifted left by 8
// bits, so Escape, 0x1B, is told as 0x1B00.
std::vector<WPARAM> keys_told(const ListWindow& w) {
  std::vector<WPARAM> out;
  for (const Note& n : w.notes(LDUN_KEY)) out.push_back(n.wparam);
  return out;
}

// The tables fill this by position: {VK_DOWN, true} is Shift+Down and {VK_DOWN, false, true} is
// Ctrl+Down, so the order of the fields matters.
struct KeyPress {
  WPARAM key;
  bool shift = false, ctrl = false;
};

// Ten rows, five shown; the control starts with row `from` selected alone.
TEST(ListInput, KeysMoveTheCurrentRowAndTheSelection) {
  // clang-format off
  struct Row {
    const char* what;
    uint32_t flags;
    int from;
    // Pressed in turn on the same control. A page is one row less than the view: Page Down from
    // row 5 with top 1 ends at row 9 with top 5, so the old last row stays in sight.
    std::vector<KeyPress> keys;
    Positions selected;
    // Positions count from 1. With ten rows and five in view the top row goes no further than 10 -
    // 5 + 1 = 6, where the cases that reach row 10 end.
    int current, top;
    // The LDUN_SELECT notes in order. An empty list means that none came, even where the selection
    // moves: End takes it from row 2 to row 5 without one.
    std::vector<std::pair<WPARAM, LPARAM>> selected_told;
  } rows[] = {
      {"single: down twice", 0, 1, {{VK_DOWN}, {VK_DOWN}}, {3}, 3, 1, {{2, 1}, {3, 1}}},
      {"up at the first row moves nothing", 0, 1, {{VK_UP}}, {1}, 1, 1, {}},
      {"down from the last visible row scrolls a line", 0, 5, {{VK_DOWN}}, {6}, 6, 2, {{6, 1}}},
      {"multiple: shift extends from the anchor", LDUF_MULTIPLE, 2, {{VK_DOWN, true}, {VK_DOWN, true}}, {2, 3, 4}, 4, 1,
       {}},
      {"multiple: shift back across the anchor", LDUF_MULTIPLE, 4, {{VK_UP, true}, {VK_UP, true}, {VK_DOWN, true}},
       {3, 4}, 3, 1, {}},
      {"multiple: ctrl keeps the selection", LDUF_MULTIPLE, 2, {{VK_DOWN, false, true}}, {2}, 3, 1, {}},
      {"multiple: plain keys select alone and move the anchor", LDUF_MULTIPLE, 2,
       {{VK_DOWN}, {VK_DOWN, true}}, {3, 4}, 4, 1, {{3, 1}}},
      {"page down from a middle row goes to the last visible", 0, 2, {{VK_NEXT}}, {5}, 5, 1, {{5, 1}}},
      {"page down on the last visible row scrolls a page first", 0, 5, {{VK_NEXT}}, {9}, 9, 5, {{9, 1}}},
      {"page down at the last row", 0, 10, {{VK_NEXT}}, {10}, 10, 6, {}},
      {"page up from a middle row goes to the top row", 0, 3, {{VK_PRIOR}}, {1}, 1, 1, {{1, 1}}},
      {"end: the last visible row", 0, 2, {{VK_END}}, {5}, 5, 1, {}},
      {"ctrl end: the last row", LDUF_MULTIPLE, 2, {{VK_END, false, true}}, {10}, 10, 6, {}},
      {"ctrl home: the first row", 0, 10, {{VK_HOME, false, true}}, {1}, 1, 1, {}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rows list(10);
    ListWindow w(&list.list, row.flags, 5);
    // The start row is set through the control, not by node flags, so that the anchor and the
    // current row move with it; the shift cases extend from here.
    w.send(LDUM_SELECTNODE, LDU_SELECT_ALONE, reinterpret_cast<LPARAM>(list.at(row.from)));
    // Drops what the parent was told during set-up, so that the notes compared below come from the
    // keys alone.
    w.parent.clear();
    for (const KeyPress& k : row.keys) {
      // The modifiers last for one press: the holder is destroyed before the next key, so a
      // shifted key can follow a plain one.
      HeldKeys held(k.shift, k.ctrl);
      w.key(k.key);
    }
    EXPECT_EQ(list.with(LIST_NODE_MARKED), row.selected);
    EXPECT_EQ(list.with(LIST_NODE_FOCUS), Positions{row.current});
    EXPECT_EQ(w.top(), row.top);
    EXPECT_EQ(selects(w), row.selected_told);
    // A press is told even when there is no row to move to, as with Up on row 1.
    EXPECT_EQ(keys_told(w).size(), row.keys.size());
  }
}

// The key-downs of A and F5 leave no LDUN_KEY, while Escape, Delete, Insert and Left do, in the
// order pressed.
TEST(ListInput, OnlyActingKeysAreToldToTheParent) {
  Rows list(3);
  ListWindow w(&list.list, 0, 5);
  for (WPARAM key :
       {WPARAM{VK_ESCAPE}, WPARAM{VK_DELETE}, WPARAM{VK_INSERT}, WPARAM{'A'}, WPARAM{VK_F5}, WPARAM{VK_LEFT}})
    w.key(key);
  EXPECT_EQ(keys_told(w), (std::vector<WPARAM>{0x1B00, 0x2E00, 0x2D00, 0x2500}));

  w.parent.clear();
  // LDUN_PREVIEW comes before the key acts. This answer ends it there: no LDUN_KEY follows, and
  // the mark stays on row 1, which the control selects by itself when it starts.
  w.answers[LDUN_PREVIEW] = LDU_PARENT_HANDLED;
  w.key(VK_DOWN);
  EXPECT_TRUE(keys_told(w).empty());
  EXPECT_EQ(list.with(LIST_NODE_MARKED), Positions{1});

  // The preview answer must go first, or it would swallow the key and the next check would pass
  // without testing the disabled window.
  w.answers.clear();
  EnableWindow(w.control, FALSE);
  w.key(VK_DOWN);
  EXPECT_TRUE(keys_told(w).empty());
  // EnableWindow reaches the control's own flags too: LDUF_DISABLED follows the window state in
  // both directions.
  EXPECT_EQ(w.send(LDUM_FLAGS) & LDUF_DISABLED, LDUF_DISABLED);
  EnableWindow(w.control, TRUE);
  EXPECT_EQ(w.send(LDUM_FLAGS) & LDUF_DISABLED, 0u);
}

TEST(ListInput, SpaceAndCharacters) {
  struct Row {
    const char* what;
    uint32_t flags;
    Positions before;
    int current;
    Positions after;
  } rows[] = {
      {"multiple: space keeps the only selected row", LDUF_MULTIPLE, {2}, 2, {2}},
      {"multiple: space toggles", LDUF_MULTIPLE, {2, 3}, 3, {2}},
      {"multiple: space adds", LDUF_MULTIPLE, {2}, 4, {2, 4}},
      {"single: space selects the current row alone", 0, {2}, 4, {4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rows list(5);
    ListWindow w(&list.list, row.flags, 5);
    // Row 1 is marked from the start and would otherwise turn up in every expected result.
    list_clear_marks(&list.list);
    for (int p : row.before) list.at(p)->flags |= LIST_NODE_MARKED;
    // Moves the current row without a LDUN_SELECT, so the single note expected below is the one
    // from the space bar.
    w.send(LDUM_SETCURRENTNODE, 0, reinterpret_cast<LPARAM>(list.at(row.current)));
    w.send(WM_CHAR, ' ');
    EXPECT_EQ(list.with(LIST_NODE_MARKED), row.after);
    // One note is due in each case, also when space leaves the marks as they were because the row
    // is the only one selected.
    EXPECT_EQ(selects(w), (std::vector<std::pair<WPARAM, LPARAM>>{{static_cast<WPARAM>(row.current), 2}}));
    EXPECT_EQ(keys_told(w), std::vector<WPARAM>{' '});
  }
  Rows list(2);
  ListWindow w(&list.list, 0, 5);
  w.send(WM_CHAR, 'q');
  w.send(WM_SYSCHAR, 'x');
  // WM_CHAR passes the character as it is, WM_SYSCHAR shifts it by 8 like a virtual key. Neither
  // letter selects a row by itself; type-ahead is up to the parent.
  EXPECT_EQ(keys_told(w), (std::vector<WPARAM>{'q', 'x' << 8}));
  EXPECT_TRUE(selects(w).empty());
}

struct Click {
  int row;
  bool shift = false, ctrl = false;
};

// The start mark on row 1 shows the difference between the modes. Plain multiple keeps it: clicks
// on 3, 4 and 3 again leave {1, 4}. Extended drops it at the first plain click, and then Ctrl+5
// and Ctrl+3 turn {3} into {3, 5} and {5}.
TEST(ListInput, ClicksSelectByMode) {
  TestClock clock;
  // clang-format off
  struct Row {
    const char* what;
    uint32_t flags;
    std::vector<Click> clicks;
    Positions selected;
    int current;
  } rows[] = {
      {"single", 0, {{3}, {4}}, {4}, 4},
      {"multiple toggles", LDUF_MULTIPLE, {{3}, {4}, {3}}, {1, 4}, 3},
      {"extended: a click selects alone", LDUF_MULTIPLE | LDUF_EXTENDED, {{3}}, {3}, 3},
      {"extended: shift selects from the anchor", LDUF_MULTIPLE | LDUF_EXTENDED, {{3}, {6, true}}, {3, 4, 5, 6}, 6},
      {"extended: ctrl adds and toggles", LDUF_MULTIPLE | LDUF_EXTENDED, {{3}, {5, false, true}, {3, false, true}},
       {5}, 3},
      {"extended: a click on a selected row clears the selection", LDUF_MULTIPLE | LDUF_EXTENDED, {{3}, {3}}, {}, 3},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rows list(8);
    ListWindow w(&list.list, row.flags, 8);
    for (const Click& c : row.clicks) {
      HeldKeys held(c.shift, c.ctrl);
      w.click(c.row);
    }
    EXPECT_EQ(list.with(LIST_NODE_MARKED), row.selected);
    EXPECT_EQ(list.with(LIST_NODE_FOCUS), Positions{row.current});
    EXPECT_EQ(selects(w).size(), row.clicks.size());
    // The last note names the row clicked last, even if that click unmarked it; 0 stands for the
    // mouse.
    EXPECT_EQ(selects(w).back(), (std::pair<WPARAM, LPARAM>{static_cast<WPARAM>(row.clicks.back().row), 0}));
    EXPECT_EQ(GetFocus(), w.control);
  }
}

TEST(ListInput, TwoQuickPressesOnOneRowAreADoubleClick) {
  TestClock clock;
  Rows list(5);
  ListWindow w(&list.list, LDUF_MULTIPLE, 5);
  const LPARAM at = point_lparam(40, w.y_of(2));
  w.send(WM_LBUTTONDOWN, MK_LBUTTON, at);
  w.send(WM_LBUTTONUP, 0, at);
  // One tick under the limit still counts as a double click. With a limit of 500, a gap of 499
  // does and a gap of 500 does not.
  TestClock::tick += GetDoubleClickTime() - 1;
  w.send(WM_LBUTTONDOWN, MK_LBUTTON, at);
  w.send(WM_LBUTTONUP, 0, at);
  const std::vector<Note> doubles = w.notes(LDUN_DBLCLK);
  ASSERT_EQ(doubles.size(), 1u);
  // LDUN_DBLCLK carries the node itself in lparam, whereas LDUN_SELECT carries a position in
  // wparam.
  EXPECT_EQ(reinterpret_cast<ListNode*>(doubles[0].lparam), list.at(2));
  // The second press must not toggle again. Had it been taken as a click, row 2 would be unmarked
  // and a second LDUN_SELECT told.
  EXPECT_EQ(list.with(LIST_NODE_MARKED), (Positions{1, 2}));
  EXPECT_EQ(selects(w).size(), 1u);

  TestClock::tick += GetDoubleClickTime();  // too slow: a second click
  w.send(WM_LBUTTONDOWN, MK_LBUTTON, at);
  w.send(WM_LBUTTONUP, 0, at);
  EXPECT_EQ(w.notes(LDUN_DBLCLK).size(), 1u);
  EXPECT_EQ(selects(w).size(), 2u);
}

TEST(ListInput, RightButtonKeepsOrReplacesTheSelection) {
  struct Row {
    const char* what;
    int row;
    bool ctrl;
    Positions selected;
  } rows[] = {
      {"on an unselected row", 4, false, {4}},
      {"on a selected row", 2, false, {1, 2}},
      {"with ctrl", 4, true, {1, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rows list(5);
    ListWindow w(&list.list, LDUF_MULTIPLE, 5);
    // Together with the start mark on row 1 this gives {1, 2}. A right click on row 4 replaces
    // both, while one on row 2, or one with Ctrl held, leaves them alone.
    list.at(2)->flags |= LIST_NODE_MARKED;
    HeldKeys held(false, row.ctrl);
    const LPARAM at = point_lparam(30, w.y_of(row.row));
    w.send(WM_RBUTTONDOWN, MK_RBUTTON, at);
    EXPECT_EQ(list.with(LIST_NODE_MARKED), row.selected);
    const std::vector<Note> told = w.notes(LDUN_RCLICK);
    ASSERT_EQ(told.size(), 1u);
    // The parent gets the mouse point unchanged, in the control's client coordinates.
    EXPECT_EQ(told[0].lparam, at);
  }
}

// Starts from the mark on row 1. Moving from row 2 to row 5 toggles 3, 4 and 5; going back to row
// 4 undoes row 5. The pressed row 2 is toggled only on release, which also gives up the mouse
// capture.
TEST(ListInput, RubberBandTogglesTheRowsItCrosses) {
  TestClock clock;
  Rows list(8);
  ListWindow w(&list.list, LDUF_MULTIPLE, 8);
  w.send(WM_LBUTTONDOWN, MK_LBUTTON, point_lparam(40, w.y_of(2)));
  w.send(WM_MOUSEMOVE, MK_LBUTTON, point_lparam(40, w.y_of(5)));
  EXPECT_EQ(list.with(LIST_NODE_MARKED), (Positions{1, 3, 4, 5}));
  w.send(WM_MOUSEMOVE, MK_LBUTTON, point_lparam(40, w.y_of(4)));
  EXPECT_EQ(list.with(LIST_NODE_MARKED), (Positions{1, 3, 4}));
  w.send(WM_LBUTTONUP, 0, point_lparam(40, w.y_of(4)));
  EXPECT_EQ(list.with(LIST_NODE_MARKED), (Positions{1, 2, 3, 4}));
  EXPECT_NE(GetCapture(), w.control);
}

// Two lists side by side in the shown test window.
struct TwoLists {
  // The rows are declared before the windows because members are destroyed in reverse: each
  // control goes away before the list it shows.
  Rows left_rows{6}, right_rows{6};
  ListWindow left{&left_rows.list, LDUF_MULTIPLE | LDUF_EXTENDED | LDUF_DRAG, 6, 4, 150, 10};
  ListWindow right{&right_rows.list, 0, 6, 4, 150, 260};
  // A point over the right list's row, in the left list's client coordinates.
  LPARAM over_right(int row) const {
    // Mouse messages of a drag go to the list where it began, so a point on the right has to be
    // expressed in the left control's coordinates.
    POINT p{40, right.y_of(row)};
    MapWindowPoints(right.control, left.control, &p, 1);
    return point_lparam(p.x, p.y);
  }
  void press(int row) const { left.send(WM_LBUTTONDOWN, MK_LBUTTON, point_lparam(40, left.y_of(row))); }
  void move(LPARAM at) const { left.send(WM_MOUSEMOVE, MK_LBUTTON, at); }
};

TEST(ListInput, DragOverAnotherListHighlightsItsRowsAndDrops) {
  TestClock clock;
  TwoLists t;
  t.press(2);
  t.move(point_lparam(42, t.left.y_of(2)));  // still in the click rectangle
  EXPECT_TRUE(t.left.notes(LDUN_GETDRAGCURSOR).empty());
  // Leaving the click rectangle starts the drag, and the parent is asked once for a cursor. It
  // gives none here, so the cross is used.
  t.move(t.over_right(3));
  ASSERT_EQ(t.left.notes(LDUN_GETDRAGCURSOR).size(), 1u);
  EXPECT_EQ(t.left.notes(LDUN_GETDRAGCURSOR)[0].wparam, 1u);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
  // The same point again: the highlight is checked after a move made while the drag is already
  // running.
  t.move(t.over_right(3));
  EXPECT_EQ(t.right_rows.with(LIST_NODE_DROP_TARGET), Positions{3});
  // Only one row is highlighted at a time; moving on to row 5 clears row 3.
  t.move(t.over_right(5));
  EXPECT_EQ(t.right_rows.with(LIST_NODE_DROP_TARGET), Positions{5});
  t.left.send(WM_LBUTTONUP, 0, t.over_right(5));
  EXPECT_TRUE(t.right_rows.with(LIST_NODE_DROP_TARGET).empty());
  const std::vector<Note> drops = t.left.notes(LDUN_DROP);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(reinterpret_cast<HWND>(drops[0].wparam), t.right.control);
  // The dragged row ends up selected alone, but a drag is not a click, so the parent hears of the
  // drop and not of a selection.
  EXPECT_TRUE(t.left.notes(LDUN_SELECT).empty());
  EXPECT_EQ(t.left_rows.with(LIST_NODE_MARKED), Positions{2});
}

TEST(ListInput, ADragBackIntoTheClickRectangleIsAClick) {
  TestClock clock;
  TwoLists t;
  t.press(3);
  t.move(t.over_right(2));
  t.move(t.over_right(2));
  // Returning to the pressed point takes the highlight off the other list, and the release then
  // counts as a click: one LDUN_SELECT, no LDUN_DROP.
  t.move(point_lparam(40, t.left.y_of(3)));
  EXPECT_TRUE(t.right_rows.with(LIST_NODE_DROP_TARGET).empty());
  t.left.send(WM_LBUTTONUP, 0, point_lparam(40, t.left.y_of(3)));
  EXPECT_TRUE(t.left.notes(LDUN_DROP).empty());
  EXPECT_EQ(t.left.notes(LDUN_SELECT).size(), 1u);
}

TEST(ListInput, ADragThatStaysInsideScrollsAndDropsOnlyThere) {
  TestClock clock;
  Rows list(20);
  ListWindow w(&list.list, LDUF_MULTIPLE | LDUF_EXTENDED | LDUF_DRAG | LDUF_DRAG_INSIDE, 5);
  w.send(WM_LBUTTONDOWN, MK_LBUTTON, point_lparam(40, w.y_of(2)));
  w.send(WM_MOUSEMOVE, MK_LBUTTON, point_lparam(40, w.y_of(4)));  // the drag starts
  // The point lies below the five rows in view. Each move there scrolls one row, so three take the
  // top from 1 to 4.
  for (int i = 0; i < 3; ++i) w.send(WM_MOUSEMOVE, MK_LBUTTON, point_lparam(40, 200));
  EXPECT_EQ(w.top(), 4);
  w.send(WM_LBUTTONUP, 0, point_lparam(40, 200));  // outside the control
  EXPECT_TRUE(w.notes(LDUN_DROP).empty());
  // Rows 4 to 8 are now in view, so rows 5 and 7 both have a place on screen. This drop lands
  // inside, and its target is the control itself.
  w.send(WM_LBUTTONDOWN, MK_LBUTTON, point_lparam(40, w.y_of(5)));
  w.send(WM_MOUSEMOVE, MK_LBUTTON, point_lparam(40, w.y_of(7)));
  w.send(WM_LBUTTONUP, 0, point_lparam(40, w.y_of(7)));
  const std::vector<Note> drops = w.notes(LDUN_DROP);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(reinterpret_cast<HWND>(drops[0].wparam), w.control);
}

TEST(ListInput, TypeAheadThroughTheControl) {
  TestClock clock;
  Rows list{"Alpha", "Apple", "Beta", "Avocado", "Echo", "Abcdefghijklmnopqrstu"};
  ListWindow w(&list.list, 0, 6);
  w.on = [&](UINT message, WPARAM wparam, LPARAM, LRESULT*) {
    // Values under 0x100 are characters; shifted virtual keys are left out. Returning false only
    // watches the note and leaves the reply to the usual answers.
    if (message == LDUN_KEY && wparam < 0x100) ldu_type_ahead(w.control, static_cast<char>(wparam), 0);
    return false;
  };
  std::vector<int> picked;
  // The clock stands still, yet a repeated letter steps through the rows that start with it
  // instead of searching for "aaa": rows 1, 2 and 4, past Beta.
  for (int i = 0; i < 3; ++i) {
    w.send(WM_CHAR, 'a');
    picked.push_back(list.with(LIST_NODE_MARKED).at(0));
  }
  EXPECT_EQ(picked, (std::vector<int>{1, 2, 4}));
  // After this pause the typed text starts afresh; "b" would otherwise be added to the earlier
  // letters.
  TestClock::tick += 1001;
  w.send(WM_CHAR, 'b');
  EXPECT_EQ(list.with(LIST_NODE_MARKED), Positions{3});
  TestClock::tick += 1001;
  w.send(WM_CHAR, 'e');
  EXPECT_EQ(list.with(LIST_NODE_MARKED), Positions{5});

  TestClock::tick += 2000;
  for (char c : std::string("abcdefghijklmnopqrs")) w.send(WM_CHAR, c);
  EXPECT_EQ(list.with(LIST_NODE_MARKED), Positions{6});
  EXPECT_EQ(TestClock::beeps, 0);
  // The 19 letters typed so far fit, and "t" would still match row 6. It is refused because the
  // typed text is full: null, one beep, and the selection stays.
  EXPECT_EQ(ldu_type_ahead(w.control, 't', 0), nullptr);
  EXPECT_EQ(TestClock::beeps, 1);
  EXPECT_EQ(list.with(LIST_NODE_MARKED), Positions{6});
}

// A tree: A (expanded) with A1 and A2 (collapsed, has children), then B.
struct Tree {
  // Levels are 0, 1, 1, 0 at positions 1 to 4. A2 claims children that are not in the list yet.
  // Collapsing A takes a1 and a2 out of the list, so the tests then look only at a and the texts.
  Rows rows;
  ListNode *a, *a1, *a2, *b;
  Tree() {
    a = rows.add("A", 0, LIST_NODE_CHILDREN | LIST_NODE_EXPANDED);
    a1 = rows.add("A1", 1);
    a2 = rows.add("A2", 1, LIST_NODE_CHILDREN);
    b = rows.add("B", 0);
  }
};

TEST(ListInput, TreeCollapseRemovesTheDeeperRows) {
  struct Row {
    const char* what;
    LRESULT answer;
    std::vector<std::string> left;
  } rows[] = {
      {"allowed", 0, {"A", "B"}},
      {"refused", LDU_REFUSE_COLLAPSE, {"A", "A1", "A2", "B"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Tree t;
    ListWindow w(&t.rows.list, LDUF_TREE, 5);
    // Here 0 allows the collapse; LDU_REFUSE_COLLAPSE keeps both the rows and the expanded flag.
    w.answers[LDUN_COLLAPSING] = row.answer;
    w.key(VK_LEFT);  // on A, the selected row
    EXPECT_EQ(t.rows.texts(), row.left);
    const std::vector<Note> asked = w.notes(LDUN_COLLAPSING);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].wparam, static_cast<WPARAM>(LIST_ID));
    EXPECT_EQ(reinterpret_cast<ListNode*>(asked[0].lparam), t.a);
    EXPECT_EQ((t.a->flags & LIST_NODE_EXPANDED) == 0, row.answer == 0);
  }
}

TEST(ListInput, TreeLeftOnALeafCollapsesItsParent) {
  Tree t;
  ListWindow w(&t.rows.list, LDUF_TREE, 5);
  w.send(LDUM_SELECTNODE, LDU_SELECT_ALONE, reinterpret_cast<LPARAM>(t.a1));
  // A1 has nothing to collapse, so Left acts on its parent A. The selection moves there as well,
  // since A1 itself disappears.
  w.key(VK_LEFT);
  EXPECT_EQ(t.rows.texts(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(t.rows.with(LIST_NODE_MARKED), Positions{1});
}

TEST(ListInput, TreeExpandLetsTheParentInsertTheChildren) {
  struct Row {
    const char* what;
    // The reverse of LDUN_COLLAPSING: 0 refuses, and a nonzero answer says that the children are
    // now in the list.
    LRESULT answer;
    std::vector<std::string> rows;
    Positions selected;
  } rows[] = {
      {"allowed", 1, {"A", "A1", "A2", "A2a", "A2b", "B"}, {4}},
      {"refused", 0, {"A", "A1", "A2", "B"}, {3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Tree t;
    ListWindow w(&t.rows.list, LDUF_TREE, 6);
    w.on = [&](UINT message, WPARAM, LPARAM lparam, LRESULT* answer) {
      if (message != LDUN_EXPANDING) return false;
      if (row.answer) {
        ListNode* node = reinterpret_cast<ListNode*>(lparam);
        // The first insert goes in front of B. After it node->next is A2a and node->next->next is
        // B again, so A2b lands between them.
        t.rows.insert_before(node->next, "A2a", 2);
        t.rows.insert_before(node->next->next, "A2b", 2);
      }
      *answer = row.answer;
      return true;
    };
    // The message returns 1 for a refused expand too; only the flag and the rows tell the outcome.
    EXPECT_EQ(w.send(LDUM_EXPAND, 0, reinterpret_cast<LPARAM>(t.a2)), 1);
    EXPECT_EQ(t.rows.texts(), row.rows);
    EXPECT_EQ((t.a2->flags & LIST_NODE_EXPANDED) != 0, row.answer != 0);
    w.send(LDUM_SELECTNODE, LDU_SELECT_ALONE, reinterpret_cast<LPARAM>(t.a2));
    // When A2 is expanded this selects A2a at position 4. After a refusal A2 is still collapsed,
    // so the parent is asked again and the selection stays on row 3.
    w.send(LDUM_EXPAND, 0, reinterpret_cast<LPARAM>(t.a2));  // already expanded: on to the first child
    EXPECT_EQ(t.rows.with(LIST_NODE_MARKED), row.selected);
  }
  Tree t;
  ListWindow w(&t.rows.list, LDUF_TREE, 6);
  // A node that is in no list: the control must answer 0 instead of collapsing from it.
  ListNode stranger{};
  EXPECT_EQ(w.send(LDUM_COLLAPSE, 0, reinterpret_cast<LPARAM>(&stranger)), 0);
}

TEST(ListInput, AClickOnATreeBoxTogglesTheRow) {
  TestClock clock;
  Tree t;
  ListWindow w(&t.rows.list, LDUF_TREE, 5);
  w.click(1, 4);  // A's box at level 0 starts 2 pixels in
  EXPECT_EQ(t.rows.texts(), (std::vector<std::string>{"A", "B"}));
  // A click on the box changes the tree and leaves the selection alone; the redraw is left to one
  // posted LDUM_REFRESH.
  EXPECT_TRUE(w.notes(LDUN_SELECT).empty());
  EXPECT_EQ(take_posted(w.control, LDUM_REFRESH).size(), 1u);
  w.click(1, 60);  // on the text
  EXPECT_EQ(w.notes(LDUN_SELECT).size(), 1u);
}

}  // namespace
