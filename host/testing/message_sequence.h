// What windows under test were sent, in order. A test adds what a window
// procedure of its own receives, or lets WindowMessages record one window
// from inside that window's procedure; then it asks for the messages of
// one number, their word parameters, or the numbers in order.
#pragma once

#include <windows.h>

#include <vector>

struct MessageRecord {
  HWND window;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

class MessageSequence {
 public:
  void add(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void clear() { records_.clear(); }
  const std::vector<MessageRecord>& all() const { return records_; }
  std::vector<MessageRecord> of(UINT message) const;
  std::vector<WPARAM> wparams_of(UINT message) const;
  std::vector<UINT> messages() const;  // the numbers, in the order they came

 private:
  std::vector<MessageRecord> records_;
};

// Records what one window is sent, before its own procedure sees it, for
// the recorder's life (the window is subclassed). `keep` picks the
// messages worth recording; all of them without one.
class WindowMessages : public MessageSequence {
 public:
  explicit WindowMessages(HWND window, bool (*keep)(UINT message) = nullptr);
  ~WindowMessages();
  WindowMessages(const WindowMessages&) = delete;
  WindowMessages& operator=(const WindowMessages&) = delete;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id, DWORD_PTR self);
  HWND window_;
  bool (*keep_)(UINT);
};
