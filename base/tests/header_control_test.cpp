// The column header: its messages, hit zones, border drags with the XOR
// tracking line over the linked window, clicks and painting.
#include "base/header_control.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "base/tests/control_host.h"
#include "base/tools_settings.h"
#include "host/testing/test_dib.h"

namespace {

constexpr int HEADER_ID = 66;

struct Header {
  TestParent parent{420, 200};
  HWND header = nullptr;
  HWND linked = nullptr;
  explicit Header(std::initializer_list<int> widths = {100, 80, 60}) {
    tools_init(0, GetModuleHandleA(nullptr), GetModuleHandleA(nullptr));
    HWND placeholder = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 400, 20, parent.window(),
                                       reinterpret_cast<HMENU>(65534), GetModuleHandleA(nullptr), nullptr);
    header = create_header_from_placeholder(placeholder, parent.window(), HEADER_ID, "");
    linked = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_WHITERECT, 0, 20, 400, 150, parent.window(),
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(header, HCM_SETLINKEDWINDOW, reinterpret_cast<WPARAM>(linked), 0);
    const char* titles[] = {"Name", "Size", "Date", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"};
    int i = 0;
    for (int width : widths) SendMessageA(header, HCM_ADDCOLUMN, width, reinterpret_cast<LPARAM>(titles[i++]));
  }
  std::vector<int> widths() const {
    std::vector<int> out;
    HeaderColumnPos pos{};
    for (WPARAM i = 0; SendMessageA(header, HCM_GETCOLUMNPOS, i, reinterpret_cast<LPARAM>(&pos)); ++i)
      out.push_back(pos.width);
    return out;
  }
  void down(int x, int y = 10) const { SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, point_lparam(x, y)); }
  void move(int x, int y = 10) const { SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, point_lparam(x, y)); }
  void up(int x, int y = 10) const { SendMessageA(header, WM_LBUTTONUP, 0, point_lparam(x, y)); }
  int sort() const { return static_cast<int>(SendMessageA(header, HCM_SORTCOLUMN, 0, 0)); }
};

using Widths = std::vector<int>;

TEST(HeaderControl, DragsResizeTheColumnLeftOfTheBorder) {
  struct Row {
    const char* what;
    int down;
    std::vector<int> moves;
    int up;
    Widths expected;
  } rows[] = {
      {"right zone, 50 right", 95, {110, 130}, 145, {150, 80, 60}},
      {"kept 20 px short of the neighbour's right edge", 95, {200}, 300, {160, 80, 60}},
      {"no narrower than 20", 95, {50}, 0, {20, 80, 60}},
      {"left zone of the next column", 103, {120}, 153, {150, 80, 60}},
      {"last column up to the client edge", 235, {300}, 500, {100, 80, 220}},
      {"first column's left edge: a click, no resize", 3, {60}, 60, {100, 80, 60}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Header h;
    h.down(row.down);
    for (int x : row.moves) h.move(x);
    h.up(row.up);
    EXPECT_EQ(h.widths(), row.expected);
    EXPECT_NE(GetCapture(), h.header);
  }
}

TEST(HeaderControl, HitZonesBesideFixedColumns) {
  Header h({100, 80, 60, 50});
  SendMessageA(h.header, HCM_SETCOLUMNFLAGS, 1, HCF_FIXED);
  struct Row {
    int x, zone, column;
  } rows[] = {
      {50, HEADER_ZONE_NONE, 0},   {9, HEADER_ZONE_NONE, 0},    // first column: no left zone
      {95, HEADER_ZONE_NONE, 0},                                // the next column is fixed
      {105, HEADER_ZONE_NONE, 1},  {175, HEADER_ZONE_NONE, 1},  // a fixed column has no zones
      {185, HEADER_ZONE_NONE, 2},                               // the previous column is fixed
      {235, HEADER_ZONE_RIGHT, 2}, {245, HEADER_ZONE_LEFT, 3},
      {289, HEADER_ZONE_RIGHT, 3}, {230, HEADER_ZONE_NONE, 2},  // 10 px from the right edge: not yet
  };
  for (const Row& row : rows) {
    int column = -1;
    RECT r{};
    EXPECT_EQ(header_hit_test(h.header, row.x, &column, &r), row.zone) << row.x;
    EXPECT_EQ(column, row.column) << row.x;
  }
  EXPECT_EQ(header_hit_test(h.header, 290, nullptr, nullptr), -1);
  EXPECT_EQ(header_hit_test(h.header, -1, nullptr, nullptr), -1);
  RECT r{};
  header_hit_test(h.header, 120, nullptr, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 180);
  EXPECT_EQ(r.bottom, 20);
  // A drag that starts on a fixed column's edge resizes nothing.
  h.down(95);
  h.move(140);
  h.up(140);
  EXPECT_EQ(h.widths(), (Widths{100, 80, 60, 50}));
}

TEST(HeaderControl, MessageTable) {
  Header h;
  EXPECT_EQ(SendMessageA(h.header, HCM_SORTCOLUMN, 1, 3), 0);  // lParam = count: nothing changes
  EXPECT_EQ(h.sort(), 0);
  EXPECT_EQ(SendMessageA(h.header, HCM_SORTCOLUMN, 1, 2), 0);
  EXPECT_EQ(h.sort(), 2);
  EXPECT_EQ(SendMessageA(h.header, HCM_GETPREVSORTCOLUMN, 0, 0), 0);
  SendMessageA(h.header, HCM_SORTCOLUMN, 1, 1);
  EXPECT_EQ(SendMessageA(h.header, HCM_GETPREVSORTCOLUMN, 0, 0), 2);

  EXPECT_EQ(SendMessageA(h.header, HCM_SETCOLUMNWIDTH, 1, 9), 0);  // below 10: ignored
  EXPECT_EQ(h.widths(), (Widths{100, 80, 60}));
  h.down(95);
  h.up(125);
  SendMessageA(h.header, HCM_SETCOLUMNWIDTH, 1, 10);
  SendMessageA(h.header, HCM_SETCOLUMNWIDTH, 5, 50);
  EXPECT_EQ(h.widths(), (Widths{130, 10, 60}));
  SendMessageA(h.header, HCM_RESETWIDTH, 1, 0);
  EXPECT_EQ(h.widths(), (Widths{130, 80, 60}));
  SendMessageA(h.header, HCM_RESETWIDTH, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(h.widths(), (Widths{100, 80, 60}));

  HeaderColumnPos pos{};
  EXPECT_EQ(SendMessageA(h.header, HCM_GETCOLUMNPOS, 2, reinterpret_cast<LPARAM>(&pos)), 1);
  EXPECT_EQ(pos.left, 180);
  EXPECT_EQ(SendMessageA(h.header, HCM_GETCOLUMNPOS, 3, reinterpret_cast<LPARAM>(&pos)), 0);
  EXPECT_EQ(SendMessageA(h.header, HCM_GETCOLUMNPOS, 0, 0), 0);
  EXPECT_EQ(SendMessageA(h.header, HCM_SETCOLUMNFLAGS, 3, HCF_CENTRED), 0);
  EXPECT_EQ(SendMessageA(h.header, HCM_SETCOLUMNFLAGS, 2, HCF_CENTRED), 1);
  SendMessageA(h.header, HCM_SETCOLUMNTITLE, 9, reinterpret_cast<LPARAM>("missing"));

  Header full({20, 20, 20, 20, 20, 20, 20, 20, 20, 20});
  EXPECT_EQ(full.widths().size(), 10u);
  EXPECT_EQ(SendMessageA(full.header, HCM_ADDCOLUMN, 20, reinterpret_cast<LPARAM>("eleven")), 0);
  EXPECT_EQ(create_header_over_item(nullptr, 1, 2), nullptr);
}

TEST(HeaderControl, ClicksChooseTheSortColumn) {
  Header h;
  h.down(130);
  h.up(140);
  EXPECT_EQ(h.sort(), 1);
  EXPECT_EQ(SendMessageA(h.header, HCM_GETPREVSORTCOLUMN, 0, 0), 0);
  auto commands = h.parent.of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wparam, MAKEWPARAM(HEADER_ID, 0));
  EXPECT_EQ(commands[0].lparam, reinterpret_cast<LPARAM>(h.header));
  // Released outside the column: it still becomes the sort column, unannounced.
  h.parent.clear();
  h.down(200);
  h.move(300);
  h.up(300);
  EXPECT_EQ(h.sort(), 2);
  EXPECT_EQ(SendMessageA(h.header, HCM_GETPREVSORTCOLUMN, 0, 0), 1);
  EXPECT_TRUE(h.parent.of(WM_COMMAND).empty());
  h.down(50);
  h.up(50, 40);  // below the header
  EXPECT_EQ(h.sort(), 0);
  EXPECT_TRUE(h.parent.of(WM_COMMAND).empty());
}

TEST(HeaderControl, CapturesOnlyUnderACaption) {
  Header h;
  SendMessageA(h.header, WM_SETCURSOR, reinterpret_cast<WPARAM>(h.header), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCapture(), h.header);
  SendMessageA(h.header, WM_MOUSEMOVE, 0, point_lparam(50, 60));  // out of the header
  EXPECT_NE(GetCapture(), h.header);
  // A header whose ancestors have no caption never captures.
  HWND bare =
      CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  SetParent(h.header, bare);
  SendMessageA(h.header, WM_SETCURSOR, reinterpret_cast<WPARAM>(h.header), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_NE(GetCapture(), h.header);
  SetParent(h.header, h.parent.window());
  DestroyWindow(bare);  // never shown: no wait
}

TEST(HeaderControl, TrackingLineIsDrawnWithXor) {
  Header h;
  TestDib before(400, 150), during(400, 150), moved(400, 150), after(400, 150);
  before.grab(h.linked);
  h.down(95);  // the border at x = 100
  during.copy_from(h.linked);
  const int changed_at_border = 150 - during.count(before.at(100, 50), 100, 0, 101, 150);
  EXPECT_GT(changed_at_border, 20);  // a dotted line from y = 1 down
  EXPECT_EQ(during.at(100, 0), before.at(100, 0));
  EXPECT_EQ(during.count(before.at(50, 50), 0, 0, 100, 150), 100 * 150);  // nothing else touched
  h.move(125);
  moved.copy_from(h.linked);
  EXPECT_EQ(moved.count(before.at(100, 50), 100, 0, 101, 150), 150);  // drawn twice: gone
  EXPECT_GT(150 - moved.count(before.at(130, 50), 130, 0, 131, 150), 20);
  h.up(125);
  after.copy_from(h.linked);
  EXPECT_EQ(after.count(before.at(130, 50), 0, 0, 400, 150), 400 * 150);
  EXPECT_EQ(h.widths(), (Widths{130, 80, 60}));
}

TEST(HeaderControl, PaintsColumnsRaisedPressedAndBold) {
  HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, "Arial");
  HFONT previous = set_header_font(font);
  Header h({100, 100, 100});
  SendMessageA(h.header, HCM_SETCOLUMNTITLE, 0, reinterpret_cast<LPARAM>("Same"));
  SendMessageA(h.header, HCM_SETCOLUMNTITLE, 1, reinterpret_cast<LPARAM>("Same"));
  SendMessageA(h.header, HCM_SETCOLUMNFLAGS, 2, HCF_NO_SORT);
  TestDib dib(400, 20);
  dib.grab(h.header);
  const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
  // Raised: face and white on the top and left, black and shadow on the bottom and right.
  EXPECT_EQ(dib.at(50, 0), face);
  EXPECT_EQ(dib.at(50, 1), white);
  EXPECT_EQ(dib.at(50, 19), black);
  EXPECT_EQ(dib.at(50, 18), shadow);
  EXPECT_EQ(dib.at(98, 10), black);  // the column's right edge: width - 1 pixels
  EXPECT_EQ(dib.at(350, 1), white);  // the rest of the row, raised too
  // The sort column's title is bold: wider than the same title plain.
  auto ink_width = [&](int left) {
    int first = -1, last = -1;
    for (int x = left + 3; x < left + 95; ++x)
      for (int y = 3; y < 17; ++y)
        if (GetRValue(dib.at(x, y)) < 100) {
          if (first < 0) first = x;
          last = x;
        }
    return first < 0 ? 0 : last - first + 1;
  };
  EXPECT_GT(ink_width(0), ink_width(100));
  EXPECT_GT(ink_width(100), 10);
  // The gradient under everything: lighter above, darker below (between columns).
  EXPECT_GT(GetRValue(dib.at(99, 1)), GetRValue(dib.at(99, 18)));
  // Pressed: sunken while the button is down on it.
  h.down(150);
  dib.grab(h.header);
  EXPECT_EQ(dib.at(150, 0), shadow);
  EXPECT_EQ(dib.at(150, 1), black);
  EXPECT_EQ(dib.at(150, 19), white);
  h.move(150, 60);  // off the column: raised again
  dib.grab(h.header);
  EXPECT_EQ(dib.at(150, 1), white);
  h.up(150, 60);
  // A column that does not sort is never pressed.
  h.down(250);
  dib.grab(h.header);
  EXPECT_EQ(dib.at(250, 1), white);
  h.up(250);
  EXPECT_EQ(h.sort(), 2);
  set_header_font(previous);
  DeleteObject(font);
}

}  // namespace
