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
  previous_ = driver;
  driver = this;
  hook_ = SetWindowsHookExA(WH_CBT, hook, nullptr, GetCurrentThreadId());
}

DialogDriver::~DialogDriver() {
  if (hook_) UnhookWindowsHookEx(hook_);
  driver = previous_;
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

namespace {

struct window_search {
  DWORD process;
  const char* caption;
  HWND found;
};

BOOL CALLBACK find_process_dialog(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<window_search*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char caption[256] = "";
  GetWindowTextA(window, caption, sizeof caption);
  if (process != search->process || !IsWindowVisible(window) || lstrcmpA(caption, search->caption) != 0) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

DWORD run_program_with_dialog(const std::string& command_line, const char* caption,
                              const std::function<void(HWND dialog)>& answer, DWORD timeout_ms) {
  std::string line = command_line;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return 0xFFFFFFFF;
  window_search search{process.dwProcessId, caption, nullptr};
  for (DWORD waited = 0; !search.found && waited < timeout_ms; waited += 50) {
    Sleep(50);
    EnumWindows(find_process_dialog, reinterpret_cast<LPARAM>(&search));
  }
  DWORD code = 0xFFFFFFFF;
  if (search.found) {
    answer(search.found);
    if (WaitForSingleObject(process.hProcess, timeout_ms) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
  }
  if (code == 0xFFFFFFFF) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}
