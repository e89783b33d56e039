// The LIMITS dialog driven by messages, over the registry of the run's
// prefix (both hives).
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "setup/limits/limits_dialog.h"
#include "setup/limits/limits_ids.h"
#include "setup/regtext/registry_text.h"

namespace {

const int edit_ids[limit_count] = {IDC_MSG_SOFT, IDC_MSG_HARD, IDC_ATTMT_SOFT, IDC_ATTMT_HARD};

void clear_hives() {
  RegDeleteTreeA(HKEY_CURRENT_USER, product_key);
  RegDeleteTreeA(HKEY_CLASSES_ROOT, product_key);
}

void seed_text(HKEY root, const char* name, const char* text) {
  HKEY key = open_or_create_registry_key(root, product_key);
  ASSERT_NE(key, nullptr);
  write_registry_text(key, name, text);
  RegCloseKey(key);
}

void seed_dword(HKEY root, const char* name, DWORD value) {
  HKEY key = open_or_create_registry_key(root, product_key);
  ASSERT_NE(key, nullptr);
  RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

// nullopt: no such key or value (or not text).
std::optional<std::string> stored(HKEY root, const char* name) {
  return read_registry_text_at(root, product_key, name);
}

std::vector<const wchar_t*> refusals;
void record_refusal(HWND, const wchar_t* text) { refusals.push_back(text); }

class LimitsDialog : public testing::Test {
 protected:
  void SetUp() override {
    clear_hives();
    refusals.clear();
    state_.show_refusal = record_refusal;
  }
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
    clear_hives();
  }

  // Reads the registry and opens the dialog as the program does.
  void open() {
    read_limits(state_.hives, state_.values);
    dialog_ = CreateDialogParamW(GetModuleHandleW(nullptr), L"LIMITS", nullptr, limits_dialog_proc,
                                 reinterpret_cast<LPARAM>(&state_));
    ASSERT_NE(dialog_, nullptr);
  }
  std::string edit_text(int id) const {
    char text[64] = "";
    GetDlgItemTextA(dialog_, id, text, sizeof text);
    return text;
  }
  void type(int id, const char* text) const { SetDlgItemTextA(dialog_, id, text); }
  void click(int id) const {
    SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog_, id)));
  }

  limits_dialog state_;
  HWND dialog_ = nullptr;
};

TEST_F(LimitsDialog, ShowsTextValuesWithTheClassesRootWinning) {
  struct Case {
    const char* label;
    void (*seed)();
    const char* shown;
  };
  const Case cases[] = {
      {"nothing stored", [] {}, "0"},
      {"HKCU text", [] { seed_text(HKEY_CURRENT_USER, "MsgSizeSoftLimit", "1000"); }, "1000"},
      {"HKCR wins",
       [] {
         seed_text(HKEY_CURRENT_USER, "MsgSizeSoftLimit", "1000");
         seed_text(HKEY_CLASSES_ROOT, "MsgSizeSoftLimit", "2000");
       },
       "2000"},
      {"HKCU number", [] { seed_dword(HKEY_CURRENT_USER, "MsgSizeSoftLimit", 77); }, "0"},
      {"HKCU number, HKCR text",
       [] {
         seed_dword(HKEY_CURRENT_USER, "MsgSizeSoftLimit", 77);
         seed_text(HKEY_CLASSES_ROOT, "MsgSizeSoftLimit", "3000");
       },
       "3000"},
      {"HKCR number, HKCU text",
       [] {
         seed_text(HKEY_CURRENT_USER, "MsgSizeSoftLimit", "4000");
         seed_dword(HKEY_CLASSES_ROOT, "MsgSizeSoftLimit", 77);
       },
       "4000"},
      {"beyond 32 bits", [] { seed_text(HKEY_CURRENT_USER, "MsgSizeSoftLimit", "5000000000"); }, "5000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    clear_hives();
    c.seed();
    state_.values = {};
    open();
    EXPECT_EQ(edit_text(IDC_MSG_SOFT), c.shown);
    for (int id : {IDC_MSG_HARD, IDC_ATTMT_SOFT, IDC_ATTMT_HARD}) EXPECT_EQ(edit_text(id), "0");
    DestroyWindow(dialog_);
    dialog_ = nullptr;
  }
}

TEST_F(LimitsDialog, SaveWritesAllFourToBothHivesKeepingEmptyEdits) {
  seed_text(HKEY_CURRENT_USER, "MsgSizeHardLimit", "5000000000");
  seed_text(HKEY_CURRENT_USER, "AttmtSizeSoftLimit", "300");
  open();
  EXPECT_EQ(edit_text(IDC_MSG_HARD), "5000000000");
  type(IDC_MSG_SOFT, "1000000");
  type(IDC_ATTMT_SOFT, "");  // cleared: keeps 300
  type(IDC_ATTMT_HARD, " 2000000 ");
  click(IDOK);
  EXPECT_EQ(state_.result, IDOK);
  EXPECT_TRUE(refusals.empty());

  const char* expected[limit_count] = {"1000000", "5000000000", "300", "2000000"};
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_CLASSES_ROOT}) {
    for (int i = 0; i < limit_count; ++i) EXPECT_EQ(stored(root, limit_defs[i].value_name), expected[i]);
  }
  // What was written reads back as it was shown.
  limits_dialog again;
  read_limits(again.hives, again.values);
  EXPECT_EQ(again.values[1], 5000000000);
}

TEST_F(LimitsDialog, InputThatIsNotASizeIsRefusedAndNothingIsWritten) {
  for (const char* bad : {"abc", "1O000", "12345678901234567890", "-5", "   "}) {
    SCOPED_TRACE(bad);
    refusals.clear();
    open();
    type(IDC_MSG_SOFT, "10");
    type(IDC_ATTMT_SOFT, bad);
    click(IDOK);
    EXPECT_EQ(state_.result, 0);  // still open
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_GT(wcslen(refusals[0]), 0u);  // the message from the string table
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, IDC_ATTMT_SOFT));
    EXPECT_EQ(stored(HKEY_CURRENT_USER, "MsgSizeSoftLimit"), std::nullopt);

    type(IDC_ATTMT_SOFT, "20");  // mended, the same dialog saves
    click(IDOK);
    EXPECT_EQ(state_.result, IDOK);
    EXPECT_EQ(stored(HKEY_CLASSES_ROOT, "AttmtSizeSoftLimit"), "20");
    DestroyWindow(dialog_);
    dialog_ = nullptr;
    state_.result = 0;
    clear_hives();
  }
}

// A stored value that could not be typed (negative) is shown as stored and
// kept while its edit is left alone, so it never blocks saving the others;
// once edited, it is checked like any input.
TEST_F(LimitsDialog, AnInvalidStoredValueLeftAloneIsKeptAndTheOthersSave) {
  seed_text(HKEY_CURRENT_USER, "MsgSizeHardLimit", "-5");
  seed_text(HKEY_CLASSES_ROOT, "AttmtSizeSoftLimit", "-9000000000");
  open();
  EXPECT_EQ(edit_text(IDC_MSG_HARD), "-5");
  EXPECT_EQ(edit_text(IDC_ATTMT_SOFT), "-9000000000");
  type(IDC_MSG_SOFT, "1000");
  click(IDOK);
  EXPECT_EQ(state_.result, IDOK);
  EXPECT_TRUE(refusals.empty());
  const char* expected[limit_count] = {"1000", "-5", "-9000000000", "0"};
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_CLASSES_ROOT})
    for (int i = 0; i < limit_count; ++i) EXPECT_EQ(stored(root, limit_defs[i].value_name), expected[i]);

  DestroyWindow(dialog_);
  dialog_ = nullptr;
  state_.result = 0;
  open();
  type(IDC_MSG_HARD, "-6");  // edited: refused as typed input is
  click(IDOK);
  EXPECT_EQ(state_.result, 0);
  EXPECT_EQ(refusals.size(), 1u);
  type(IDC_MSG_HARD, "2000");
  click(IDOK);
  EXPECT_EQ(state_.result, IDOK);
  EXPECT_EQ(stored(HKEY_CLASSES_ROOT, "MsgSizeHardLimit"), "2000");
  EXPECT_EQ(stored(HKEY_CLASSES_ROOT, "AttmtSizeSoftLimit"), "-9000000000");
}

TEST_F(LimitsDialog, AnnulerWritesNothing) {
  open();
  type(IDC_MSG_SOFT, "123");
  click(IDCANCEL);
  EXPECT_EQ(state_.result, IDCANCEL);
  EXPECT_EQ(stored(HKEY_CURRENT_USER, "MsgSizeSoftLimit"), std::nullopt);
  EXPECT_EQ(stored(HKEY_CLASSES_ROOT, "MsgSizeSoftLimit"), std::nullopt);
}

TEST_F(LimitsDialog, AHiveThatCannotBeOpenedIsSkipped) {
  state_.hives.roots[0] = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x7654320));  // no such key handle
  open();
  type(IDC_MSG_SOFT, "55");
  click(IDOK);
  EXPECT_EQ(state_.result, IDOK);
  EXPECT_EQ(stored(HKEY_CLASSES_ROOT, "MsgSizeSoftLimit"), "55");
  EXPECT_EQ(stored(HKEY_CURRENT_USER, "MsgSizeSoftLimit"), std::nullopt);
}

TEST_F(LimitsDialog, TemplateTextsAndPlacement) {
  open();
  wchar_t text[128];
  GetWindowTextW(dialog_, text, 128);
  EXPECT_STREQ(text, L"Gestion des limites de taille des annexes et messages");
  GetDlgItemTextW(dialog_, IDOK, text, 128);
  EXPECT_STREQ(text, L"Sauver");
  GetDlgItemTextW(dialog_, IDCANCEL, text, 128);
  EXPECT_STREQ(text, L"Annuler");
  int bytes_labels = 0;
  bool note = false;
  for (HWND child = GetWindow(dialog_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    GetWindowTextW(child, text, 128);
    bytes_labels += wcscmp(text, L"bytes") == 0;
    note = note || wcscmp(text, L"Une valeur à zéro désactive la limite.") == 0;
  }
  EXPECT_EQ(bytes_labels, 4);
  EXPECT_TRUE(note);
  EXPECT_NE(SendDlgItemMessageW(dialog_, IDC_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);

  RECT box;
  GetWindowRect(dialog_, &box);
  EXPECT_GE(box.left, 5);
  EXPECT_GE(box.top, 5);
  EXPECT_NEAR(box.left + (box.right - box.left) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 2);
}

}  // namespace
