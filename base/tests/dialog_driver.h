// Drives the modal dialogs of this thread: a step runs right after each
// dialog has handled WM_INITDIALOG (the library's own preparation done),
// where a test reads the dialog and posts its answers. A dialog ended by
// what was posted then never shows.
#pragma once

#include <windows.h>

#include <functional>

class DialogDriver {
 public:
  explicit DialogDriver(std::function<void(HWND dialog)> step);
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

 private:
  static LRESULT CALLBACK hook(int code, WPARAM wparam, LPARAM lparam);
  std::function<void(HWND)> step_;
  HHOOK hook_;
  DialogDriver* outer_;
};

// WM_COMMAND (id, code) from the dialog's control, posted.
void post_command(HWND dialog, int id, int code = 0);
