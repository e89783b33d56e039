// Ombrel.dll as a host meets it: loaded by name, entries found by their
// plain names, each called with exactly its stdcall words on the stack,
// and loaded, used and unloaded more than once, its thread hooks with it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "interfaces/form_api.h"
#include "interfaces/renderer_api.h"
#include "zezi/tests/stack_thunk.h"

namespace {

uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

BOOL CALLBACK ListWindow(HWND window, LPARAM list) {
  // The form API's text converter keeps a hidden owner window; nothing
  // may show.
  if (!IsWindowVisible(window)) return TRUE;
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  reinterpret_cast<std::vector<std::string>*>(list)->push_back(name);
  return TRUE;
}

// The classes of the thread's visible top-level windows.
std::vector<std::string> ThreadWindows() {
  std::vector<std::string> classes;
  EnumThreadWindows(GetCurrentThreadId(), &ListWindow, reinterpret_cast<LPARAM>(&classes));
  std::sort(classes.begin(), classes.end());
  return classes;
}

HWND FrameWindow() {
  static HWND frame = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OmbrelAbiFrame";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                           wc.hInstance, nullptr);
  }();
  return frame;
}

// A sent and a posted message through the thread: each passes the
// thread's hooks.
void MessagesThroughTheThread(HWND window) {
  SendMessageW(window, WM_NULL, 0, 0);
  PostMessageW(window, WM_KEYDOWN, 'A', 0);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

struct Call {
  const char* name;
  uint32_t words;
};
constexpr Call kExports[] = {{"CreateViewer", 7}, {"ViewerCommand", 4}, {"FORMINIT", 6}, {"FORMPROC", 4}};

TEST(OmbrelAbi, PlainNamesOnly) {
  HMODULE module = LoadLibraryW(L"Ombrel.dll");
  ASSERT_NE(module, nullptr);
  for (const Call& call : kExports) {
    EXPECT_NE(GetProcAddress(module, call.name), nullptr) << call.name;
    std::string decorated = std::string(call.name) + "@" + std::to_string(call.words * 4);
    EXPECT_EQ(GetProcAddress(module, decorated.c_str()), nullptr) << decorated;
    EXPECT_EQ(GetProcAddress(module, ("_" + decorated).c_str()), nullptr) << decorated;
  }
  FreeLibrary(module);
}

// Each round is a host session: before FORMINIT every renderer call goes
// to VarnHtml (which may be absent), then the form entries, then unload.
TEST(OmbrelAbi, EveryCallPopsItsWordsAcrossLoadAndUnload) {
  HWND frame = FrameWindow();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    HMODULE module = LoadLibraryW(L"Ombrel.dll");
    ASSERT_NE(module, nullptr);
    int32_t moved = -1;

    RECT bounds{0, 0, 100, 100};
    const uint32_t create[] = {Word(&bounds), Word(frame), 7, 0, 0, 0, 0};
    call_counting_pops(reinterpret_cast<void*>(GetProcAddress(module, "CreateViewer")), create, 7, &moved);
    EXPECT_EQ(moved, 0) << "CreateViewer";

    const uint32_t command[] = {0, VC_SHOW, 0, 0};
    call_counting_pops(reinterpret_cast<void*>(GetProcAddress(module, "ViewerCommand")), command, 4, &moved);
    EXPECT_EQ(moved, 0) << "ViewerCommand";

    const std::vector<std::string> windows_before = ThreadWindows();
    char proc_name[16];
    std::memset(proc_name, 'x', sizeof proc_name);
    HWND out_window = nullptr;
    const uint32_t init[] = {static_cast<uint32_t>(round * 1000),
                             static_cast<uint32_t>(round),
                             Word(frame),
                             0,
                             Word(&out_window),
                             Word(proc_name)};
    int32_t result = call_counting_pops(reinterpret_cast<void*>(GetProcAddress(module, "FORMINIT")), init, 6, &moved);
    EXPECT_EQ(moved, 0) << "FORMINIT";
    EXPECT_EQ(result & 0xFFFF, 1);
    EXPECT_STREQ(proc_name, "FORMPROC");
    EXPECT_EQ(out_window, nullptr);
    EXPECT_EQ(ThreadWindows(), windows_before);

    const uint32_t proc[] = {Word(frame), WM_FM_EVENT, 0, 0};
    result = call_counting_pops(reinterpret_cast<void*>(GetProcAddress(module, "FORMPROC")), proc, 4, &moved);
    EXPECT_EQ(moved, 0) << "FORMPROC";
    EXPECT_EQ(result, 0);

    // With a form window bound, viewer 0 is Ombrel's own: 0 for any code.
    const uint32_t after[] = {0, 3690, 0, 0};
    result = call_counting_pops(reinterpret_cast<void*>(GetProcAddress(module, "ViewerCommand")), after, 4, &moved);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(result, 0);

    MessagesThroughTheThread(frame);  // the hooks at work
    EXPECT_TRUE(FreeLibrary(module));
    MessagesThroughTheThread(frame);
    // Gone with the module: a hook left behind would crash, or under Wine
    // load the module again to run.
    EXPECT_EQ(GetModuleHandleW(L"Ombrel.dll"), nullptr);
  }
}

}  // namespace
