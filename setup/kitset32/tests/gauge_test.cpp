// The progress gauge in a shown window: when it repaints and what it paints.
#include "setup/kitset32/gauge.h"

#include <gtest/gtest.h>

#include "host/testing/test_dib.h"

namespace {

int colour_queries = 0;
COLORREF parent_colour = CLR_INVALID;  // what the parent answers; CLR_INVALID leaves it

LRESULT CALLBACK parent_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == GGM_QUERYCOLOR) {
    ++colour_queries;
    if (parent_colour != CLR_INVALID) reinterpret_cast<gauge_color*>(lparam)->colour = parent_colour;
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// One shown parent for every test: hiding a shown window costs Wine seconds.
HWND shared_parent() {
  static HWND parent = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = parent_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "gauge_test_parent";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassA(&wc);
    register_gauge_class(GetModuleHandleA(nullptr));
    HWND window = CreateWindowExA(0, "gauge_test_parent", "gauge", WS_POPUP | WS_VISIBLE, 20, 20, 300, 100, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, window, reinterpret_cast<HMENU>(87),
                    nullptr, nullptr);
    return window;
  }();
  return parent;
}

class Gauge : public testing::Test {
 protected:
  void SetUp() override {
    gauge_ = create_gauge(shared_parent(), 87, 201, GAUGE_SHOW_PERCENT);
    ASSERT_NE(gauge_, nullptr);
    ShowWindow(GetDlgItem(shared_parent(), 87), SW_HIDE);
    UpdateWindow(gauge_);
    colour_queries = 0;
    parent_colour = CLR_INVALID;
  }
  void TearDown() override { DestroyWindow(gauge_); }
  LRESULT send(UINT message, WPARAM wparam, LPARAM lparam) { return SendMessageA(gauge_, message, wparam, lparam); }
  HWND gauge_ = nullptr;
};

TEST_F(Gauge, SitsOverItsItemWithTheItemsSize) {
  RECT rect;
  GetWindowRect(gauge_, &rect);
  MapWindowPoints(nullptr, shared_parent(), reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 10);
  EXPECT_EQ(rect.right - rect.left, 200);
  EXPECT_EQ(rect.bottom - rect.top, 24);
  EXPECT_EQ(GetDlgCtrlID(gauge_), 201);
}

TEST_F(Gauge, RepaintsOnlyWhenThePercentageRoseByMoreThanFive) {
  send(GGM_SETRANGE, 0, 1000);
  EXPECT_EQ(colour_queries, 1);
  struct Step {
    WPARAM bytes;
    int paints;  // after the step
  };
  // 3 %, 7 %, 12 %, 13 %, then beyond the range.
  const Step steps[] = {{30, 1}, {40, 2}, {50, 2}, {10, 3}, {1000, 4}, {10, 4}};
  for (const Step& s : steps) {
    send(GGM_ADVANCE, s.bytes, 0);
    EXPECT_EQ(colour_queries, s.paints) << s.bytes;
  }
  // 0 keeps the range; the position is set anew.
  send(GGM_SETRANGE, 0, 0);
  EXPECT_EQ(colour_queries, 5);
  send(GGM_ADVANCE, 60, 0);
  EXPECT_EQ(colour_queries, 6);  // 6 %: more than 5 points over the 0 painted last
}

TEST_F(Gauge, FlagsAndColours) {
  EXPECT_EQ(send(GGM_SETFLAGS, 0, 0), static_cast<LRESULT>(GAUGE_SHOW_PERCENT));
  EXPECT_EQ(send(GGM_SETFLAGS, 0, 1), 0);
  gauge_color red{nullptr, 0, 0, RGB(255, 0, 0)};
  send(GGM_SETCOLOR, 0, reinterpret_cast<LPARAM>(&red));
  gauge_color ignored{nullptr, 0, 1, RGB(0, 0, 255)};
  send(GGM_SETCOLOR, 0, reinterpret_cast<LPARAM>(&ignored));
  send(GGM_SETFLAGS, 0, 0);  // no text, so the pixels are bar and window only
  send(GGM_SETRANGE, 50, 100);
  TestDib dib(200, 24);
  dib.grab(gauge_);
  EXPECT_EQ(dib.at(20, 12), RGB(255, 0, 0));
  EXPECT_EQ(dib.at(180, 12), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(dib.count(RGB(255, 0, 0), 0, 0, 200, 24), 98 * 20);  // half of the inside, 2 px in

  parent_colour = RGB(0, 255, 0);  // the parent's answer wins
  send(GGM_SETRANGE, 0, 0);
  dib.grab(gauge_);
  EXPECT_EQ(dib.count(RGB(0, 255, 0)), 0);  // position 0: no bar
  send(GGM_SETRANGE, 200, 0);               // beyond the range: the whole width
  dib.grab(gauge_);
  EXPECT_EQ(dib.count(RGB(0, 255, 0)), 196 * 20);
}

}  // namespace
