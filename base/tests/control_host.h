// The windows the control tests put their controls in: one captioned
// top-level window for the whole run (Wine takes seconds to hide or
// destroy a shown one), and a parent inside it per test that records what
// its controls tell it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "host/testing/message_sequence.h"

using Note = MessageRecord;

class TestParent {
 public:
  explicit TestParent(int width = 600, int height = 400, int x = 10, int y = 10);
  ~TestParent();
  TestParent(const TestParent&) = delete;
  TestParent& operator=(const TestParent&) = delete;

  HWND window() const { return window_; }
  // Every WM_COMMAND and private message (WM_USER and up) received.
  const std::vector<Note>& notes() const { return notes_.all(); }
  std::vector<Note> of(UINT message) const { return notes_.of(message); }
  void clear() { notes_.clear(); }

  COLORREF background = GetSysColor(COLOR_BTNFACE);  // what WM_ERASEBKGND paints
  std::string tip_answer;                            // copied into a BBN_GETTIP buffer
  LRESULT parent_query_answer = 0;                   // NTBM_PARENTQUERY
  // Asked first for every recorded message; true when it set the answer.
  std::function<bool(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* answer)> answer;

 private:
  static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  HWND window_ = nullptr;
  MessageSequence notes_;
};

// The run's top-level window: captioned, shown and active.
HWND test_top_window();
// Dispatches what is queued for this thread.
void pump_messages();
// Posted messages of that number now queued for the window (taken out).
std::vector<MSG> take_posted(HWND window, UINT message);

inline LPARAM point_lparam(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
