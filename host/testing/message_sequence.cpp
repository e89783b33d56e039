/*
 * Keeps window messages in arrival order and answers queries by copying out the matching records.
 * WindowMessages feeds the same list from a subclass procedure, which records a message and then
 * passes it on unchanged.
 */
#include "host/testing/message_sequence.h"

#include <commctrl.h>

#include "boundary/guard.h"

void MessageSequence::add(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  records_.push_back({window, message, wparam, lparam});
}

std::vector<MessageRecord> MessageSequence::of(UINT message) const {
  std::vector<MessageRecord> found;
  for (const MessageRecord& r : records_)
    if (r.message == message) found.push_back(r);
  return found;
}

std::vector<WPARAM> MessageSequence::wparams_of(UINT message) const {
  std::vector<WPARAM> found;
  for (const MessageRecord& r : records_)
    if (r.message == message) found.push_back(r.wparam);
  return found;
}

std::vector<UINT> MessageSequence::messages() const {
  std::vector<UINT> numbers;
  for (const MessageRecord& r : records_) numbers.push_back(r.message);
  return numbers;
}

WindowMessages::WindowMessages(HWND window, bool (*keep)(UINT)) : window_(window), keep_(keep) {
  // The recorder's address is both the subclass id, so two recorders on one window stay separate,
  // and the data Proc gets back as self.
  SetWindowSubclass(window_, Proc, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this));
}

WindowMessages::~WindowMessages() {
  // The window may have been destroyed before the recorder.
  if (IsWindow(window_)) RemoveWindowSubclass(window_, Proc, reinterpret_cast<UINT_PTR>(this));
}

LRESULT CALLBACK WindowMessages::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                      DWORD_PTR self) {
  auto* recorder = reinterpret_cast<WindowMessages*>(self);
  // Recording comes first, so messages sent while this one is handled follow it in the list.
  if (!recorder->keep_ || recorder->keep_(message))
    boundary::GuardVoid("message recorder", [&] { recorder->add(window, message, wparam, lparam); });
  return DefSubclassProc(window, message, wparam, lparam);
}
