// The look-up forms' Windows side: drop targets (also in another process),
// the data protection seal and the preference file's places.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "forms/lookup/drop_target.h"
#include "forms/lookup/pref_location.h"
#include "forms/lookup/protect_dpapi.h"
#include "host/form_host.h"
#include "host/testing/test_process.h"

namespace {

LRESULT CALLBACK plain(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(window, message, wparam, lparam);
}

void register_plain(const char* name) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = plain;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

// The child: an address-book window of another process. It writes its
// handle into the file and lives until the file is gone (20 s at most).
int run_abook_child(const char* file) {
  register_plain("ABOOK");
  HWND window =
      CreateWindowExA(0, "ABOOK", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  {
    std::ofstream out(std::string(file) + ".part");
    out << reinterpret_cast<uintptr_t>(window);
  }
  MoveFileA((std::string(file) + ".part").c_str(), file);
  for (int round = 0; round < 400 && GetFileAttributesA(file) != INVALID_FILE_ATTRIBUTES; ++round) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(50);
  }
  return 0;
}

class Windows : public ::testing::Test {
 protected:
  HWND make(const char* cls, HWND parent, DWORD style = 0) {
    HWND window = CreateWindowExA(0, cls, "", WS_CHILD | style, 0, 0, 100, 20, parent ? parent : host.frame(), nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(window, nullptr) << cls;
    return window;
  }
  FormHost host;
};

TEST_F(Windows, DropTargetsByClassWithoutRegardToCase) {
  register_plain("Abook");
  register_plain("WKVDLG_ABK");
  register_plain("lduwin");
  register_plain("lookup_other");
  HWND abook = make("Abook", nullptr);
  HWND dialog = make("WKVDLG_ABK", nullptr);
  HWND list_in_dialog = make("lduwin", dialog);
  HWND other = make("lookup_other", nullptr);
  HWND list_elsewhere = make("lduwin", other);
  HWND edit = make("EDIT", nullptr);
  HWND multi = make("edit", nullptr, ES_MULTILINE);
  HWND label = make("STATIC", nullptr);

  const struct {
    HWND window;
    DropKind kind;
    HWND target;
  } cases[] = {
      {abook, DropKind::address_book, abook},
      {list_in_dialog, DropKind::address_book, dialog},  // the dialog takes the records
      {list_elsewhere, DropKind::none, nullptr},
      {dialog, DropKind::none, nullptr},
      {edit, DropKind::single_line_edit, edit},
      {multi, DropKind::multi_line_edit, multi},
      {label, DropKind::none, nullptr},
      {nullptr, DropKind::none, nullptr},
  };
  for (const auto& c : cases) {
    const DropTarget found = find_drop_target(c.window);
    EXPECT_EQ(found.kind, c.kind) << c.window;
    EXPECT_EQ(found.window, c.target) << c.window;
  }
}

TEST_F(Windows, AnAddressBookOfAnotherProcessIsNoTarget) {
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string file = std::string(temp) + "lookup-abook-" + std::to_string(GetCurrentProcessId()) + ".txt";
  DeleteFileA(file.c_str());
  child_process child("\"" + program_path() + "\" --abook-window " + file);
  ASSERT_TRUE(child.started());
  uintptr_t handle = 0;
  for (int round = 0; round < 300 && !handle; ++round) {
    std::ifstream in(file);
    if (!(in >> handle)) {
      handle = 0;
      Sleep(50);
    }
  }
  ASSERT_NE(handle, 0u);
  HWND foreign = reinterpret_cast<HWND>(handle);
  char cls[16] = {};
  GetClassNameA(foreign, cls, sizeof cls);
  EXPECT_STREQ(cls, "ABOOK");
  EXPECT_FALSE(window_of_this_process(foreign));
  EXPECT_EQ(find_drop_target(foreign).kind, DropKind::none);
  DeleteFileA(file.c_str());
  DWORD code = 0;
  EXPECT_TRUE(child.wait(30000, &code));
}

TEST_F(Windows, InsertAtTheCaretAndMeasureItsLine) {
  HWND edit = make("EDIT", nullptr, ES_AUTOHSCROLL);
  SetWindowTextA(edit, "ab");
  SendMessageA(edit, EM_SETSEL, 1, 1);
  insert_at_caret(edit, "XYZ");
  char text[32] = {};
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "aXYZb");
  EXPECT_EQ(caret_line_length(edit), 5u);
  HWND multi = make("EDIT", nullptr, ES_MULTILINE);
  SetWindowTextA(multi, "first line\r\nxy");
  SendMessageA(multi, EM_SETSEL, 13, 13);
  EXPECT_EQ(caret_line_length(multi), 2u);
}

TEST_F(Windows, DataProtectionRoundTrip) {
  const PasswordSeal& seal = dpapi_seal();
  const std::string field = password_field_write("ann-secret", seal);
  ASSERT_EQ(field.rfind(kPasswordMarker, 0), 0u);
  EXPECT_EQ(field.find("ann-secret"), std::string::npos);
  std::string back;
  EXPECT_EQ(password_field_read(field, seal, back), PasswordRead::protected_);
  EXPECT_EQ(back, "ann-secret");
}

TEST_F(Windows, PreferencesAreWrittenToTheMailboxAndReadFromTheBaseAsWell) {
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string root = std::string(temp) + "lookup-prefs-" + std::to_string(GetCurrentProcessId());
  host.script.mailbox_dir = root + "\\mailbox";
  host.script.base_dir = root + "\\base";
  CreateDirectoryA(root.c_str(), nullptr);
  CreateDirectoryA(host.script.mailbox_dir.c_str(), nullptr);
  CreateDirectoryA(host.script.base_dir.c_str(), nullptr);
  const std::string in_base = host.script.base_dir + "\\TEST.KV";
  const std::string in_mailbox = host.script.mailbox_dir + "\\TEST.KV";

  std::string text;
  EXPECT_FALSE(read_pref_file(host.frame(), "TEST.KV", text));
  { std::ofstream(in_base, std::ios::binary) << "from base"; }
  ASSERT_TRUE(read_pref_file(host.frame(), "TEST.KV", text));
  EXPECT_EQ(text, "from base");
  ASSERT_TRUE(write_pref_file(host.frame(), "TEST.KV", "written\r\n"));
  ASSERT_TRUE(read_pref_file(host.frame(), "TEST.KV", text));
  EXPECT_EQ(text, "written\r\n");                                  // the mailbox copy goes first
  ASSERT_TRUE(write_pref_file(host.frame(), "TEST.KV", "again"));  // replaces it
  ASSERT_TRUE(read_pref_file(host.frame(), "TEST.KV", text));
  EXPECT_EQ(text, "again");
  EXPECT_EQ(GetFileAttributesA((in_mailbox + ".new").c_str()), INVALID_FILE_ATTRIBUTES);

  host.script.mailbox_dir = root + "\\missing";  // cannot be written: reported, nothing left behind
  EXPECT_FALSE(write_pref_file(host.frame(), "TEST.KV", "lost"));
  DeleteFileA(in_base.c_str());
  DeleteFileA(in_mailbox.c_str());
  RemoveDirectoryA(host.script.base_dir.c_str());
  RemoveDirectoryA((root + "\\mailbox").c_str());
  RemoveDirectoryA(root.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--abook-window") == 0) return run_abook_child(argv[2]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
