// The test host's own side of the form interface: placeholders, recorded
// message boxes, drop fixtures and the scripted answers.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/form_host.h"
#include "host/form_windows.h"

namespace {

// The window's text, cut to 255 characters; the zeroed buffer makes it empty when there is nothing
// to read.
std::string text_of(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// For a child window the menu argument carries the control id, hence the cast. Without WS_VISIBLE
// in style the control is created hidden.
HWND make_static(HWND parent, const char* text, int id, int x, int y, DWORD style = 0) {
  return CreateWindowExA(0, "STATIC", text, WS_CHILD | style, x, y, 60, 20, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

TEST(FormHost, PlaceholdersBecomeButtonsAtTheirPlace) {
  FormHost host;
  HWND dialog = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, host.frame(), nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  // The number after "BB:" becomes the button's id and the word up to the first comma its label:
  // this one must turn into button 139, "Finger", at 10, 20.
  make_static(dialog, "BB:139 Finger,2504,100,-35,1139,0,100,70,0,Arial,12", 65534, 10, 20);
  make_static(dialog, "BB:130 -,225,0,0,1130", 65534, 80, 40, WS_VISIBLE);
  HWND other_id = make_static(dialog, "BB:5 Other", 7, 150, 60);
  HWND plain = make_static(dialog, "Label", 65534, 150, 90);
  EXPECT_EQ(SendMessageA(host.frame(), WM_F_PREPAREDIALOG, 1, reinterpret_cast<LPARAM>(dialog)), 1);

  // Four children went in, and two qualify: they have both the id 65534 and the "BB:" text.
  ASSERT_EQ(host.placeholders.size(), 2u);
  HWND finger = GetDlgItem(dialog, 139);
  ASSERT_NE(finger, nullptr);
  EXPECT_EQ(finger, host.placeholder_button(139));
  EXPECT_EQ(text_of(finger), "Finger");
  RECT rect;
  GetWindowRect(finger, &rect);
  // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points makes it
  // relative to the dialog, so it can be compared with the position the placeholder was created
  // at.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(text_of(GetDlgItem(dialog, 130)), "");  // "-": no label
  EXPECT_TRUE(IsWindow(other_id));                  // only id 65534 is a placeholder
  EXPECT_TRUE(IsWindow(plain));                     // and only with "BB:"
  // The wparam of the request is kept as sent; at() throws when nothing was recorded, where an
  // index would read past the end.
  EXPECT_EQ(host.requests_of(WM_F_PREPAREDIALOG).at(0)->wparam, 1u);
}

TEST(FormHost, MessageBoxesAreRecordedAndDismissed) {
  FormHost host;
  // The call returns without a user: IDOK unless the script names another button. Caption and text
  // are recorded joined by "|", and a box without an owner window is caught too.
  EXPECT_EQ(MessageBoxA(host.frame(), "Network error", "SEPS", MB_OKCANCEL), IDOK);
  host.script.dialog_button = IDCANCEL;
  EXPECT_EQ(MessageBoxA(nullptr, "Second", "VER", MB_OKCANCEL | MB_ICONERROR), IDCANCEL);
  ASSERT_EQ(host.message_boxes.size(), 2u);
  EXPECT_EQ(host.message_boxes[0], "SEPS|Network error");
  EXPECT_EQ(host.message_boxes[1], "VER|Second");

  {
    // The inner host has a script of its own, so it answers IDOK although the outer one is set to
    // IDCANCEL. The outer count must still be 2 afterwards, which shows the nested box was not
    // recorded twice.
    FormHost inner;  // hosts nest: the newest one records, once
    EXPECT_EQ(MessageBoxA(inner.frame(), "Nested", "SEPS", MB_OKCANCEL), IDOK);
    EXPECT_EQ(inner.message_boxes, std::vector<std::string>{"SEPS|Nested"});
  }
  EXPECT_EQ(host.message_boxes.size(), 2u);
  EXPECT_EQ(MessageBoxA(host.frame(), "After", "SEPS", MB_OKCANCEL), IDCANCEL);  // the outer host answers again
  EXPECT_EQ(host.message_boxes.size(), 3u);
}

TEST(FormHost, DropFixturesKeepWholeRecordsAndOnlyWhereAllowed) {
  FormHost host;
  const auto& fixtures = host.drop_fixtures();
  abook_entry entry;
  auto* bytes = reinterpret_cast<unsigned char*>(&entry);
  // The pattern runs 1, 8, 15 and so on, and takes 256 steps to repeat, so a record that was cut
  // short or shifted would not compare equal. Writing through bytes also fills any padding, which
  // memcmp looks at below.
  for (size_t i = 0; i < sizeof entry; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  SendMessageA(fixtures.abook, WM_F_ABOOKDROP, 0, reinterpret_cast<LPARAM>(&entry));
  SendMessageA(fixtures.abook_dialog, WM_F_ABOOKDROP, 0, reinterpret_cast<LPARAM>(&entry));
  ASSERT_EQ(host.abook_drops.size(), 2u);
  EXPECT_EQ(std::memcmp(&host.abook_drops[0], &entry, sizeof entry), 0);
  EXPECT_EQ(std::memcmp(&host.abook_drops[1], &entry, sizeof entry), 0);
  // Neither of these two windows may take a drop, so both are counted as stray.
  SendMessageA(fixtures.list_elsewhere, WM_F_ABOOKDROP, 0, reinterpret_cast<LPARAM>(&entry));
  SendMessageA(fixtures.other_parent, WM_F_ABOOKDROP, 0, reinterpret_cast<LPARAM>(&entry));
  EXPECT_EQ(host.stray_drops, 2);

  // Shown where WindowFromPoint finds them.
  EXPECT_EQ(WindowFromPoint(POINT{kFixtureX + 5, kAbookY + 5}), fixtures.abook);
  // The point lies over the dialog fixture, but the hit is its child list. A form that looks for a
  // drop target this way has to go from the list to its parent to reach the address book dialog.
  EXPECT_EQ(WindowFromPoint(POINT{kFixtureX + 5, kAbookDialogY + 5}), fixtures.list_in_abook);
  EXPECT_EQ(GetParent(fixtures.list_in_abook), fixtures.abook_dialog);
  EXPECT_EQ(WindowFromPoint(POINT{kFixtureX + 5, kOtherParentY + 5}), fixtures.list_elsewhere);
  EXPECT_EQ(WindowFromPoint(POINT{kFixtureX + 5, kEditY + 5}), fixtures.edit);
  EXPECT_EQ(WindowFromPoint(POINT{kFixtureX + 5, kMultilineEditY + 5}), fixtures.multiline_edit);
}

// Sends to the host's frame and waits, so the return value is the host's own answer and any buffer
// passed in lparam is filled by then.
LRESULT ask(FormHost& host, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  return SendMessageA(host.frame(), message, wparam, lparam);
}

TEST(FormHost, ScriptedAnswers) {
  FormHost host;
  unsigned char date[5] = {};
  EXPECT_EQ(ask(host, WM_F_GETDATETIME, 0, reinterpret_cast<LPARAM>(date)), 1);
  EXPECT_EQ(std::memcmp(date, "\x7d\x06\x0f\x0a\x1e", 5), 0);
  EXPECT_EQ(ask(host, WM_F_GETSETTING, 61), 0x40);
  EXPECT_EQ(ask(host, WM_F_GETSETTING, 62), 0);
  EXPECT_EQ(ask(host, WM_F_GETVERSION), 0x250);
  EXPECT_EQ(ask(host, WM_F_HAVETCPIP), 1);

  // The size travels in wparam and includes the terminator: eight bytes hold the seven characters
  // of "C:\kvho" and the zero.
  char directory[8];
  ask(host, WM_F_GETMAILBOXDIR, sizeof directory, reinterpret_cast<LPARAM>(directory));
  EXPECT_STREQ(directory, "C:\\kvho");  // cut to the buffer

  char temp[80];
  ASSERT_EQ(ask(host, WM_F_GETTEMPFILE, sizeof temp, reinterpret_cast<LPARAM>(temp)), 1);
  // Searching backwards from position 0 can match only there, so this tests that the path starts
  // with the folder.
  EXPECT_EQ(std::string(temp).rfind("C:\\kvtmp\\", 0), 0u);

  // clang-format off
  struct Extract {
    const char* from;
    const char* bare;
  } extracts[] = {{"Name <a@b.example>", "a@b.example"}, {"a@b.example (Name)", "a@b.example"},
                  {"Just a name", ""}, {"Broken <", ""}};
  // clang-format on
  for (const Extract& e : extracts) {
    // The address replaces the text in the same buffer, so each sample is copied out of its
    // literal first. Text without a complete address comes back empty.
    char buffer[100];
    std::strcpy(buffer, e.from);
    ask(host, WM_F_EXTRACTADDRESS, 0, reinterpret_cast<LPARAM>(buffer));
    EXPECT_STREQ(buffer, e.bare) << e.from;
  }

  char path[256] = {};
  host.script.browse_path = "C:\\data\\merge.txt";
  EXPECT_EQ(ask(host, WM_F_BROWSEFILE, 1, reinterpret_cast<LPARAM>(path)), 0);  // no FORMINIT version: below 0x102

  ask(host, WM_F_SETSTATUS, sbsLong, reinterpret_cast<LPARAM>("Searching"));
  // A null text is recorded as "clear", so taking the status away leaves an entry as well.
  ask(host, WM_F_SETSTATUS, 0, 0);
  ASSERT_EQ(host.status.size(), 2u);
  EXPECT_EQ(host.status[0], std::make_pair(static_cast<unsigned>(sbsLong), std::string("Searching")));
  EXPECT_EQ(host.status[1].second, "clear");
}

TEST(FormHost, MessageLinesAddressBookAndBodyFile) {
  FormHost host;
  // The third line is longer than the 256-byte buffer used to read it.
  host.script.message_lines = {"From: a@b.example", "", std::string(300, 'x')};
  EXPECT_EQ(ask(host, WM_F_OPENMESSAGE), 1);
  char line[256];
  std::vector<std::string> lines;
  // Reading ends at the first answer of 0; the limit of ten rounds keeps a host that never gives
  // it from hanging the test. The 300-character line comes as 255 characters and its rest is
  // dropped, so there are three lines and not four.
  for (int round = 0; round < 10 && ask(host, WM_F_READMESSAGELINE, sizeof line, reinterpret_cast<LPARAM>(line));
       ++round)
    lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);  // the empty line is a line, not the end
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2].size(), 255u);
  ask(host, WM_F_CLOSEMESSAGE);

  // The save is scripted to fail, yet the fields set before it stay recorded, in the order they
  // were set.
  host.script.abook_save_result = 0;
  EXPECT_EQ(ask(host, WM_F_ABOOKBEGIN), 1);
  ask(host, WM_F_ABOOKSETFIELD, ABF_NAME, reinterpret_cast<LPARAM>("Alice"));
  ask(host, WM_F_ABOOKSETFIELD, ABF_EMAIL, reinterpret_cast<LPARAM>("a@b.example"));
  EXPECT_EQ(ask(host, WM_F_ABOOKSAVE, 0, reinterpret_cast<LPARAM>("Book")), 0);
  ask(host, WM_F_ABOOKEND);
  ASSERT_EQ(host.abook_fields.size(), 2u);
  EXPECT_EQ(host.abook_fields[1], std::make_pair(static_cast<unsigned>(ABF_EMAIL), std::string("a@b.example")));

  char book[128] = {};
  // Until the script names an address book the selection is refused with 0.
  EXPECT_EQ(ask(host, WM_F_SELECTADDRESSBOOK, 1, reinterpret_cast<LPARAM>(book)), 0);
  host.script.address_book = "Friends";
  EXPECT_EQ(ask(host, WM_F_SELECTADDRESSBOOK, 1, reinterpret_cast<LPARAM>(book)), 1);
  EXPECT_STREQ(book, "Friends");
  // The scripted result applies to the request with wparam 0; with wparam 1 the answer remains 1.
  host.script.insert_address_result = 0;
  EXPECT_EQ(ask(host, WM_F_INSERTADDRESS, 0, reinterpret_cast<LPARAM>("a@b.example")), 0);
  EXPECT_EQ(ask(host, WM_F_INSERTADDRESS, 1, reinterpret_cast<LPARAM>("a@b.example")), 1);
  EXPECT_EQ(reinterpret_cast<HWND>(ask(host, WM_F_GETWINDOW, 0)), host.main_window());
  EXPECT_EQ(GetParent(reinterpret_cast<HWND>(ask(host, WM_F_GETWINDOW, 2))),
            reinterpret_cast<HWND>(ask(host, WM_F_GETWINDOW, 1)));

  // The body file is read at once: the form may delete it right after.
  char temp[MAX_PATH];
  ASSERT_EQ(ask(host, WM_F_GETTEMPFILE, 128, reinterpret_cast<LPARAM>(temp)), 1);
  HANDLE file = CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, "body\r\n", 6, &written, nullptr);
  // Opened without sharing, so the handle has to be closed before the host can read the file.
  CloseHandle(file);
  EXPECT_EQ(ask(host, WM_F_SETBODYFILE, 0, reinterpret_cast<LPARAM>(temp)), 1);
  // Deleted before the message is sent: the body checked below can only come from what the host
  // read at WM_F_SETBODYFILE.
  DeleteFileA(temp);
  ask(host, WM_F_SENDMESSAGE);
  ASSERT_EQ(host.body_files.size(), 1u);
  EXPECT_EQ(host.body_files[0], "body\r\n");
  EXPECT_EQ(host.sent_messages.at(0).body, "body\r\n");
}

TEST(FormHost, MessagesAreBuiltAndSentWithScriptedResults) {
  FormHost host;
  // Used up in order, one for each send: the first fails, the second succeeds.
  host.script.send_message_results = {0, 1};
  ask(host, WM_F_NEWMESSAGE);
  ask(host, WM_F_SETTO, 0, reinterpret_cast<LPARAM>("a@example.org"));
  ask(host, WM_F_SETSUBJECT, 0, reinterpret_cast<LPARAM>("Hello"));
  ask(host, WM_F_SETURGENT, 1);
  ask(host, WM_F_SETBATCHSEND, 1);
  EXPECT_EQ(ask(host, WM_F_SENDMESSAGE), 0);  // the scripted failure
  // Only the recipient is set anew for the second message; subject and urgency must carry over
  // from the first. The failed send is recorded too, which makes two.
  ask(host, WM_F_NEWMESSAGE);
  ask(host, WM_F_SETTO, 0, reinterpret_cast<LPARAM>("b@example.org"));
  EXPECT_EQ(ask(host, WM_F_SENDMESSAGE), 1);
  ASSERT_EQ(host.sent_messages.size(), 2u);
  EXPECT_EQ(host.sent_messages[1].to, "b@example.org");
  EXPECT_EQ(host.sent_messages[1].subject, "Hello");  // batch mode keeps subject and options
  EXPECT_EQ(host.sent_messages[1].options, std::vector<unsigned>{WM_F_SETURGENT});
  EXPECT_TRUE(host.sent_messages[1].batch);

  HWND editor = reinterpret_cast<HWND>(ask(host, WM_F_CREATEMESSAGE, 255));
  ASSERT_NE(editor, nullptr);
  SendMessageA(editor, WM_F_EDITORFIELD, EDF_TO, reinterpret_cast<LPARAM>("c@example.org"));
  // Posted, not sent, so it waits in the queue until pump() dispatches it; without that call only
  // the EDF_TO entry would be there.
  PostMessageA(editor, WM_F_EDITORFIELD, EDF_FOCUSSUBJECT, 0);
  host.pump();
  ASSERT_EQ(host.editor_fields.size(), 2u);
  EXPECT_EQ(host.editor_fields[1].first, static_cast<unsigned>(EDF_FOCUSSUBJECT));
  // A scripted failure shows as a null window handle.
  host.script.create_message_fails = true;
  EXPECT_EQ(ask(host, WM_F_CREATEMESSAGE, 255), 0);
}

}  // namespace
