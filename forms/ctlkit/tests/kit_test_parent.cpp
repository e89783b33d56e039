/*
 * Provides the parent window that the control tests talk to: it answers the controls' questions
 * from a KitParent's fields and records what they report. A global test environment registers the
 * window classes before the first test. Constructing a KitParent makes it the current one and
 * creates its window inside a shared top-level window; parent_proc then finds the object through
 * that pointer. One KitParent may live at a time, as the destructor clears the pointer.
 */
#include "forms/ctlkit/tests/kit_test_parent.h"

#include <gtest/gtest.h>

#include "forms/ctlkit/frame3d.h"
#include "forms/ctlkit/headctrl.h"

namespace {

KitParent* current = nullptr;

LRESULT CALLBACK parent_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Messages sent while the window is still being created come before `window` is set and get the
  // default handling, as do those for the shared desktop window.
  if (current && current->window == window) {
    switch (message) {
      case LDUN_GETDESCRIPTOR:
        *reinterpret_cast<listselect_desc*>(lparam) = current->desc;
        current->notes.add(window, message, wparam, 0);
        return 0;
      case LDUN_GETDRAGCURSOR:
        current->notes.add(window, message, wparam, lparam);
        return reinterpret_cast<LRESULT>(current->drag_cursor);
      case LDUN_DROP:
        // Copied now, because the recorded lparam is just an address.
        current->drop_point = *reinterpret_cast<POINT*>(lparam);
        current->notes.add(window, message, wparam, lparam);
        return 0;
      case LDUN_PAINT: return 0;
      case WM_COMMAND:
      case LDUN_KEY:
      case LDUN_FOCUS:
      case LDUN_SELECT:
      case LDUN_DBLCLK:
      case LDUN_RCLICK: current->notes.add(window, message, wparam, lparam); return 0;
    }
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// Class registration once per process, as a module's entry does it.
struct KitClasses : ::testing::Environment {
  void SetUp() override {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ASSERT_TRUE(register_listselect_classes(instance));
    ASSERT_TRUE(register_headctrl_class(instance));
    WNDCLASSA wc{};
    wc.lpfnWndProc = parent_proc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "kit_test_parent";
    RegisterClassA(&wc);
  }
};
const auto* environment = ::testing::AddGlobalTestEnvironment(new KitClasses);

}  // namespace

// Wine waits two seconds whenever a shown top-level window goes, so the
// tests keep one and put everything else inside it.
HWND kit_test_desktop() {
  // Created on the first call, by which time the environment has registered the class.
  static HWND desktop = CreateWindowExA(0, "kit_test_parent", "kit tests", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700,
                                        nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  return desktop;
}

void kit_test_pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

KitParent::KitParent() {
  current = this;
  window = CreateWindowExA(0, "kit_test_parent", "", WS_CHILD | WS_VISIBLE, 10, 10, 500, 400, kit_test_desktop(),
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

KitParent::~KitParent() {
  // `current` is still set here, so messages sent during destruction are answered too.
  DestroyWindow(window);
  current = nullptr;
}
