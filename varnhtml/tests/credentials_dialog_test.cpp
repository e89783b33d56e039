#include <gtest/gtest.h>

#include "platform/components/thread_timer.h"
#include "varnhtml/dialog_service.h"

namespace {

struct Seen {
  bool found = false;
  RECT user_edit{}, password_edit{}, ok{}, cancel{}, expected_user{}, expected_password{}, expected_ok{},
      expected_cancel{};
  int password_char = 0;
  std::string preset;
  DWORD selection = 0;
  LONG_PTR ok_style = 0;
};

RECT child_rect(HWND dialog, int id) {
  RECT r;
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Answers the dialog from a timer of its own modal loop: records what it
// shows, types into the edits and presses a button.
void answer_dialog(const std::string& caption, int button, Seen& seen) {
  static UINT_PTR timer;
  timer = comp::StartThreadTimer(50, [caption, button, &seen] {
    HWND dialog = FindWindowA(nullptr, caption.c_str());
    if (!dialog) return;
    comp::StopThreadTimer(timer);
    seen.found = true;
    seen.user_edit = child_rect(dialog, 101);
    seen.password_edit = child_rect(dialog, 102);
    seen.ok = child_rect(dialog, IDOK);
    seen.cancel = child_rect(dialog, IDCANCEL);
    seen.expected_user = RECT{8, 19, 8 + 164, 19 + 12};
    MapDialogRect(dialog, &seen.expected_user);
    seen.expected_ok = RECT{36, 71, 36 + 50, 71 + 14};
    MapDialogRect(dialog, &seen.expected_ok);
    seen.expected_password = RECT{8, 49, 8 + 164, 49 + 12};
    MapDialogRect(dialog, &seen.expected_password);
    seen.expected_cancel = RECT{92, 71, 92 + 50, 71 + 14};
    MapDialogRect(dialog, &seen.expected_cancel);
    seen.password_char = static_cast<int>(SendDlgItemMessageA(dialog, 102, EM_GETPASSWORDCHAR, 0, 0));
    char text[300] = {};
    GetDlgItemTextA(dialog, 101, text, sizeof text);
    seen.preset = text;
    seen.selection = static_cast<DWORD>(SendDlgItemMessageA(dialog, 101, EM_GETSEL, 0, 0));
    seen.ok_style = GetWindowLongPtrA(GetDlgItem(dialog, IDOK), GWL_STYLE);
    SetDlgItemTextA(dialog, 101, "typed user");
    SetDlgItemTextA(dialog, 102, "typed secret");
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
  });
}

TEST(CredentialsDialog, ShowsTheAskerAndReturnsWhatWasTyped) {
  CredentialsPrompt prompt{"Server Login authentication", "Enter Id", "Password info", "127.0.0.1 (pics)", "stored"};
  EXPECT_EQ(CredentialsCaption(prompt), "Server Login authentication - 127.0.0.1 (pics)");
  Seen seen;
  answer_dialog(CredentialsCaption(prompt), IDOK, seen);
  Credentials entered;
  EXPECT_TRUE(ShowCredentialsDialog(prompt, entered));
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(entered.user, "typed user");
  EXPECT_EQ(entered.password, "typed secret");
  EXPECT_EQ(seen.preset, "stored");
  EXPECT_EQ(LOWORD(seen.selection), 0);
  EXPECT_EQ(HIWORD(seen.selection), 6);  // the preset name is selected
  EXPECT_EQ(seen.password_char, '*');
  EXPECT_TRUE(EqualRect(&seen.user_edit, &seen.expected_user));
  EXPECT_TRUE(EqualRect(&seen.ok, &seen.expected_ok));
  EXPECT_EQ(seen.ok_style & 0x0F, BS_DEFPUSHBUTTON);
  EXPECT_TRUE(EqualRect(&seen.password_edit, &seen.expected_password));
  EXPECT_TRUE(EqualRect(&seen.cancel, &seen.expected_cancel));

  prompt.title = "Proxy Login authentication";
  Seen cancelled;
  answer_dialog(CredentialsCaption(prompt), IDCANCEL, cancelled);
  Credentials untouched;
  EXPECT_FALSE(ShowCredentialsDialog(prompt, untouched));
  EXPECT_TRUE(cancelled.found);
  EXPECT_EQ(untouched.user, "");
}

}  // namespace
