// Two modules built with the layer live in one process: each registers the
// same class names with its own instance and unregisters them on unload.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/components/forms.h"

namespace {

struct Probe {
  HMODULE module = nullptr;
  HWND(WINAPI* create)(HWND) = nullptr;
  void(WINAPI* destroy)(HWND) = nullptr;
  int(WINAPI* clicks)() = nullptr;
  int(WINAPI* find)(HWND) = nullptr;
  explicit Probe(const char* name) : module(LoadLibraryA(name)) {
    if (!module) return;
    create = reinterpret_cast<decltype(create)>(GetProcAddress(module, "probe_create"));
    destroy = reinterpret_cast<decltype(destroy)>(GetProcAddress(module, "probe_destroy"));
    clicks = reinterpret_cast<decltype(clicks)>(GetProcAddress(module, "probe_clicks"));
    find = reinterpret_cast<decltype(find)>(GetProcAddress(module, "probe_find"));
  }
};

void click(HWND w) {
  SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

TEST(Modules, TwoModulesWithTheLayerRegisterTheirOwnClassesAndBothWork) {
  comp::TForm host(nullptr);
  host.Show();
  Probe a("components_a_probe.dll"), b("components_b_probe.dll");
  ASSERT_TRUE(a.create && b.create);
  HWND wa = a.create(host.Handle()), wb = b.create(host.Handle());
  ASSERT_TRUE(wa && wb);

  wchar_t text[8];
  GetWindowTextW(wa, text, 8);
  EXPECT_STREQ(text, L"a");
  GetWindowTextW(wb, text, 8);
  EXPECT_STREQ(text, L"b");
  EXPECT_EQ(reinterpret_cast<HMODULE>(static_cast<UINT_PTR>(GetClassLongW(wa, GCL_HMODULE))), a.module);
  EXPECT_EQ(reinterpret_cast<HMODULE>(static_cast<UINT_PTR>(GetClassLongW(wb, GCL_HMODULE))), b.module);
  EXPECT_EQ(GetClassLongPtrW(wa, GCL_STYLE) & CS_GLOBALCLASS, 0u);
  // The windows are not the test program's own layer windows.
  EXPECT_EQ(comp::TWinControl::FindControl(wa), nullptr);

  click(wa);
  click(wa);
  click(wb);
  EXPECT_EQ(a.clicks(), 2);
  EXPECT_EQ(b.clicks(), 1);

  a.destroy(wa);
  ASSERT_TRUE(a.find);
  EXPECT_EQ(a.find(host.Handle()), 1);  // the find dialog's hidden receiver has a class too
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  EXPECT_TRUE(GetClassInfoExW(a.module, L"TProbePanel", &wc));
  EXPECT_TRUE(GetClassInfoExW(a.module, L"TFindDialogReceiver", &wc));
  HMODULE gone = a.module;
  FreeLibrary(a.module);
  // Unregistered with the module.
  EXPECT_FALSE(GetClassInfoExW(gone, L"TProbePanel", &wc));
  EXPECT_FALSE(GetClassInfoExW(gone, L"TFindDialogReceiver", &wc));

  // The other module goes on working, and can make new windows.
  click(wb);
  EXPECT_EQ(b.clicks(), 2);
  HWND again = b.create(host.Handle());
  ASSERT_TRUE(again);
  b.destroy(again);
  b.destroy(wb);
  EXPECT_FALSE(IsWindow(wb));
  FreeLibrary(b.module);
}

}  // namespace
