// The column header, driven by its messages and by mouse messages in client
// coordinates; painted into a DIB and sampled.
#include "forms/ctlkit/headctrl.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "host/testing/test_dib.h"
#include "forms/ctlkit/tests/kit_test_parent.h"

namespace {

// The same value goes in as the child window id and comes back in the low word of WM_COMMAND's
// wparam.
constexpr int kHeaderId = 31;

// Every test gets a 400 x 18 header at the parent's top left and a 400 x 100 static directly below
// it as the linked window. The fixture destroys neither: both are children of parent.window and go
// with it when KitParent is destructed.
class Header : public ::testing::Test {
 protected:
  void SetUp() override {
    header = CreateWindowExA(0, kit_headctrl_class, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 18, parent.window,
                             reinterpret_cast<HMENU>(kHeaderId), GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(header, nullptr);
    linked = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 18, 400, 100, parent.window, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    SendMessageA(header, HCM_SETLINKEDWINDOW, reinterpret_cast<WPARAM>(linked), 0);
  }
  // A failing ASSERT returns from this helper alone, so the calling test runs on with fewer
  // columns than it asked for.
  void add(std::initializer_list<int> widths) {
    for (int width : widths) ASSERT_EQ(SendMessageA(header, HCM_ADDCOLUMN, width, reinterpret_cast<LPARAM>("T")), 1);
  }
  // Gives {left, width}. A refused message gives {-1, -1} whatever the control may have written to
  // the array.
  std::pair<int, int> position(int column) {
    int32_t out[2] = {-1, -1};
    if (!SendMessageA(header, HCM_GETCOLUMNPOS, column, reinterpret_cast<LPARAM>(out))) return {-1, -1};
    return {out[0], out[1]};
  }
  // Yields -1 for a column that does not exist, since position() then has -1 in both halves.
  int width(int column) { return position(column).second; }
  // The y of 5 lies inside the 18-pixel strip. MK_LBUTTON is left out for the release, because
  // Windows reports the button as already up in that message.
  void mouse(UINT message, int x) {
    SendMessageA(header, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, 5));
  }
  // The stop halfway makes the control handle a move that is not the final one: a drag from 95 to
  // 390 passes through 242.
  void drag(int from, int to) {
    mouse(WM_LBUTTONDOWN, from);
    mouse(WM_MOUSEMOVE, (from + to) / 2);
    mouse(WM_MOUSEMOVE, to);
    mouse(WM_LBUTTONUP, to);
  }
  // wParam 0 makes the message a query, so asking leaves the sort column as it was.
  int sort() { return static_cast<int>(SendMessageA(header, HCM_SORTCOLUMN, 0, 0)); }

  KitParent parent;
  HWND header = nullptr;
  HWND linked = nullptr;
};

TEST_F(Header, MessageTable) {
  // Column i is 10 + i wide, so each left edge tells the columns apart: column 3 starts at 10 + 11
  // + 12 = 33, column 9 at 9 x 10 + (0 + 1 + ... + 8) = 126.
  for (int i = 0; i < kHeadMaxColumns; ++i) add({10 + i});
  EXPECT_EQ(SendMessageA(header, HCM_ADDCOLUMN, 50, reinterpret_cast<LPARAM>("eleventh")), 0);
  EXPECT_EQ(position(10), std::make_pair(-1, -1));  // the count stays ten
  EXPECT_EQ(position(3), std::make_pair(10 + 11 + 12, 13));
  EXPECT_EQ(position(9), std::make_pair(10 * 9 + 36, 19));
  EXPECT_EQ(SendMessageA(header, HCM_SETCOLUMNFLAGS, 10, HCF_FIXED), 0);  // no eleventh column to write
  EXPECT_EQ(SendMessageA(header, HCM_SETCOLUMNFLAGS, 9, HCF_FIXED), 1);
  // 9 is refused and 10 taken, which pins the smallest width this message accepts. Adding a column
  // has no such floor: the next test stores 0 that way.
  EXPECT_EQ(SendMessageA(header, HCM_SETCOLUMNWIDTH, 2, 9), 0);
  EXPECT_EQ(width(2), 12);
  EXPECT_EQ(SendMessageA(header, HCM_SETCOLUMNWIDTH, 2, 10), 1);
  EXPECT_EQ(width(2), 10);
  EXPECT_EQ(SendMessageA(header, HCM_SETCOLUMNWIDTH, 10, 40), 0);
}

// Widths live in 16 bits: what does not fit is refused (set) or held to
// the nearest end (add), never cut to its low bits.
TEST_F(Header, WidthsThatDoNotFitSixteenBits) {
  add({50});
  struct Case {
    LPARAM width;
    LRESULT result;
    int stored;
  };
  // The rows run in order on one column, so a refused width must leave what the row before stored:
  // -1 leaves 65535. Cut to 16 bits, 70000 would have become 4464 and 65536 would have become 0.
  const Case sets[] = {{70000, 0, 50}, {65536, 0, 50}, {65535, 1, 65535}, {-1, 0, 65535}, {300, 1, 300}};
  for (const Case& c : sets) {
    EXPECT_EQ(SendMessageA(header, HCM_SETCOLUMNWIDTH, 0, c.width), c.result) << c.width;
    EXPECT_EQ(width(0), c.stored) << c.width;
  }
  // Adding succeeds even when the width is out of range. -5 arrives as a huge unsigned WPARAM and
  // must be read as signed to end at 0; its low 16 bits would give 65531.
  const std::pair<WPARAM, int> adds[] = {{70000, 65535}, {static_cast<WPARAM>(-5), 0}, {65535, 65535}};
  // Column 0 is the one made by add({50}), so the new ones count from 1.
  int column = 1;
  for (const auto& [given, stored] : adds) {
    ASSERT_EQ(SendMessageA(header, HCM_ADDCOLUMN, given, reinterpret_cast<LPARAM>("W")), 1);
    EXPECT_EQ(width(column++), stored) << static_cast<long>(given);
  }
}

TEST_F(Header, BoundsFollowTheColumnCount) {
  add({40, 40, 40});
  EXPECT_EQ(SendMessageA(header, HCM_SETCOLUMNFLAGS, 3, HCF_CENTRED), 0);  // column = count
  EXPECT_EQ(SendMessageA(header, HCM_SETCOLUMNWIDTH, 3, 40), 0);
  EXPECT_EQ(position(3).first, -1);
  // Column numbers whose sign bit is set are no columns either.
  for (WPARAM column : {static_cast<WPARAM>(-1), static_cast<WPARAM>(0x80000000u)}) {
    // In a 64-bit build the second value has just bit 31 set and turns negative only when cut to
    // 32 bits, while -1 is negative at either size. A check against the upper bound alone would
    // let a negative column through.
    int32_t out[2] = {-1, -1};
    EXPECT_EQ(SendMessageA(header, HCM_GETCOLUMNPOS, column, reinterpret_cast<LPARAM>(out)), 0) << column;
    EXPECT_EQ(SendMessageA(header, HCM_SETCOLUMNFLAGS, column, HCF_CENTRED), 0) << column;
    EXPECT_EQ(SendMessageA(header, HCM_SETCOLUMNWIDTH, column, 40), 0) << column;
  }
  EXPECT_EQ(SendMessageA(header, HCM_SORTCOLUMN, 1, -1), 0);
  EXPECT_EQ(sort(), 0);

  EXPECT_EQ(SendMessageA(header, HCM_SORTCOLUMN, 0, 2), 0);  // wParam 0: a query, nothing changes
  EXPECT_EQ(sort(), 0);
  // Setting returns the sort column as it was before the call: 0 here, then 2 for the next calls.
  EXPECT_EQ(SendMessageA(header, HCM_SORTCOLUMN, 1, 2), 0);
  EXPECT_EQ(sort(), 2);
  EXPECT_EQ(SendMessageA(header, HCM_GETPREVSORTCOLUMN, 0, 0), 0);
  EXPECT_EQ(SendMessageA(header, HCM_SORTCOLUMN, 1, 3), 2);  // no such column: unchanged
  EXPECT_EQ(sort(), 2);
  // The replaced column becomes the previous one: 2 moves there as 1 takes over.
  EXPECT_EQ(SendMessageA(header, HCM_SORTCOLUMN, 1, 1), 2);
  EXPECT_EQ(SendMessageA(header, HCM_GETPREVSORTCOLUMN, 0, 0), 2);
}

// `from` and `to` are x positions in the header, `widths` what the three columns measure
// afterwards, and `resized` whether the linked window must be left with something to repaint.
struct DragCase {
  const char* what;
  std::vector<uint16_t> flags;  // of the three 100-px columns
  int from, to;
  std::vector<int> widths;
  bool resized;
};

TEST_F(Header, DragTable) {
  // The columns start at 0, 100 and 200. The limits in the table are 20 pixels of width at the low
  // end and, at the high end, 20 pixels short of the next column's right edge (200 - 20 = 180) or,
  // for the last column, of the control's (400 - 20 - 200 = 180). Within them the edge goes to the
  // mouse itself: 95 to 130 gives 130, not 135.
  const DragCase cases[] = {
      {"right edge past the next column", {0, 0, 0}, 95, 390, {180, 100, 100}, true},
      {"right edge to the left end", {0, 0, 0}, 95, 0, {20, 100, 100}, true},
      {"right edge within the limits: the edge follows", {0, 0, 0}, 95, 130, {130, 100, 100}, true},
      {"left zone resizes the left neighbour", {0, 0, 0}, 103, 390, {180, 100, 100}, true},
      {"left zone at the first column's lower limit", {0, 0, 0}, 103, 5, {20, 100, 100}, true},
      {"last column up to the control's edge", {0, 0, 0}, 295, 399, {100, 100, 180}, true},
      {"a fixed next column: no right zone", {0, HCF_FIXED, 0}, 95, 390, {100, 100, 100}, false},
      {"a fixed left neighbour: no left zone", {HCF_FIXED, 0, 0}, 103, 390, {100, 100, 100}, false},
      {"inside a fixed column", {0, HCF_FIXED, 0}, 103, 390, {100, 100, 100}, false},
  };
  for (const DragCase& c : cases) {
    // SetUp has already run once for the test, so its windows go first and each case starts with
    // no columns. The parent stays, which is why its notes are cleared below.
    DestroyWindow(header);
    DestroyWindow(linked);
    SetUp();
    add({100, 100, 100});
    for (int i = 0; i < 3; ++i) SendMessageA(header, HCM_SETCOLUMNFLAGS, i, c.flags[i]);
    // A new window starts with its whole area due for painting. Emptying that region here means
    // whatever GetUpdateRect finds later was invalidated by the drag.
    UpdateWindow(linked);
    ValidateRect(linked, nullptr);
    parent.notes.clear();
    drag(c.from, c.to);
    EXPECT_EQ((std::vector<int>{width(0), width(1), width(2)}), c.widths) << c.what;
    RECT update{};
    EXPECT_EQ(GetUpdateRect(linked, &update, FALSE) != 0, c.resized) << c.what << ": linked window repainted";
    EXPECT_TRUE(parent.of(WM_COMMAND).empty()) << c.what;  // a drag away is no click
  }
}

TEST_F(Header, ClickNotifiesAndPicksTheSortColumnUnlessFlagged) {
  add({100, 100, 100});
  // x = 150 lies in column 1. With HCF_NOSORT the click still reaches the parent, but the sort
  // column stays 0.
  SendMessageA(header, HCM_SETCOLUMNFLAGS, 1, HCF_NOSORT);
  mouse(WM_LBUTTONDOWN, 150);
  mouse(WM_LBUTTONUP, 150);
  ASSERT_EQ(parent.of(WM_COMMAND).size(), 1u);
  EXPECT_EQ(LOWORD(parent.of(WM_COMMAND)[0].wparam), kHeaderId);
  EXPECT_EQ(parent.of(WM_COMMAND)[0].lparam, reinterpret_cast<LPARAM>(header));
  EXPECT_EQ(sort(), 0);

  mouse(WM_LBUTTONDOWN, 250);
  mouse(WM_LBUTTONUP, 250);
  EXPECT_EQ(parent.of(WM_COMMAND).size(), 2u);
  EXPECT_EQ(sort(), 2);
  EXPECT_EQ(SendMessageA(header, HCM_GETPREVSORTCOLUMN, 0, 0), 0);

  mouse(WM_LBUTTONDOWN, 50);  // released over another column: no click
  mouse(WM_MOUSEMOVE, 250);
  mouse(WM_LBUTTONUP, 250);
  EXPECT_EQ(parent.of(WM_COMMAND).size(), 2u);
  EXPECT_EQ(sort(), 2);
}

TEST_F(Header, TrackingLineFollowsTheDragOverTheLinkedWindow) {
  add({100, 100, 100});
  UpdateWindow(linked);
  // Samples the window's own DC, since the line is drawn outside normal painting. Eight rows are
  // read and one differing pixel is enough, so a line with gaps is found too. The background comes
  // from x = 300, which the line never reaches here because it is held at 180.
  auto line_at = [&](int x) {
    HDC dc = GetDC(linked);
    const COLORREF background = GetPixel(dc, 300, 50);
    int differing = 0;
    for (int y = 40; y < 48; ++y) differing += GetPixel(dc, x, y) != background;
    ReleaseDC(linked, dc);
    return differing > 0;
  };
  EXPECT_FALSE(line_at(100));
  // 95 is in the right zone of column 0, whose edge is at 100. Header and linked window both start
  // at x = 0 in the parent, so an edge has the same x in both.
  mouse(WM_LBUTTONDOWN, 95);
  EXPECT_TRUE(line_at(100));  // drawn at the edge, not at the mouse
  mouse(WM_MOUSEMOVE, 150);
  EXPECT_FALSE(line_at(100));
  EXPECT_TRUE(line_at(150));
  mouse(WM_MOUSEMOVE, 390);
  EXPECT_TRUE(line_at(180));  // held at the limit
  mouse(WM_LBUTTONUP, 390);
  EXPECT_FALSE(line_at(180));
}

// Global because the seam takes a plain function, which can carry no state of its own.
std::map<int, HFONT> title_fonts;
void record_title(int column, HFONT font) { title_fonts[column] = font; }
// The map is emptied first and the seam is set just for this one paint, so it holds the titles of
// that paint and no others.
void paint_titles(HWND header, const TestDib& dib) {
  title_fonts.clear();
  headctrl_set_title_seam(record_title);
  SendMessageA(header, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
  headctrl_set_title_seam(nullptr);
}

TEST_F(Header, PaintsRaisedAndPressedButtonsAndABoldSortTitle) {
  add({100, 100, 100});
  SendMessageA(header, HCM_SETCOLUMNFLAGS, 1, HCF_PRESSED);
  SendMessageA(header, HCM_SORTCOLUMN, 1, 2);
  TestDib dib(400, 18);
  paint_titles(header, dib);

  const COLORREF white = GetSysColor(COLOR_BTNHIGHLIGHT), black = RGB(0, 0, 0);
  const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
  // Column 0 raised, from 0 to 100.
  EXPECT_EQ(dib.at(50, 0), white);
  // Column 0 covers x 0 to 99 and y 0 to 17, so 99 and 17 are its last pixels; the shadow lies one
  // pixel inside the black right edge, at 98.
  EXPECT_EQ(dib.at(0, 9), white);
  EXPECT_EQ(dib.at(99, 9), black);
  EXPECT_EQ(dib.at(50, 17), black);
  EXPECT_EQ(dib.at(50, 1), face);
  EXPECT_EQ(dib.at(98, 9), shadow);
  // Column 1 pressed, from the previous right edge + 1: the lines exchanged.
  EXPECT_EQ(dib.at(150, 0), black);
  // Column 1 runs from 101 to 200, both ends included.
  EXPECT_EQ(dib.at(101, 9), black);
  EXPECT_EQ(dib.at(200, 9), white);
  EXPECT_EQ(dib.at(150, 1), shadow);
  // The rest of the strip: an empty raised button.
  EXPECT_EQ(dib.at(350, 0), white);
  EXPECT_EQ(dib.at(399, 9), black);

  // Three titles for four buttons: the empty rest of the strip reports none.
  ASSERT_EQ(title_fonts.size(), 3u);
  EXPECT_EQ(title_fonts[0], title_fonts[1]);
  EXPECT_NE(title_fonts[2], title_fonts[0]);  // the sort column's bold font
  // The handle is read after painting has ended, so the header has to keep its bold font alive
  // between paints.
  LOGFONTA bold{};
  GetObjectA(title_fonts[2], sizeof bold, &bold);
  EXPECT_EQ(bold.lfWeight, FW_BOLD);

  SendMessageA(header, HCM_SETCOLUMNFLAGS, 2, HCF_NOSORT);
  paint_titles(header, dib);
  EXPECT_EQ(title_fonts[2], title_fonts[0]);  // flag 0x10: never bold
}

}  // namespace
