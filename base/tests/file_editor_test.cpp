// The text-file editor dialog end to end: load, edit, save with backup.
#include <gtest/gtest.h>

#include <string>

#include "base/dialog_tools.h"
#include "base/tests/dialog_driver.h"
#include "base/tools_settings.h"
#include "host/testing/temp_folder.h"

namespace {

// Reads control 101. The extra byte is for the terminator GetWindowTextA writes; the second resize
// trims the string to the length it returns.
std::string edit_text(HWND dialog) {
  HWND edit = GetDlgItem(dialog, 101);
  std::string text(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Each test makes its own, which gives it a fresh folder and sets up the fonts before a dialog
// opens. After run, title and loaded hold what the dialog showed before the step changed it.
struct Editing {
  TempFolder folder{"base_editor"};
  std::string title, loaded;
  Editing() { tools_init(TOOLS_INIT_FONTS, GetModuleHandleA(nullptr), GetModuleHandleA(nullptr)); }
  // Runs the editor on the file; the step changes the text and posts the answer.
  int run(const std::string& path, std::function<void(HWND)> step) {
    // The driver has to exist before edit_file, which does not return until the dialog has been
    // answered.
    DialogDriver driver([&](HWND dialog) {
      char text[MAX_PATH] = "";
      GetWindowTextA(dialog, text, sizeof text);
      title = text;
      loaded = edit_text(dialog);
      step(dialog);
    });
    return edit_file(path.c_str());
  }
};

void ok_with(HWND dialog, const std::string& text) {
  SetDlgItemTextA(dialog, 101, text.c_str());
  post_command(dialog, IDOK);
}

TEST(FileEditor, LongLinesSurviveAndTheOldFileIsKept) {
  Editing e;
  const std::string long_line(300, 'x');
  // The last line has no line break on purpose: loading adds one, so the text shown and saved has
  // it while the backup keeps the original bytes.
  const std::string original = "first\r\n" + long_line + "\r\nlast";
  const std::string path = e.folder.write("notes.txt", original);
  EXPECT_EQ(e.run(path, [&](HWND dialog) { ok_with(dialog, edit_text(dialog) + "added\r\n"); }), 1);
  EXPECT_EQ(e.title, "Edit file - notes.txt");
  EXPECT_EQ(e.loaded, "first\r\n" + long_line + "\r\nlast\r\n");
  EXPECT_EQ(read_whole_file(path), "first\r\n" + long_line + "\r\nlast\r\nadded\r\n");
  EXPECT_EQ(read_whole_file(e.folder.file("notes.BAK")), original);
}

TEST(FileEditor, NoBackupWithoutAnExtension) {
  Editing e;
  const std::string path = e.folder.write("README", "old\n");
  EXPECT_EQ(e.run(path, [](HWND dialog) { ok_with(dialog, "new\r\n"); }), 1);
  EXPECT_EQ(read_whole_file(path), "new\r\n");
  EXPECT_FALSE(read_existing_file(e.folder.file("README.BAK")));
  EXPECT_FALSE(read_existing_file(e.folder.file(".BAK")));
}

TEST(FileEditor, AFileThatCannotBeReadIsNeverWritten) {
  Editing e;
  const std::string path = e.folder.write("locked.txt", "keep me\n");
  // Share mode 0 makes other attempts to open the file fail until the handle is closed, so even OK
  // has to return 0 and leave no backup.
  HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_EQ(e.run(path, [](HWND dialog) { ok_with(dialog, "nothing\r\n"); }), 0);
  EXPECT_EQ(e.loaded, "");
  // Closed before the check, since the lock would keep the test from reading the file too.
  CloseHandle(lock);
  EXPECT_EQ(read_whole_file(path), "keep me\n");
  EXPECT_FALSE(read_existing_file(e.folder.file("locked.BAK")));
}

TEST(FileEditor, NewFilesCancelAndEmptyPaths) {
  Editing e;
  const std::string fresh = e.folder.file("fresh.txt");
  EXPECT_EQ(e.run(fresh, [](HWND dialog) { ok_with(dialog, "new"); }), 1);
  EXPECT_EQ(read_whole_file(fresh), "new\r\n");
  EXPECT_EQ(e.run(fresh,
                  [](HWND dialog) {
                    SetDlgItemTextA(dialog, 101, "changed");
                    post_command(dialog, IDCANCEL);
                  }),
            0);
  EXPECT_EQ(read_whole_file(fresh), "new\r\n");
  // No driver runs here, so these calls must return before a dialog opens; nothing would answer
  // it.
  EXPECT_EQ(edit_file(""), 0);
  EXPECT_EQ(edit_file(nullptr), 0);
}

TEST(FileEditor, CutCopyAndPasteButtons) {
  Editing e;
  const std::string path = e.folder.write("clip.txt", "abc\n");
  EXPECT_EQ(e.run(path,
                  [](HWND dialog) {
                    HWND edit = GetDlgItem(dialog, 101);
                    // Sent, so the selection is in place before the posted cut arrives. The later
                    // selections are posted to keep their turn behind the commands already queued;
                    // sent ones would overtake the pastes.
                    SendMessageA(edit, EM_SETSEL, 0, 3);
                    post_command(dialog, 102);  // cut "abc"
                    post_command(dialog, 104);
                    post_command(dialog, 104);  // "abcabc"
                    PostMessageA(edit, EM_SETSEL, 0, 3);
                    post_command(dialog, 103);
                    // Positions 0 to 3 were copied from "abcabc"; the caret goes to 6, ahead of
                    // the line break, and the last paste makes nine letters.
                    PostMessageA(edit, EM_SETSEL, 6, 6);
                    post_command(dialog, 104);
                    post_command(dialog, IDOK);
                  }),
            1);
  EXPECT_EQ(read_whole_file(path), "abcabcabc\r\n");
}

}  // namespace
