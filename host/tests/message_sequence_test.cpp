// The message recorder sees what a window is sent, with its parameters,
// keeps only what its filter picks, and lets the window go untouched.
#include "host/testing/message_sequence.h"

#include <gtest/gtest.h>

namespace {

bool IsApp(UINT message) { return message >= WM_APP && message < WM_APP + 0x100; }

TEST(WindowMessages, RecordsWhatTheFilterPicksUntilItGoes) {
  HWND window = CreateWindowExW(0, L"STATIC", L"before", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  {
    WindowMessages got(window, IsApp);
    SendMessageW(window, WM_APP + 1, 5, 6);
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"after"));  // not picked, still handled
    PostMessageW(window, WM_APP + 2, 7, 0);
    MSG msg;
    while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_EQ(got.messages(), (std::vector<UINT>{WM_APP + 1, WM_APP + 2}));
    ASSERT_EQ(got.of(WM_APP + 1).size(), 1u);
    EXPECT_EQ(got.of(WM_APP + 1)[0].window, window);
    EXPECT_EQ(got.of(WM_APP + 1)[0].lparam, 6);
    EXPECT_EQ(got.wparams_of(WM_APP + 2), std::vector<WPARAM>{7});
    wchar_t text[16] = {};
    GetWindowTextW(window, text, 16);
    EXPECT_STREQ(text, L"after");
  }
  // Gone: the window works as before, and nothing records into freed memory.
  SendMessageW(window, WM_APP + 3, 0, 0);
  EXPECT_TRUE(IsWindow(window));
  DestroyWindow(window);
}

}  // namespace
