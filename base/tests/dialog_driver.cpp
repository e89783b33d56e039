/*
 * Hooks the current thread's window calls and passes a dialog that has just handled WM_INITDIALOG
 * to the step of the current driver. Drivers nest through the shared variable current: the
 * constructor remembers the previous one and the destructor restores it, so they must be destroyed
 * in reverse order of creation.
 */
#include "base/tests/dialog_driver.h"

namespace {
DialogDriver* current = nullptr;
}

DialogDriver::DialogDriver(std::function<void(HWND)> step)
    : step_(std::move(step)),
      hook_(SetWindowsHookExA(WH_CALLWNDPROCRET, hook, nullptr, GetCurrentThreadId())),
      outer_(current) {
  current = this;
}

DialogDriver::~DialogDriver() {
  current = outer_;
  if (hook_) UnhookWindowsHookEx(hook_);
}

LRESULT CALLBACK DialogDriver::hook(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION && current) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
    if (call->message == WM_INITDIALOG && current->step_) current->step_(call->hwnd);
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

void post_command(HWND dialog, int id, int code) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
