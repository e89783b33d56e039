// A module that links the base library, as each deliverable does: two
// copies of it show that their window classes stay apart.
#include <windows.h>

#include "base/tab_control.h"
#include "base/window_classes.h"
#include "boundary/guard.h"

extern "C" {

HWND WINAPI module_make_tab(HWND parent) {
  return boundary::Guard("module_make_tab", static_cast<HWND>(nullptr), [&] {
    const RECT r{0, 0, 200, 24};
    HWND tabs = create_tab_control(parent, &r, 1, "", 0);
    if (tabs) SendMessageA(tabs, TAB_ADD, 0, reinterpret_cast<LPARAM>("only"));
    return tabs;
  });
}

HINSTANCE WINAPI module_class_module() { return base_class_instance(TAB_CONTROL_CLASS); }
}
