#include "setup/kitset32/tests/dialog_driver.h"

namespace {
DialogDriver* driver = nullptr;
}

std::string dialog_item_text(HWND dialog, int id) {
  char text[512] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void post_click(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

DialogDriver::DialogDriver() {
  driver = this;
  hook_ = SetWindowsHookExA(WH_CBT, hook, nullptr, GetCurrentThreadId());
}

DialogDriver::~DialogDriver() {
  if (hook_) UnhookWindowsHookEx(hook_);
  driver = nullptr;
}

LRESULT CALLBACK DialogDriver::hook(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_ACTIVATE && driver) {
    HWND window = reinterpret_cast<HWND>(wparam);
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "#32770") == 0 && driver->seen_.insert(window).second) {
      driver->fresh_.push_back(window);
      SetTimer(nullptr, 0, 10, tick);
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

void CALLBACK DialogDriver::tick(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  DialogDriver* self = driver;
  while (self && !self->fresh_.empty()) {
    HWND dialog = self->fresh_.front();
    self->fresh_.pop_front();
    if (!IsWindow(dialog)) continue;
    std::string heading = dialog_item_text(dialog, 7001);
    if (heading.empty()) heading = dialog_item_text(dialog, 0xFFFF);  // a message box's text
    if (heading.empty()) {
      char caption[256] = "";
      GetWindowTextA(dialog, caption, sizeof caption);
      heading = caption;
    }
    self->log_.push_back(heading + "|" + dialog_item_text(dialog, 1001) + "|" + dialog_item_text(dialog, 1002));
    Action action;
    if (!self->actions_.empty()) {
      action = std::move(self->actions_.front());
      self->actions_.pop_front();
    }
    if (action) action(dialog);
    else post_click(dialog, IDOK);
  }
}
