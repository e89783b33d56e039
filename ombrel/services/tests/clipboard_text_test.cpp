// Global memory blocks and the clipboard.
#include <windows.h>

#include <gtest/gtest.h>

#include "ombrel/services/clipboard_text.h"
#include "ombrel/services/str_platform.h"
#include "ombrel/services/tests/services_test_support.h"

using namespace StrTools;
using namespace services_test;

namespace {

// Checks the text blocks and clipboard calls against the real system clipboard. Text goes into a
// movable global block or onto the clipboard, comes back through the matching reader, and is
// compared along with its size and what else remains there. The clipboard is shared by the whole
// desktop, so each clipboard test first puts down known content. The last test has a second thread
// hold the clipboard open, and two events keep both threads in step.
TEST(GlobalMemory, BlocksHoldTheTextAndItsNul) {
  HGLOBAL a = StrToGlobalA("abc");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(GlobalSize(a), 4u);
  EXPECT_TRUE(GlobalFlags(a) != GMEM_INVALID_HANDLE);
  EXPECT_EQ(GlobalToStrA(a, true), "abc");
  HGLOBAL w = StrToGlobal(u"ab\u00e4");
  ASSERT_NE(w, nullptr);
  // Three UTF-16 units and the NUL, two bytes each: 4 * 2 = 8.
  EXPECT_EQ(GlobalSize(w), 8u);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(w))), u"ab\u00e4");
  GlobalUnlock(w);
  GlobalFree(w);
  EXPECT_EQ(StrToGlobalA(""), nullptr);
  EXPECT_EQ(StrToGlobal(u""), nullptr);
  EXPECT_EQ(GlobalToStrA(nullptr, true), "");

  HGLOBAL bare = GlobalAlloc(GMEM_MOVEABLE, 3);  // no NUL: never read past the block
  memcpy(GlobalLock(bare), "xyz", 3);
  GlobalUnlock(bare);
  std::string text = GlobalToStrA(bare, false);
  EXPECT_EQ(text.substr(0, 3), "xyz");
  // The system may round a block up, so the text can be longer than the three bytes written; only
  // the block's size bounds it.
  EXPECT_LE(text.size(), GlobalSize(bare));
  GlobalFree(bare);
}

TEST(Clipboard, RoundTripWithAndWithoutAnOwner) {
  HWND owner = MakeWindow(L"OmbrelClipOwner", HostWindow(), WS_CHILD, 0, 0, 1, 1);
  UINT marker = RegisterClipboardFormatW(L"OmbrelServicesTestMarker");
  // Leaves a private format as the sole content, so a later look for it tells whether the
  // clipboard was emptied in between. The system owns the block once it is set, so it is not freed
  // here.
  auto put_marker = [&] {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    SetClipboardData(marker, GlobalAlloc(GMEM_MOVEABLE, 4));
    CloseClipboard();
  };

  put_marker();
  std::u16string text = u"Gr\u00fc\u00dfe";
  ASSERT_TRUE(SetClipboardText(text, owner));
  EXPECT_FALSE(IsClipboardFormatAvailable(marker));   // emptied first
  EXPECT_EQ(GetClipboardTextA(false), ToAnsi(text));  // the system's plain text of it
  EXPECT_EQ(GetClipboardTextA(true), ToAnsi(text));
  // Reading with true also empties the clipboard; the read with false before it left the text in
  // place.
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(GetClipboardTextA(false), "");

  put_marker();
  ASSERT_TRUE(SetClipboardText(u"beside", nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(marker));  // what was there stays
  EXPECT_EQ(GetClipboardTextA(true), "beside");

  DestroyWindow(owner);
}

// Shared by the test and its helper thread. `held` is written before `opened` is set and read
// after that event is waited for, so it needs no lock.
struct THolder {
  HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  bool held = false;
};

DWORD WINAPI HoldClipboard(void* data) {
  auto& h = *static_cast<THolder*>(data);
  // Wine lets two threads open it without a window: this one has a window.
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  h.held = OpenClipboard(window);
  SetEvent(h.opened);
  WaitForSingleObject(h.release, 10000);
  if (h.held) CloseClipboard();
  // A window can be destroyed by its own thread alone, so this happens here and not in the test.
  DestroyWindow(window);
  return 0;
}

TEST(Clipboard, HeldByAnotherThreadGivesFalseAndNothing) {
  ASSERT_TRUE(SetClipboardText(u"before", nullptr));
  THolder holder;
  HANDLE thread = CreateThread(nullptr, 0, HoldClipboard, &holder, 0, nullptr);
  WaitForSingleObject(holder.opened, 10000);
  ASSERT_TRUE(holder.held);
  EXPECT_FALSE(SetClipboardText(u"x", nullptr));
  EXPECT_EQ(GetClipboardTextA(false), "");
  // The thread closes the clipboard after this event, so the wait for its end comes before the
  // last read.
  SetEvent(holder.release);
  WaitForSingleObject(thread, 10000);
  CloseHandle(thread);
  CloseHandle(holder.opened);
  CloseHandle(holder.release);
  EXPECT_EQ(GetClipboardTextA(true), "before");  // closed again on every path
}

}  // namespace
