// Nomen32 through the test host: scripted TCP for the transaction's
// paths, and the host's Winsock services to a PH server on 127.0.0.1.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "forms/lookup/result_list.h"
#include "forms/lookup/tests/lookup_form_fixture.h"
#include "host/testing/script_server.h"

namespace {

// kText and kServer are combo boxes and take CB_ messages; kDetails is an edit and takes
// EM_SETSEL.
enum { kText = 101, kServer = 102, kDetails = 105, kQuery = 139, kInsert = 140, kSetup = 141, kHelp = 142 };

// Drives the form in nomen32.dll from outside: the tests set control texts, click, and then look
// at the control contents and at the requests the test host has recorded. The preference file has
// to be written before host.init.
class NomenForm : public LookupFormTest {
 protected:
  NomenForm() : LookupFormTest("nomen32.dll", "PH.KV", "# Velmora Mail PH Extension Preferences.") {}

  // The two definitions differ in title, host and port, so a test can tell from the connect
  // request which one was used. A failed ASSERT leaves only this helper; the calling test goes on.
  void open_campus(const char* data = nullptr) {
    write_prefs("Directory = Campus| ph.example| 105\r\nDirectory = Other| other.example| 1105\r\n");
    ASSERT_EQ(host.init(0x0100, 0, data), 1);
    host.open(620, 440);
  }
  // Sets up the answers for the next transaction: connect is the result of the connect request,
  // and sends holds the results of the sends in order, so {0} makes the first send fail. When the
  // lines run out, the next read fails.
  void script(std::vector<std::string> lines, int connect = 1, std::vector<int> sends = {}) {
    TcpScript tcp;
    tcp.scripted = true;
    tcp.connect_result = connect;
    tcp.lines = std::move(lines);
    tcp.send_results = std::move(sends);
    host.tcp.reset(tcp);
  }
  void query(const char* text) {
    set_text(kText, text);
    click(kQuery);
  }
  // Counts the reads of the whole test so far, not of one query, so a test that wants a difference
  // has to note the number beforehand.
  size_t reads() const { return host.requests_of(WM_F_TCPREADLINE).size(); }
  // Lists the plain files in the host's temporary directory, where the form puts its reply files.
  // Directories are left out, among them "." and "..".
  std::vector<std::string> temp_files() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((host.script.temp_dir + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
  }
};

// The records come in the opposite of name order, so a missing sort shows. The 102 line is saved
// but is no result line, Keller Dieter has no e-mail, and the closing line is in mixed case.
// "200:Bye!" is the answer to "quit" and not part of the saved reply.
const std::vector<std::string> kTwoPeople = {
    "102:There were 2 matches to your request.",
    "-200:1:        name: Lee Ann",
    "-200:1:       email: ann.lee@example.test",
    "-200:1:       phone: +49 30 1111 0001",
    "-200:1:  department: Research",
    "-200:2:        name: Keller Dieter",
    "-200:2:       phone: +49 89 2222 0001",
    "200:Ok.",
    "200:Bye!",
};

TEST_F(NomenForm, ScriptedQueryListsSortedRecordsAndSaysGoodbye) {
  open_campus();
  script(kTwoPeople);
  query("lee");
  // The closing line in the reply must lead to exactly one "quit", after the query.
  EXPECT_EQ(host.tcp.sends, (std::vector<std::string>{"query lee\r\n", "quit\r\n"}));
  EXPECT_EQ(reads(), 9u);  // the reply up to "200:Ok.", then exactly one more
  ASSERT_EQ(host.requests_of(WM_F_TCPCONNECT).size(), 1u);
  EXPECT_EQ(host.requests_of(WM_F_TCPCONNECT)[0]->wparam, 105u);
  EXPECT_EQ(host.requests_of(WM_F_TCPCONNECT)[0]->text, "ph.example");
  EXPECT_EQ(host.requests_of(WM_F_TCPCLOSE).size(), 1u);
  // Sorted by name: Keller Dieter first, and its lines are the details.
  EXPECT_EQ(text_of(kDetails), "        name: Keller Dieter\r\n       phone: +49 89 2222 0001\r\n");
  // Rows count from 1, so this is Lee Ann. Her lines stand first in the reply file although she is
  // second in the list, so the details have to follow the record's offset and not the row.
  click_row(2);
  EXPECT_EQ(text_of(kDetails),
            "        name: Lee Ann\r\n       email: ann.lee@example.test\r\n       phone: +49 30 1111 0001\r\n"
            "  department: Research\r\n");
  EXPECT_EQ(SendMessageA(item(kText), CB_GETCOUNT, 0, 0), 1);  // the text went into the history
  // The farewell adds no file, and a successful query leaves its reply file in place, as the
  // details are read from it.
  EXPECT_EQ(temp_files().size(), 1u);                          // the reply file
}

// Nothing matched: the progress stays to be read, with its marks.
TEST_F(NomenForm, ProgressTextAndNoMatches) {
  open_campus();
  std::vector<std::string> lines(19, "102:still counting");
  lines.push_back("501:No matches to your query.");
  script(lines);
  query("x\r\nquit");  // CR and LF cannot make a second command, nor a line of PH.KV
  EXPECT_EQ(host.tcp.sends, (std::vector<std::string>{"query xquit\r\n", "quit\r\n"}));
  EXPECT_EQ(text_of(kDetails),
            "Querying ph.example, port 105 for xquit\r\n"
            "Opening connection to ph.example...\r\n"
            "Sending query \"query xquit\"...\r\n"
            "..\r\nQuery complete - closing connection.\r\n"
            "Processing results...\r\n"
            "No matches.");
}

// After one good query, the connect, the send and the read fail in turn. Each time the list and
// the reply file of the good query must stay in use, and the connection must not stay open.
TEST_F(NomenForm, FailedTransactionsKeepTheOldResults) {
  open_campus();
  script(kTwoPeople);
  query("lee");
  const std::string details = text_of(kDetails);
  ASSERT_EQ(temp_files().size(), 1u);

  // A connect result of 0 is a failure. run_ph_transaction then deletes the new reply file itself;
  // after the two later failures it only closes the file, and the count below still expects a
  // single one.
  script({"never"}, 0);
  query("again");
  EXPECT_EQ(text_of(kDetails).find("Error connecting to server.\r\n") != std::string::npos, true);
  EXPECT_EQ(temp_files().size(), 1u);  // the new reply file is gone, the old one stays
  click_row(1);
  EXPECT_EQ(text_of(kDetails), details);  // read from the old file

  // Lets the double-click time pass, so that a later click in the list does not pair with the one
  // above.
  Sleep(GetDoubleClickTime() + 20);
  // The connection succeeds and the first send fails, so the transaction must close it without
  // reading.
  script({"never"}, 1, {0});
  const size_t before = reads();
  query("again");
  EXPECT_NE(text_of(kDetails).find("Error sending query to server.\r\n"), std::string::npos);
  EXPECT_EQ(reads(), before);  // nothing to wait for
  EXPECT_FALSE(host.tcp.connected());
  EXPECT_TRUE(IsWindowEnabled(item(kText)));

  // The reply has no closing line, so the third read fails after one result line has already been
  // saved.
  script({"102:There were 2 matches to your request.", "-200:1:        name: Half"});  // then the line drops
  query("again");
  EXPECT_NE(std::find(host.message_boxes.begin(), host.message_boxes.end(), "PH Client|Network error"),
            host.message_boxes.end());
  EXPECT_NE(text_of(kDetails).find("Error reading from network.\r\n"), std::string::npos);
  EXPECT_FALSE(host.tcp.connected());
  // Row 2 is still Lee Ann: the half reply with its record "Half" must not reach the list.
  click_row(2);
  // rfind from position 0 only matches at the start, so this tests how the text begins.
  EXPECT_EQ(text_of(kDetails).rfind("        name: Lee Ann\r\n", 0), 0u);
  EXPECT_EQ(temp_files().size(), 1u);
  ASSERT_TRUE(host.close());
  EXPECT_TRUE(temp_files().empty());  // the reply file goes with the form
}

TEST_F(NomenForm, AServerTitleThatMatchesNoDefinitionRunsNoQuery) {
  open_campus();
  script(kTwoPeople);
  // Without a selection the combo shows an empty text. That matches neither a title nor "[No
  // title]", so ph_server_titled returns null.
  SendMessageA(item(kServer), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  query("lee");
  EXPECT_TRUE(host.requests_of(WM_F_TCPCONNECT).empty());
  // The controls must be usable again after a query that did not start.
  EXPECT_TRUE(IsWindowEnabled(item(kServer)));
  // The second definition is found by its title.
  SendMessageA(item(kServer), CB_SETCURSEL, 1, 0);
  query("lee");
  ASSERT_EQ(host.requests_of(WM_F_TCPCONNECT).size(), 1u);
  // 1105 is the port of "Other"; the first definition would give 105.
  EXPECT_EQ(host.requests_of(WM_F_TCPCONNECT)[0]->wparam, 1105u);
}

// Starts each test with the two records listed: row 1 is Keller Dieter without an e-mail, row 2 is
// Lee Ann with one.
class NomenHandOver : public NomenForm {
 protected:
  void SetUp() override {
    NomenForm::SetUp();
    open_campus();
    script(kTwoPeople);
    query("lee");  // Keller Dieter, Lee Ann
  }
};

TEST_F(NomenHandOver, DoubleClickInsertsOrOpensANewMessage) {
  // Two clicks on the same row within the double-click time make a double click.
  click_row(2);
  click_row(2);
  EXPECT_EQ(requests_text(WM_F_INSERTADDRESS, 0), std::vector<std::string>{"ann.lee@example.test"});
  EXPECT_TRUE(host.requests_of(WM_F_CREATEMESSAGE).empty());  // an editor took it
  // Without the pause the next click could count together with the two before it.
  Sleep(GetDoubleClickTime() + 20);
  // With 0 the host reports that no editor took the address, so the form has to open a new message
  // instead.
  host.script.insert_address_result = 0;
  click_row(2);
  click_row(2);
  ASSERT_EQ(host.requests_of(WM_F_CREATEMESSAGE).size(), 1u);
  // The order matters: the address is filled in first, then the focus goes to the subject.
  EXPECT_EQ(host.editor_fields,
            (std::vector<std::pair<unsigned, std::string>>{{EDF_TO, "ann.lee@example.test"}, {EDF_FOCUSSUBJECT, ""}}));
}

TEST_F(NomenHandOver, InsertSendsTheSelectedDetailsText) {
  click_row(2);
  const std::string details = text_of(kDetails);
  const size_t at = details.find("ann.lee@example.test");
  // The address is 20 characters long and the end of the selection is exclusive, so at to at + 20
  // marks exactly the address.
  SendMessageA(item(kDetails), EM_SETSEL, at, at + 20);
  click(kInsert);
  EXPECT_EQ(requests_text(WM_F_INSERTADDRESS, 1), std::vector<std::string>{"ann.lee@example.test"});
  SetWindowTextA(item(kDetails), "");
  click(kInsert);
  // Still the one request from the first click. requests_text tells the ways apart by its second
  // argument: 1 for the button here, 0 for the double click.
  EXPECT_EQ(requests_text(WM_F_INSERTADDRESS, 1).size(), 1u);  // an empty edit sends nothing
}

// Drops the same two rows on different targets and checks what each receives: addresses only in a
// single-line edit, labelled lines in a multi-line edit, whole entries in an address book, and
// nothing elsewhere.
TEST_F(NomenHandOver, DropsOnEditsAndAddressBooks) {
  const auto& fixtures = host.drop_fixtures();
  select_rows(1, 2);
  SetWindowTextA(fixtures.edit, "");
  drop_on(fixtures.edit);
  char text[512] = {};
  GetWindowTextA(fixtures.edit, text, sizeof text);
  EXPECT_STREQ(text, "ann.lee@example.test");  // Keller Dieter has no e-mail
  SetWindowTextA(fixtures.multiline_edit, "");
  drop_on(fixtures.multiline_edit);
  GetWindowTextA(fixtures.multiline_edit, text, sizeof text);
  // Here a record without an e-mail is kept, and its E-mail line stays empty.
  EXPECT_STREQ(text,
               "Name:\tKeller Dieter\r\nPhone:\t+49 89 2222 0001\r\nE-mail:\t\r\n"
               "Name:\tLee Ann\r\nPhone:\t+49 30 1111 0001\r\nE-mail:\tann.lee@example.test\r\n");
  // The entries arrive in list order, so index 0 is Keller Dieter and index 1 Lee Ann.
  drop_on(fixtures.list_in_abook);
  ASSERT_EQ(host.abook_drops.size(), 2u);
  EXPECT_STREQ(host.abook_drops[1].name, "Lee Ann");
  EXPECT_STREQ(host.abook_drops[1].key, "LeeAnn");
  EXPECT_STREQ(host.abook_drops[1].email, "ann.lee@example.test");
  // ph_result has no department, so this value can only come from walking the record in the reply
  // text again, as ph_abook_entry does.
  EXPECT_STREQ(host.abook_drops[1].organisation, "Research");
  EXPECT_STREQ(host.abook_drops[0].phone, "+49 89 2222 0001");
  drop_on(fixtures.list_elsewhere);
  // The refused drop must not reach the window, and the single beep shows that the earlier drops
  // were accepted silently.
  EXPECT_EQ(host.stray_drops, 0);
  EXPECT_EQ(host.beeps, 1);
}

TEST_F(NomenForm, FormMessagesAndTheirEnd) {
  write_prefs("Directory = Campus| ph.example| 105\r\nWindow = 20 30\r\n");
  ASSERT_EQ(host.init(0x0100, 0, "initial text"), 1);
  EXPECT_EQ(text_of(kText), "initial text");  // from the form data
  host.open(620, 440);
  RECT frame;
  GetWindowRect(host.frame(), &frame);
  // "Window = 20 30" holds the top before the left, so the frame stands at left 30, top 20.
  EXPECT_EQ(frame.left, 30);
  EXPECT_EQ(frame.top, 20);
  MINMAXINFO limits{};
  EXPECT_EQ(host.send_form(WM_FM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits)), 0);
  EXPECT_EQ(limits.ptMinTrackSize.x, 400);
  EXPECT_EQ(limits.ptMinTrackSize.y, 300);
  LOGFONTA details{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(item(kDetails), WM_GETFONT, 0, 0)), sizeof details, &details);
  EXPECT_STREQ(details.lfFaceName, "Courier New");
  EXPECT_EQ(details.lfHeight, 14);

  RECT list_before, list_after;
  GetWindowRect(item(IDC_RESULT_LIST), &list_before);
  // Minimizing reports a size of 0 by 0; laying out the controls for it would collapse the list.
  host.resize(0, 0, SIZE_MINIMIZED);
  GetWindowRect(item(IDC_RESULT_LIST), &list_after);
  EXPECT_EQ(list_after.right - list_after.left, list_before.right - list_before.left);  // size type 1 ignored

  click(kHelp);
  ASSERT_EQ(host.help_calls.size(), 1u);
  // The form's own help uses context 2, the server dialogs use 1.
  EXPECT_EQ(host.help_calls[0].data, 2u);
  EXPECT_EQ(host.help_calls[0].file.substr(host.help_calls[0].file.size() - 7), "\\PH.HLP");
  SendMessageA(host.form(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);  // cancel closes the frame
  // Closing goes through the message queue, so the host is pumped until the frame is gone, with at
  // most 100 rounds so that a frame that stays fails the test instead of hanging it.
  for (int round = 0; round < 100 && host.frame_alive(); ++round) host.pump();
  EXPECT_FALSE(host.frame_alive());
  ASSERT_EQ(host.help_calls.size(), 2u);
  // Help was opened above, so the form has to send HELP_QUIT when it ends.
  EXPECT_EQ(host.help_calls[1].command, static_cast<UINT>(HELP_QUIT));
  // The initial text is missing from the file because no query was run with it.
  EXPECT_EQ(
      read_prefs(),
      "# Velmora Mail PH Extension Preferences.\r\n\r\nDirectory = Campus| ph.example| 105\r\nWindow = 20 30\r\n");
}

TEST_F(NomenForm, ServerListIsOwnedByTheMainWindowAndPortZeroIsPh) {
  open_campus();
  std::vector<HWND> handled;
  HWND owner = nullptr;
  host.script.on_dialog = [&](HWND dialog) {
    // The callback can come more than once for a dialog; the list of handled windows keeps the
    // commands from being posted twice.
    if (std::find(handled.begin(), handled.end(), dialog) != handled.end()) return;
    handled.push_back(dialog);
    char caption[64] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    // Posted and not sent, so the callback returns before the dialog acts on the command. A sent
    // command that opens a modal dialog would hold the callback until that dialog ends.
    auto post = [&](int id) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
    if (std::strcmp(caption, "PH Server-Liste") == 0) {
      owner = GetWindow(dialog, GW_OWNER);
      post(120);
      post(IDOK);
    } else if (std::strcmp(caption, "PH Server") == 0) {
      // A new definition starts with the port that ph_server_init gives it.
      EXPECT_EQ(GetDlgItemInt(dialog, 102, nullptr, FALSE), 105u);
      SetDlgItemTextA(dialog, 100, "New");
      SetDlgItemTextA(dialog, 101, "new.example");
      // Port 0 is turned into 105 when the entry is confirmed, as the saved line at the end shows.
      SetDlgItemTextA(dialog, 102, "0");
      post(25);
      post(IDOK);
    }
  };
  click(kSetup);
  // The callback holds references to local variables, so it is removed before they go out of
  // scope.
  host.script.on_dialog = nullptr;
  EXPECT_EQ(owner, host.main_window());
  // One list dialog and one entry dialog.
  EXPECT_EQ(handled.size(), 2u);
  ASSERT_EQ(host.help_calls.size(), 1u);
  EXPECT_EQ(host.help_calls[0].data, 1u);
  // The new definition is looked for in the file only after closing, when the preferences have
  // been written.
  ASSERT_TRUE(host.close());
  EXPECT_NE(read_prefs().find("Directory = New| new.example| 105\r\n"), std::string::npos) << read_prefs();
}

TEST_F(NomenForm, WithoutTcpIpItExplainsAndCloses) {
  host.script.have_tcpip = 0;
  ASSERT_EQ(host.init(0x0100, 0, nullptr), 1);
  host.open();
  ASSERT_EQ(host.message_boxes.size(), 1u);
  EXPECT_EQ(host.message_boxes[0],
            " PH Client|This extension can only run on systems where WinKorvo has access to Winsock TCP/IP services.");
  // The form may already have closed its frame by itself; otherwise it must agree to close now.
  EXPECT_TRUE(host.close() || !host.frame_alive());
}

TEST_F(NomenForm, Exports) {
  // GetProcAddress needs the exact name, upper and lower case included, so a renamed or decorated
  // export fails here and is named in the message.
  for (const char* name : {"FORMINIT", "FormProc", "WEP", "enum_children", "edit_proc", "setup_proc", "headctrl_proc",
                           "listselect_proc", "frame3d_proc"})
    EXPECT_NE(GetProcAddress(host.module(), name), nullptr) << name;
}

// End to end: the form, the host's Winsock services and a PH server.
TEST_F(NomenForm, QueriesALoopbackPhServer) {
  ScriptServer server(PH_SERVER_SCRIPT, PH_RUN_DIR);
  ASSERT_TRUE(server.start());
  // The form still asks for port 105; the host maps it to the port the test server really listens
  // on.
  host.script.tcp.port_map[105] = server.port();
  write_prefs("Directory = Loopback| localhost| 105\r\n");
  open();

  query("lee");
  EXPECT_EQ(text_of(kDetails), "        name: Keller Dieter\r\n       phone: +49 89 2222 0001\r\n");
  select_rows(1, 2);
  drop_on(host.drop_fixtures().abook);
  ASSERT_EQ(host.abook_drops.size(), 2u);
  const abook_entry& ann = host.abook_drops[1];
  EXPECT_STREQ(ann.name, "Lee Ann");
  // "address" fills address1 and "postal" fills address2, so the street stands before the town.
  EXPECT_STREQ(ann.address1, "Hauptstrasse 1");
  EXPECT_STREQ(ann.address2, "10115 Berlin");
  EXPECT_STREQ(ann.fax, "+49 30 1111 0099");
  EXPECT_STREQ(ann.notes, "Leads the research group");
  EXPECT_STREQ(ann.organisation, "Research");

  query("nobody");
  EXPECT_NE(text_of(kDetails).find("No matches."), std::string::npos);

  // A line over 256 bytes comes in pieces; reading stops at the first piece
  // that is no reply line, and the buffer holds.
  query("long");
  EXPECT_EQ(text_of(kDetails).rfind("        name: Long Line\r\n       email: long@example.test\r\n", 0), 0u);

  query("many");
  EXPECT_EQ(text_of(kDetails), "        name: Person 001\r\n");  // 500 records, sorted

  // The failed read ends the transaction before "quit" is sent.
  query("stop");  // the server leaves in mid-reply: reported, the form goes on
  EXPECT_NE(std::find(host.message_boxes.begin(), host.message_boxes.end(), "PH Client|Network error"),
            host.message_boxes.end());
  query("lee");
  EXPECT_EQ(text_of(kDetails), "        name: Keller Dieter\r\n       phone: +49 89 2222 0001\r\n");

  // Six queries but only five "quit" lines: "query stop" is followed directly by the next query.
  // The order also shows that the form connected again after the broken reply.
  const std::vector<std::string> log = server.log_lines();
  // clang-format off
  const std::vector<std::string> expected = {
      "b'query lee\\r\\n'",  "b'quit\\r\\n'", "b'query nobody\\r\\n'", "b'quit\\r\\n'", "b'query long\\r\\n'",
      "b'quit\\r\\n'",       "b'query many\\r\\n'", "b'quit\\r\\n'", "b'query stop\\r\\n'", "b'query lee\\r\\n'",
      "b'quit\\r\\n'"};
  // clang-format on
  EXPECT_EQ(log, expected);
}

}  // namespace
