// The kit's window utilities and its 3D frame, under Wine.
#include "forms/ctlkit/kit_window.h"

#include <gtest/gtest.h>

#include <string>

#include "forms/ctlkit/frame3d.h"
#include "host/testing/test_dib.h"
#include "forms/ctlkit/tests/kit_test_parent.h"

namespace {

TEST(KitWindow, CenterOnDesktopKeepsFivePixelsFromTopLeft) {
  RECT desktop;
  GetClientRect(GetDesktopWindow(), &desktop);
  struct Case {
    // Centring alone would put the oversized window at (-150, -100), half of the 300 and 200
    // pixels it exceeds the desktop by; the limit brings it to (5, 5).
    int width, height;
    bool oversized;
  } cases[] = {{desktop.right + 300, desktop.bottom + 200, true}, {200, 100, false}};
  for (const Case& c : cases) {
    // Never shown: a hidden top-level window costs nothing to destroy.
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, c.width, c.height, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    center_on_desktop(window);
    RECT rect;
    GetWindowRect(window, &rect);
    if (c.oversized) {
      EXPECT_EQ(rect.left, 5);
      EXPECT_EQ(rect.top, 5);
    } else {
      EXPECT_EQ(rect.left, (desktop.right - c.width) / 2);
      EXPECT_EQ(rect.top, (desktop.bottom - c.height) / 2);
    }
    DestroyWindow(window);
  }
}

TEST(KitWindow, EditPrintfInsertsAtMost255CharactersAtTheCaret) {
  KitParent parent;
  HWND edit = CreateWindowExA(0, "EDIT", "[]", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 200, 20, parent.window,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  // Puts the caret between the two brackets, so the result shows that text is inserted there
  // rather than appended or replaced.
  SendMessageA(edit, EM_SETSEL, 1, 1);
  // The formatted text would be 302 characters: 300 x's and "-7". The cut at 255 falls within the
  // x's, so the number is lost as well.
  edit_printf(edit, "%s-%d", std::string(300, 'x').c_str(), 7);
  char text[400];
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_EQ(std::string(text), "[" + std::string(255, 'x') + "]");
  SetWindowTextA(edit, "");
  edit_printf(edit, "n=%d", 42);
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "n=42");
}

TEST(KitWindow, RectInParentAndDialogFont) {
  KitParent parent;
  HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 30, 40, 50, 20, parent.window, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  RECT rect;
  // The return value is the right edge in the parent's coordinates, 30 + 50.
  EXPECT_EQ(get_rect_in_parent(child, &rect), 80);
  EXPECT_EQ(rect.left, 30);
  EXPECT_EQ(rect.top, 40);

  HFONT font = kit_create_dialog_font();
  kit_dialog_font = font;
  // The call with the flag has to come first: once the other one has set the font, the child would
  // hold it either way.
  apply_dialog_font(parent.window, 1);  // flag bit 0: leave the fonts alone
  EXPECT_NE(reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)), font);
  apply_dialog_font(parent.window, 0);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)), font);
  // The global is cleared before the font is deleted, so that it never holds a dead handle.
  kit_dialog_font = nullptr;
  DeleteObject(font);
}

TEST(KitWindow, AltKeyDownFollowsTheKeyboardState) {
  BYTE state[256] = {};
  // Reading the table first leaves the other keys as they were. The top bit, 0x80, means down, and
  // the last round leaves Alt up.
  GetKeyboardState(state);
  for (BYTE alt : {BYTE(0x80), BYTE(0)}) {
    state[VK_MENU] = alt;
    SetKeyboardState(state);
    EXPECT_EQ(alt_key_down(), alt ? 1 : 0);
  }
}

TEST(Frame3d, CreatedDisabledOverTheControlAndPaintsASunkenEdge) {
  KitParent parent;
  HWND control = CreateWindowExA(0, "STATIC", "", WS_CHILD, 20, 30, 120, 80, parent.window, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
  // The frame takes the control's rectangle, so its right edge is 20 + 120 = 140.
  HWND frame = create_frame3d_over(control, parent.window, 77, 0);
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(IsWindowEnabled(frame));
  EXPECT_EQ(GetDlgCtrlID(frame), 77);
  RECT rect;
  get_rect_in_parent(frame, &rect);
  EXPECT_EQ(rect.left, 20);
  EXPECT_EQ(rect.top, 30);
  EXPECT_EQ(rect.right, 140);

  // As large as the frame, which makes x = 119 and y = 79 its last pixels. Sunken means dark at
  // the top and left and light at the bottom and right, with a second line just inside.
  TestDib dib(120, 80);
  SendMessageA(frame, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
  EXPECT_EQ(dib.at(10, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(dib.at(0, 10), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(dib.at(10, 1), RGB(0, 0, 0));
  EXPECT_EQ(dib.at(10, 79), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(dib.at(119, 10), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(dib.at(118, 10), GetSysColor(COLOR_BTNFACE));

  // Erasing: button face, or nothing with the no-erase flag; 1 both times.
  const COLORREF marker = RGB(200, 10, 30);
  // A pixel that still has this colour afterwards was not painted by the erase.
  dib.fill(marker);
  EXPECT_EQ(SendMessageA(frame, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.dc()), 0), 1);
  EXPECT_EQ(dib.at(50, 40), GetSysColor(COLOR_BTNFACE));
  dib.fill(marker);
  SendMessageA(frame, FRM_SETNOERASE, 0, FRM_NOERASE);
  EXPECT_EQ(SendMessageA(frame, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.dc()), 0), 1);
  EXPECT_EQ(dib.at(50, 40), marker);
}

TEST(KitClasses, NamesCarryOneTickCount) {
  const std::string list = kit_list_class, frame = kit_frame_class;
  // The prefixes are 9 and 8 characters long. What follows them must be the same in both names and
  // not empty.
  ASSERT_EQ(list.rfind("LDUwinDLL", 0), 0u);
  ASSERT_EQ(frame.rfind("Frame3ZT", 0), 0u);
  EXPECT_EQ(list.substr(9), frame.substr(8));
  EXPECT_FALSE(list.substr(9).empty());
}

}  // namespace
