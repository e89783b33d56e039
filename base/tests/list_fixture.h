// List controls for the tests: rows of text in a LinkedList, a parent that
// answers the set-up request and records what the control tells it, and a
// painter that records its calls.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/linked_list.h"
#include "base/list_control.h"
#include "base/tests/control_host.h"

constexpr int LIST_ID = 77;
constexpr int ROW_HEIGHT = 16;

struct PaintCall {
  int position;  // 0 without a node
  bool pseudo;   // a blank pseudo-row (no data)
  RECT rect;
  int state;
};

struct Painter {
  std::vector<PaintCall> calls;
  void clear() { calls.clear(); }
  // Positions of the calls with a real row, in order.
  std::vector<int> rows() const;
};
void CALLBACK recording_painter(ListNode* node, HDC dc, const RECT* rect, int state, LPARAM painter);

// Rows whose data is their text (mode 0), level and flags settable.
class Rows {
 public:
  Rows() { list_init(&list, 4, LIST_MODE_REFERENCE, 0); }
  Rows(std::initializer_list<const char*> texts);
  explicit Rows(int count);  // "Row 1", "Row 2", ...
  ~Rows() { list_free_all(&list); }
  Rows(const Rows&) = delete;
  Rows& operator=(const Rows&) = delete;
  ListNode* add(const std::string& text, int level = 0, uint16_t flags = 0);
  ListNode* insert_before(ListNode* node, const std::string& text, int level = 0, uint16_t flags = 0);
  ListNode* at(int position) { return list_node_at(&list, position); }
  std::vector<int> with(uint16_t flag) const;  // positions of the rows carrying it
  std::vector<std::string> texts() const;
  LinkedList list{};

 private:
  std::deque<std::string> texts_;
};

// A control of `shown` whole rows (plus `extra` pixels) in a parent of its own.
struct ListWindow {
  ListWindow(LinkedList* list, uint32_t flags, int shown = 5, int extra = 4, int width = 200, int x = 10);
  ~ListWindow();
  ListWindow(const ListWindow&) = delete;
  ListWindow& operator=(const ListWindow&) = delete;

  LRESULT send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const {
    return SendMessageA(control, message, wparam, lparam);
  }
  void paint() const;            // a full repaint now
  int top() const;               // the first visible row
  int y_of(int position) const;  // the middle of a visible row
  void key(WPARAM key) const { send(WM_KEYDOWN, key, 0); }
  void click(int position, int x = 50) const;
  std::vector<Note> notes(UINT message) const { return parent.of(message); }
  HWND scroll_bar() const { return FindWindowExA(control, nullptr, "SCROLLBAR", nullptr); }

  TestParent parent;
  LduSetup setup{};
  Painter painter;
  std::map<UINT, LRESULT> answers;  // the parent's answer per notification
  // Asked before answers; true when it answered.
  std::function<bool(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* answer)> on;
  HWND control = nullptr;
};

// Shift and Ctrl as GetKeyState reports them, for the holder's life.
class HeldKeys {
 public:
  HeldKeys(bool shift, bool ctrl, bool alt = false);
  ~HeldKeys();
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  BYTE saved_[256];
};

// The control's clock: now() answers `tick`, and beeps are counted.
struct TestClock {
  TestClock();
  ~TestClock();
  TestClock(const TestClock&) = delete;
  TestClock& operator=(const TestClock&) = delete;
  static DWORD tick;
  static int beeps;
  LduClock previous;
};
