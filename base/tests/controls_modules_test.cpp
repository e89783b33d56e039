// Two modules that each link the base library register its classes under
// their own handles, work side by side and unregister them when unloaded.
#include <gtest/gtest.h>

#include "base/tab_control.h"
#include "base/tests/control_host.h"

namespace {

using MakeTab = HWND(WINAPI*)(HWND);
using ClassModule = HINSTANCE(WINAPI*)();

// Loads a probe library and looks up its two exports by name. It has no destructor: the test frees
// the libraries itself, because unloading is part of what it checks.
struct Module {
  HMODULE handle;
  MakeTab make;
  ClassModule class_module;
  explicit Module(const char* name) : handle(LoadLibraryA(name)) {
    make = reinterpret_cast<MakeTab>(GetProcAddress(handle, "module_make_tab"));
    class_module = reinterpret_cast<ClassModule>(GetProcAddress(handle, "module_class_module"));
  }
};

TEST(ControlModules, EachCopyHasItsOwnClasses) {
  TestParent parent;
  Module a("controls_a_probe.dll"), b("controls_b_probe.dll");
  ASSERT_TRUE(a.handle && a.make && b.handle && b.make);
  HWND from_a = a.make(parent.window()), from_b = b.make(parent.window());
  ASSERT_NE(from_a, nullptr);
  ASSERT_NE(from_b, nullptr);
  EXPECT_EQ(a.class_module(), a.handle);
  EXPECT_EQ(b.class_module(), b.handle);
  // The class must belong to the library that made the window, not to the test program.
  EXPECT_EQ(reinterpret_cast<HMODULE>(GetClassLongPtrA(from_a, GCLP_HMODULE)), a.handle);
  EXPECT_EQ(reinterpret_cast<HMODULE>(GetClassLongPtrA(from_b, GCLP_HMODULE)), b.handle);
  // Different procedure addresses show that each window runs its own library's copy of the code.
  EXPECT_NE(GetClassLongPtrA(from_a, GCLP_WNDPROC), GetClassLongPtrA(from_b, GCLP_WNDPROC));
  EXPECT_EQ(SendMessageA(from_a, TAB_GETFLAGS, TAB_STYLE_INDEX, 0), 0);
  // Both windows go first: a class cannot be unregistered while a window uses it, and the window
  // procedure lives in the library about to be unloaded.
  DestroyWindow(from_a);
  DestroyWindow(from_b);
  ASSERT_TRUE(FreeLibrary(a.handle));
  WNDCLASSA info{};
  EXPECT_FALSE(GetClassInfoA(a.handle, TAB_CONTROL_CLASS, &info));  // gone with its module
  EXPECT_TRUE(GetClassInfoA(b.handle, TAB_CONTROL_CLASS, &info));
  // Unloading the first library must leave the second able to create working controls.
  HWND again = b.make(parent.window());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(SendMessageA(again, TAB_ADD, 0, reinterpret_cast<LPARAM>("second")), 1);
  DestroyWindow(again);
  FreeLibrary(b.handle);
}

}  // namespace
