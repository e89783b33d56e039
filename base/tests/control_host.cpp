/*
 * Gives control tests real windows and captures what the controls send. Each TestParent is a child
 * of the shared top window; its procedure finds the object through the window's user data, records
 * commands and private messages, and replies from the answer callback or the preset fields. Posted
 * messages arrive when pump_messages runs, unless take_posted removes them first.
 */
#include "base/tests/control_host.h"

#include <cstring>

#include "base/bitmap_button.h"
#include "base/toolbar.h"

namespace {

constexpr char PARENT_CLASS[] = "base_test_parent";
constexpr char TOP_CLASS[] = "base_test_top";

ATOM register_class(const char* name, WNDPROC procedure) {
  WNDCLASSA wc{};
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // Windows takes a system colour in place of a brush only as its index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpfnWndProc = procedure;
  wc.lpszClassName = name;
  return RegisterClassA(&wc);
}

}  // namespace

HWND test_top_window() {
  // The initialiser runs on the first call only; later calls return the same handle and do not
  // activate the window again.
  static HWND top = [] {
    register_class(TOP_CLASS, DefWindowProcA);
    HWND window = CreateWindowExA(0, TOP_CLASS, "base control tests", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(window);
    SetActiveWindow(window);
    pump_messages();
    return window;
  }();
  return top;
}

void pump_messages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

std::vector<MSG> take_posted(HWND window, UINT message) {
  std::vector<MSG> found;
  MSG m;
  while (PeekMessageA(&m, window, message, message, PM_REMOVE)) found.push_back(m);
  return found;
}

TestParent::TestParent(int width, int height, int x, int y) {
  [[maybe_unused]] static const ATOM parent_class = register_class(PARENT_CLASS, proc);
  // The last argument carries this object to proc, which stores it at WM_NCCREATE; until then self
  // is null.
  window_ = CreateWindowExA(0, PARENT_CLASS, "", WS_CHILD | WS_VISIBLE, x, y, width, height, test_top_window(), nullptr,
                            GetModuleHandleA(nullptr), this);
}

TestParent::~TestParent() {
  if (window_) DestroyWindow(window_);
  pump_messages();
}

LRESULT CALLBACK TestParent::proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TestParent*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self && (message == WM_COMMAND || message >= WM_USER)) {
    // Recorded before the callback runs, so answer can already see this message in notes().
    self->notes_.add(window, message, wparam, lparam);
    LRESULT result = 0;
    if (self->answer && self->answer(message, wparam, lparam, &result)) return result;
    if (message == BBN_GETTIP && lparam) {
      // strncpy adds no zero when the text fills the space, hence the next line; longer tips are
      // cut to BUTTON_TIP_SIZE - 1 characters.
      std::strncpy(reinterpret_cast<char*>(lparam), self->tip_answer.c_str(), BUTTON_TIP_SIZE - 1);
      reinterpret_cast<char*>(lparam)[BUTTON_TIP_SIZE - 1] = 0;
    }
    if (message == NTBM_PARENTQUERY) return self->parent_query_answer;
    return 0;
  }
  if (message == WM_ERASEBKGND && self) {
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(self->background);
    FillRect(reinterpret_cast<HDC>(wparam), &client, brush);
    DeleteObject(brush);
    return 1;
  }
  // Cleared here so that the destructor does not destroy a window that is already gone.
  if (message == WM_NCDESTROY && self) self->window_ = nullptr;
  return DefWindowProcA(window, message, wparam, lparam);
}
