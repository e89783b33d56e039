// What Scrivel's window tests share: exports found by name, the one
// long-lived top-level window the editors live in, the message pump and
// answering the next modal dialog as a user would.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

template <class F>
F export_of(HMODULE module, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Shown and kept for the whole run: hiding a top-level window costs Wine
// seconds without a window manager.
inline HWND test_frame() {
  static HWND window = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "ScrivelTestFrame";
    RegisterClassA(&wc);
    return CreateWindowA(wc.lpszClassName, "Scrivel test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 560, nullptr,
                         nullptr, wc.hInstance, nullptr);
  }();
  return window;
}

inline void pump_messages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// The next modal dialog of this thread gets `items` typed into it and is
// closed with `button` (IDOK or IDCANCEL).
struct DialogAnswer {
  int button = IDCANCEL;
  std::vector<std::pair<int, std::string>> items;
  std::vector<int> checks;  // buttons checked
};
inline DialogAnswer& next_dialog_answer() {
  static DialogAnswer answer;
  return answer;
}
// The thread's shown dialog, found without asking which window is active:
// another program of a parallel run may hold the activation.
inline BOOL CALLBACK take_dialog(HWND window, LPARAM out) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof name);
  if (std::strcmp(name, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(out) = window;
  return FALSE;
}
inline HWND shown_dialog() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), take_dialog, reinterpret_cast<LPARAM>(&found));
  return found;
}
inline void CALLBACK answer_dialog(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = shown_dialog();
  if (!dialog) return;
  KillTimer(nullptr, id);
  for (const auto& item : next_dialog_answer().items) SetDlgItemTextA(dialog, item.first, item.second.c_str());
  for (int check : next_dialog_answer().checks) CheckDlgButton(dialog, check, BST_CHECKED);
  PostMessageA(dialog, WM_COMMAND, WPARAM(next_dialog_answer().button), 0);
}
inline void answer_next_dialog(int button, std::vector<std::pair<int, std::string>> items = {},
                               std::vector<int> checks = {}) {
  next_dialog_answer() = {button, std::move(items), std::move(checks)};
  SetTimer(nullptr, 0, 50, answer_dialog);
}
