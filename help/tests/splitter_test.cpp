// The splitter driven as a user drags it: the cursor placed with
// SetCursorPos, then button down, move and button up sent to the bar.
#include <gtest/gtest.h>

#include <vector>

#include "base/tests/control_host.h"
#include "help/splitter.h"

namespace {

RECT child_rect(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  // A RECT is laid out as two POINTs, so a count of 2 converts both corners from screen
  // coordinates to the parent's client coordinates, the ones pane() places windows in.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

HWND pane(HWND parent, int left, int right) {
  return CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, left, 10, right - left, 290, parent, nullptr, nullptr,
                       nullptr);
}

// Two panes 4 pixels apart, 10 to 200 and 204 to 500, in a parent that answers the splitter's
// question about its limits.
class Splitter : public testing::Test {
 protected:
  void SetUp() override {
    first_ = pane(parent_.window(), 10, 200);
    second_ = pane(parent_.window(), 204, 500);
    // Reads limits_ at the moment the bar asks, so a test can change the limits between drags.
    // Zero still counts as an answer; the cases with 0 below expect a margin of 30 pixels from the
    // panes' outer edges.
    parent_.answer = [this](UINT message, WPARAM, LPARAM, LRESULT* answer) {
      if (message != WM_SPLITTER_GET_LIMITS) return false;
      *answer = limits_;
      return true;
    };
  }
  HWND make(uint32_t flags) {
    HWND bar = create_splitter(parent_.window(), first_, second_, 50, flags);
    EXPECT_NE(bar, nullptr);
    return bar;
  }
  POINT screen(int x, int y) {
    POINT p{x, y};
    ClientToScreen(parent_.window(), &p);
    return p;
  }
  // Picks the bar up 2 pixels inside its left edge and drops it where that
  // point would put the leading edge at `edge`.
  void drag(HWND bar, int edge) {
    RECT r = child_rect(bar);
    // The mouse messages carry 0 as their position, so the cursor has to tell the bar where it is.
    // For a bar at 199 and an edge of 249 the cursor goes from 201 to 251, a move of 50.
    POINT down = screen(r.left + 2, 100), up = screen(edge + 2, 100);
    SetCursorPos(down.x, down.y);
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SetCursorPos(up.x, up.y);
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, 0);
    SendMessageA(bar, WM_LBUTTONUP, 0, 0);
  }
  TestParent parent_{640, 400, 0, 0};
  HWND first_ = nullptr, second_ = nullptr;
  LRESULT limits_ = 0;
};

TEST_F(Splitter, CreationWidths) {
  HWND bar = make(SPLITTER_VERTICAL);
  RECT r = child_rect(bar);
  // The bar covers the gap and one pixel of each pane: from 200 - 1 = 199 to 204 + 1 = 205, hence
  // 6 wide.
  EXPECT_EQ(r.left, 199);
  EXPECT_EQ(r.right - r.left, 6) << "panes 4 apart";
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.bottom, 300);
  HWND alone = create_splitter(parent_.window(), first_, nullptr, 51, SPLITTER_VERTICAL);
  EXPECT_EQ(child_rect(alone).right - child_rect(alone).left, 3);
  // This second pane starts at 150, 50 before the first one ends, so the gap plus two pixels would
  // be -48 and the minimum width applies.
  HWND overlapping = create_splitter(parent_.window(), first_, pane(parent_.window(), 150, 300), 52, SPLITTER_VERTICAL);
  EXPECT_EQ(child_rect(overlapping).right - child_rect(overlapping).left, 3) << "never below 3";
}

TEST_F(Splitter, DropsWithinLimits) {
  struct Case {
    LRESULT limits;
    int drop_edge, expected_edge;
  } cases[] = {
      {0, 20, 40},                     // 10 px right of the first pane's left: 30 px from it
      {0, 480, 470},                   // within 30 px of the second pane's right
      {0, 199, 199},                   // where it was picked up
      {MAKELONG(100, 500), 50, 100},   // below the parent's low bound
      {MAKELONG(100, 500), 600, 500},  // above its high bound
      {MAKELONG(100, 500), 300, 300},
  };
  for (const Case& c : cases) {
    limits_ = c.limits;
    // Without SPLITTER_RESIZE_PANES the panes stay where they are, so each case starts with a new
    // bar at 199.
    HWND bar = make(SPLITTER_VERTICAL);
    parent_.clear();
    drag(bar, c.drop_edge);
    EXPECT_EQ(child_rect(bar).left, c.expected_edge) << c.drop_edge;
    auto moved = parent_.of(WM_SPLITTER_MOVED);
    ASSERT_EQ(moved.size(), 1u);
    // The message reports the move after limiting, not the cursor's: a drop at 20 ends at 40 and
    // gives 40 - 199 = -159, which the cast to int brings back as a negative number.
    EXPECT_EQ(int(moved[0].wparam), c.expected_edge - 199) << "signed distance";
    EXPECT_EQ(moved[0].lparam, 50) << "the control id";
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(bar);
  }
}

TEST_F(Splitter, PanesFollowOnlyWithFlag2) {
  HWND bar = make(SPLITTER_VERTICAL);
  drag(bar, 249);
  EXPECT_EQ(child_rect(first_).right, 200);
  EXPECT_EQ(child_rect(second_).left, 204);
  DestroyWindow(bar);

  bar = make(SPLITTER_VERTICAL | SPLITTER_RESIZE_PANES);
  drag(bar, 249);
  RECT f = child_rect(first_), s = child_rect(second_);
  EXPECT_EQ(f.left, 10);
  // The bar moved by 50, and so did both inner edges, 200 to 250 and 204 to 254. The gap stays 4
  // and the outer edges, 10 and 500, stay put.
  EXPECT_EQ(f.right, 250);
  EXPECT_EQ(f.bottom - f.top, 290);
  EXPECT_EQ(s.left, 254);
  EXPECT_EQ(s.right, 500);
}

TEST_F(Splitter, HorizontalBarMovesDown) {
  HWND top =
      CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 300, 100, parent_.window(), nullptr, nullptr, nullptr);
  HWND bottom = CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 10, 114, 300, 200, parent_.window(), nullptr,
                              nullptr, nullptr);
  HWND bar = create_splitter(parent_.window(), top, bottom, 53, SPLITTER_RESIZE_PANES);
  RECT r = child_rect(bar);
  EXPECT_EQ(r.top, 109);
  EXPECT_EQ(r.bottom - r.top, 6);
  // Caught at y 111, two pixels below the bar's top, and released at 161, so the top goes from 109
  // to 159.
  POINT down = screen(100, r.top + 2), up = screen(100, 161);
  SetCursorPos(down.x, down.y);
  SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SetCursorPos(up.x, up.y);
  SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, 0);
  SendMessageA(bar, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(child_rect(bar).top, 159);
  EXPECT_EQ(child_rect(top).bottom, 160);
  EXPECT_EQ(child_rect(bottom).top, 164);
  EXPECT_EQ(child_rect(bottom).bottom, 314);
}

TEST_F(Splitter, TrackLineFollowsAndIsGoneAfterTheDrop) {
  HWND bar = make(SPLITTER_VERTICAL);
  // Paints what the parent still has pending, so that a late repaint is not taken for the track
  // line when pixels are compared.
  UpdateWindow(parent_.window());
  HDC dc = GetDC(parent_.window());
  auto column = [&](int x) {
    std::vector<COLORREF> pixels;
    for (int y = 100; y < 120; ++y) pixels.push_back(GetPixel(dc, x, y));
    return pixels;
  };
  // The line runs down the cursor's column between the bar's top and bottom.
  auto before = column(300), before_down = column(201);
  RECT r = child_rect(bar);
  POINT down = screen(r.left + 2, 100), up = screen(300, 100);
  SetCursorPos(down.x, down.y);
  SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SetCursorPos(up.x, up.y);
  SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, 0);
  EXPECT_NE(column(300), before) << "the line while dragging";
  EXPECT_EQ(column(201), before_down) << "moved on, not left behind";
  SendMessageA(bar, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(column(300), before);
  ReleaseDC(parent_.window(), dc);
}

}  // namespace
