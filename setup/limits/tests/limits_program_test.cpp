// limits.exe end to end: started as the user starts it, answered through
// messages to its dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "setup/limits/limits_ids.h"
#include "setup/regtext/registry_text.h"
#include "host/testing/test_process.h"

namespace {

// A dialog box is shown once WM_INITDIALOG has filled it; found earlier,
// its fields may still be empty.
HWND wait_for_dialog() {
  for (int i = 0; i < 300; ++i) {
    HWND found = FindWindowW(L"#32770", L"Gestion des limites de taille des annexes et messages");
    if (found && IsWindowVisible(found)) return found;
    Sleep(50);
  }
  return nullptr;
}

TEST(LimitsProgram, ShowsTheStoredLimitsAndSavesWhatIsTyped) {
  RegDeleteTreeA(HKEY_CURRENT_USER, product_key);
  RegDeleteTreeA(HKEY_CLASSES_ROOT, product_key);
  HKEY key = open_or_create_registry_key(HKEY_CLASSES_ROOT, product_key);
  ASSERT_NE(key, nullptr);
  write_registry_text(key, "AttmtSizeHardLimit", "6000000000");
  RegCloseKey(key);

  child_process limits("\"" + bin_path("limits.exe") + "\"");
  ASSERT_TRUE(limits.started());
  HWND dialog = wait_for_dialog();
  ASSERT_NE(dialog, nullptr);
  char text[64] = "";
  GetDlgItemTextA(dialog, IDC_ATTMT_HARD, text, sizeof text);
  EXPECT_STREQ(text, "6000000000");
  SetDlgItemTextA(dialog, IDC_MSG_SOFT, "4096");
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  DWORD code = 1;
  ASSERT_TRUE(limits.wait(30000, &code));
  EXPECT_EQ(code, 0u);

  for (HKEY root : {HKEY_CURRENT_USER, HKEY_CLASSES_ROOT}) {
    EXPECT_EQ(read_registry_text_at(root, product_key, "MsgSizeSoftLimit"), "4096");
    EXPECT_EQ(read_registry_text_at(root, product_key, "AttmtSizeHardLimit"), "6000000000");
    EXPECT_EQ(read_registry_text_at(root, product_key, "MsgSizeHardLimit"), "0");
  }
  RegDeleteTreeA(HKEY_CURRENT_USER, product_key);
  RegDeleteTreeA(HKEY_CLASSES_ROOT, product_key);
}

}  // namespace
