// Telnote32 through the test host: the form as FORMINIT fills it, the note
// it sends (requests, options, the body's bytes), and its other messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/testing/test_dib.h"
#include "host/form_host.h"
#include "host/testing/temp_folder.h"

namespace {

// clang-format off
enum : int {
  // Repeats the control ids of telnote32_ids.h as plain numbers, so a change there makes these
  // tests fail until it is made here too.
  kTo = 101, kCaller = 102, kOrganisation = 103, kAreaCode = 104, kNumber = 105, kExtension = 106, kCalled = 107,
  kWantsMeeting = 108, kCalledBack = 109, kCallsBack = 110, kCallBackPlease = 111, kNothingNeeded = 112, kDate = 113,
  kMemo = 114, kNumberType = 115, kPickTo = 116, kPickCc = 117, kCc = 118, kUrgent = 119, kCopySelf = 120,
  kSend = 139, kCancel = 140,
};
// clang-format on

std::string text_of(HWND window) {
  // Longer texts are cut to 1023 characters, as the last byte is kept for the terminator.
  char text[1024] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Gives each test a freshly loaded module and a folder for the note's temporary file. Tests that
// need several forms make further hosts of their own and leave this one without a form.
class TelnoteForm : public ::testing::Test {
 protected:
  void SetUp() override {
    host.script.temp_dir = folder_.file("temp");
    ASSERT_TRUE(host.load("telnote32.dll"));
  }

  // Creates the form and then shows it at 600 by 500. A failed assertion leaves only this helper,
  // not the test that called it. Without data the check boxes start clear and the area code stays
  // empty.
  void open(const char* data = nullptr) {
    ASSERT_EQ(host.init(0x0100, 0, data), 1);
    ASSERT_NE(host.form(), nullptr);
    host.open(600, 500);
  }
  HWND item(int id) const { return GetDlgItem(host.form(), id); }
  void set(int id, const char* text) { SetWindowTextA(item(id), text); }
  void click(int id) {
    SendMessageA(item(id), BM_CLICK, 0, 0);
    host.pump();
  }
  // Send is a button the host provides in place of the template's placeholder, so it is looked up
  // through the host and not with item().
  void click_send() {
    HWND button = host.placeholder_button(kSend);
    ASSERT_NE(button, nullptr);
    SendMessageA(button, BM_CLICK, 0, 0);
    host.pump();
  }
  void fill_weber() {
    set(kTo, "chef@example.org");
    set(kCaller, "Frau Weber");
    set(kOrganisation, "ACME");
  }
  // Reduces the log to message codes, so that a test can compare the whole sequence, order
  // included, in one assertion.
  std::vector<unsigned> request_codes() const {
    std::vector<unsigned> codes;
    for (const FormRequest& request : host.requests) codes.push_back(request.message);
    return codes;
  }
  std::vector<unsigned> codes_from(unsigned first) const {
    std::vector<unsigned> all = request_codes(), from;
    bool on = false;
    for (unsigned code : all) {
      on = on || code == first;
      if (on) from.push_back(code);
    }
    return from;
  }

  TempFolder folder_{"telnote"};  // made before the host, removed after it
  FormHost host;
};

// The seven characters of data exercise each part of the form data: first and third set the two
// check boxes, and the text from the fifth on is the area code.
TEST_F(TelnoteForm, FormInitFillsTheFormFromTheHostAndTheFormData) {
  open("Y Y 030");
  auto prepare = host.requests_of(WM_F_PREPAREDIALOG);
  ASSERT_EQ(prepare.size(), 1u);
  EXPECT_EQ(prepare[0]->wparam, 1u);
  EXPECT_EQ(prepare[0]->lparam, reinterpret_cast<LPARAM>(host.form()));

  HWND types = item(kNumberType);
  std::vector<std::string> entries;
  for (int i = 0; i < SendMessageA(types, CB_GETCOUNT, 0, 0); ++i) {
    // CB_GETLBTEXT takes no buffer size. The entries were loaded through a buffer of 64 bytes, so
    // they fit one of the same size.
    char entry[64] = {};
    SendMessageA(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry));
    entries.push_back(entry);
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"Telefon", "Fax", "Mobiltelefon", "Tel. Privat"}));
  EXPECT_EQ(SendMessageA(types, CB_GETCURSEL, 0, 0), 0);
  // One button of each radio group is on by default, and the two check boxes are on because of the
  // data; the loop after this one proves that the rest of both groups is off.
  for (int id : {kCalled, kCallBackPlease, kUrgent, kCopySelf})
    EXPECT_EQ(IsDlgButtonChecked(host.form(), id), 1u) << id;
  for (int id : {kWantsMeeting, kCalledBack, kCallsBack, kNothingNeeded})
    EXPECT_EQ(IsDlgButtonChecked(host.form(), id), 0u) << id;
  EXPECT_EQ(text_of(item(kAreaCode)), "030");
  EXPECT_EQ(text_of(item(kDate)), "15 Jun 2025, 10:30");
  // fill_in sets the focus as its last step.
  EXPECT_EQ(GetFocus(), item(kTo));

  // The controls keep the template's font; the form's background is the button face.
  EXPECT_EQ(SendMessageA(item(kTo), WM_GETFONT, 0, 0), SendMessageA(host.form(), WM_GETFONT, 0, 0));
  // Windows takes a system colour as a class brush in the form of its index plus one.
  EXPECT_EQ(GetClassLongPtrA(host.form(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
  // The labels come from the UTF-8 template as the ANSI code page has them.
  EXPECT_EQ(text_of(item(kCalledBack)),
            " hat &zur\xFC"
            "ckgerufen");
  EXPECT_EQ(text_of(item(kCallBackPlease)),
            " &bittet um R\xFC"
            "ckruf");
  std::vector<std::string> labels;
  for (const PlaceholderButton& button : host.placeholders)
    labels.push_back(std::to_string(button.id) + " " + button.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"512 ", "139 Senden", "140 Abbruch"}));
  TestDib shot(600, 500);
  shot.grab(host.form());
  shot.save_for_review("telnote");
}

// The three bytes cover the three ranges: 5 is below 80 and adds 2000, 99 counts from 1900, and
// 105 does too, which gives 2005 again.
TEST_F(TelnoteForm, DateLineFollowsTheYearByte) {
  const std::pair<unsigned char, const char*> years[] = {
      {5, "15 Jun 2005, 10:30"}, {99, "15 Jun 1999, 10:30"}, {105, "15 Jun 2005, 10:30"}};
  for (const auto& [byte, text] : years) {
    FormHost row;
    ASSERT_TRUE(row.load("telnote32.dll"));
    // Must be set before init, because the form asks for the date while it is being filled and not
    // again later.
    row.script.date_time[0] = byte;
    ASSERT_EQ(row.init(0x0100, 0, nullptr), 1);
    EXPECT_EQ(text_of(GetDlgItem(row.form(), kDate)), text) << int(byte);
  }
}

// Follows one complete note: the fields, the options, the exact body, the order of the requests,
// and what must be gone or given back afterwards.
TEST_F(TelnoteForm, SendBuildsTheNoteAndClosesTheForm) {
  open();
  fill_weber();
  set(kCc, "team@example.org");
  CheckDlgButton(host.form(), kUrgent, BST_CHECKED);
  set(kAreaCode, "030");
  set(kNumber, "555 01");
  set(kExtension, "12");
  // Entry 2, counted from 0, is "Mobiltelefon", which the third line of the body must show.
  SendMessageA(item(kNumberType), CB_SETCURSEL, 2, 0);
  set(kMemo, "Bitte bis Montag.\r\nDanke!");
  // Drops the requests made while the form opened and was filled, so the sequence compared below
  // starts with the send.
  host.requests.clear();
  click_send();

  ASSERT_EQ(host.sent_messages.size(), 1u);
  const OutgoingMessage& sent = host.sent_messages[0];
  EXPECT_EQ(sent.to, "chef@example.org");
  EXPECT_EQ(sent.cc, "team@example.org");
  EXPECT_EQ(sent.subject, "Tel.-Anruf: Frau Weber");
  // The copy-to-self box was left clear, so its option must be missing here and not merely be
  // switched off.
  EXPECT_EQ(sent.options, (std::vector<unsigned>{WM_F_SETMIME, WM_F_SETURGENT}));
  // Two blanks stand before "hat angerufen": one is the separator that telnote_body adds, the
  // other belongs to the label itself.
  EXPECT_EQ(sent.body,
            "**   Am 15 Jun 2025, 10:30,\n"
            "**   Frau Weber von ACME  hat angerufen.\n"
            "**   Mobiltelefon Nummer: (030) 555 01 (DW:  12)\n"
            "**   Sie bittet Sie, zur\xFC"
            "ckzurufen.\n"
            "\nSie hat die Nachricht hinterlassen: \n\nBitte bis Montag.\nDanke!");
  // The memo is fetched only after the subject is set, and its copy is freed before the body text
  // goes out.
  EXPECT_EQ(request_codes(), (std::vector<unsigned>{WM_F_NEWMESSAGE, WM_F_SETMIME, WM_F_GETTEMPFILE, WM_F_SETTO,
                                                    WM_F_SETCC, WM_F_SETURGENT, WM_F_SETSUBJECT, WM_F_GETDLGITEMTEXT,
                                                    WM_F_FREETEXT, WM_F_SETBODYTEXT, WM_F_SENDMESSAGE}));
  EXPECT_EQ(host.requests_of(WM_F_GETDLGITEMTEXT).at(0)->wparam, static_cast<WPARAM>(kMemo));
  EXPECT_EQ(host.requests_of(WM_F_GETTEMPFILE).at(0)->wparam, 80u);
  const std::string temp = host.requests_of(WM_F_GETTEMPFILE).at(0)->text;
  // The file must be deleted once its text has been read back.
  EXPECT_EQ(GetFileAttributesA(temp.c_str()), INVALID_FILE_ATTRIBUTES) << temp << " is left behind";
  // Each memo copy the host handed out has to come back through WM_F_FREETEXT.
  EXPECT_EQ(host.texts_given, host.texts_freed);
  EXPECT_TRUE(host.close() || !host.frame_alive());
}

// Which of the optional requests come, by the form's fields.
TEST_F(TelnoteForm, OptionalRequestsTable) {
  // Each row pairs the state of the controls with the option requests in their order and with the
  // second and fourth lines of the body, which depend on the two radio groups.
  struct Case {
    const char* cc;
    bool urgent, copy_self;
    int action_id, response_id;
    std::vector<unsigned> options;
    const char* line2;
    const char* line4;
  };
  const Case cases[] = {
      {"",
       false,
       false,
       kCalled,
       kCallBackPlease,
       {WM_F_SETMIME},
       "**   Hr Meier von ACME  hat angerufen.",
       "**   Er bittet Sie, zur\xFC"
       "ckzurufen."},
      {"cc@example.org",
       true,
       true,
       kWantsMeeting,
       kCallsBack,
       {WM_F_SETMIME, WM_F_SETURGENT, WM_F_SETCOPYSELF},
       "**   Hr Meier von ACME  will Termin vereinbaren.",
       "**   Er Ruft sp\xE4ter zur\xFC"
       "ck."},
      {"",
       false,
       true,
       kCalledBack,
       kNothingNeeded,
       {WM_F_SETMIME, WM_F_SETCOPYSELF},
       "**   Hr Meier von ACME  hat zur\xFC"
       "ckgerufen.",
       "**   Keine weitere Reaktion erforderlich."},
  };
  for (const Case& c : cases) {
    FormHost row;
    row.script.temp_dir = folder_.file("temp");
    ASSERT_TRUE(row.load("telnote32.dll"));
    ASSERT_EQ(row.init(0x0100, 0, nullptr), 1);
    HWND form = row.form();
    SetDlgItemTextA(form, kTo, "chef@example.org");
    SetDlgItemTextA(form, kCaller, "Hr Meier");
    SetDlgItemTextA(form, kOrganisation, "ACME");
    SetDlgItemTextA(form, kCc, c.cc);
    CheckDlgButton(form, kUrgent, c.urgent ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(form, kCopySelf, c.copy_self ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(form, kCalled, kCalledBack, c.action_id);
    CheckRadioButton(form, kCallsBack, kNothingNeeded, c.response_id);
    // Takes the other way into send_note, through WM_FM_COMMAND instead of the Send button.
    row.send_form(WM_FM_COMMAND, 55);  // the host's send command
    ASSERT_EQ(row.sent_messages.size(), 1u) << c.cc;
    EXPECT_EQ(row.sent_messages[0].options, c.options) << c.action_id;
    EXPECT_EQ(row.requests_of(WM_F_SETCC).size(), *c.cc ? 1u : 0u);
    const std::string& body = row.sent_messages[0].body;
    // The line ends on both sides make this match a whole line, so extra text before or after it
    // would fail.
    EXPECT_NE(body.find(std::string("\n") + c.line2 + "\n"), std::string::npos) << body;
    EXPECT_NE(body.find(std::string("\n") + c.line4 + "\n"), std::string::npos) << body;
    EXPECT_TRUE(row.requests_of(WM_F_GETDLGITEMTEXT).size() == 1 && row.texts_given == 0);  // no memo, no copy
  }
}

// Tries both the button and the host's command. Each ends at the empty To text, before the first
// request, so even WM_F_NEWMESSAGE must not appear.
TEST_F(TelnoteForm, NothingIsSentWithoutAnAddressee) {
  open();
  set(kCaller, "Frau Weber");
  host.requests.clear();
  click_send();
  host.send_form(WM_FM_COMMAND, 55);
  EXPECT_TRUE(host.requests.empty());
  EXPECT_TRUE(host.frame_alive());
}

// Every field empty but the addressee: the fixed texts still make a note.
TEST_F(TelnoteForm, EmptyFieldsGiveTheBareNote) {
  open();
  set(kTo, "chef@example.org");
  // An index of -1 clears the selection, which leaves the box without text; otherwise the first
  // entry would stand in the number line.
  SendMessageA(item(kNumberType), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  click_send();
  ASSERT_EQ(host.sent_messages.size(), 1u);
  EXPECT_EQ(host.sent_messages[0].subject, "Tel.-Anruf: ");
  // The fixed blanks remain around the empty fields, for example three between "von" and "hat":
  // one after "von", the separator, and the label's own.
  EXPECT_EQ(host.sent_messages[0].body,
            "**   Am 15 Jun 2025, 10:30,\n**    von   hat angerufen.\n**    Nummer: \n"
            "**   Er/Sie bittet Sie, zur\xFC"
            "ckzurufen.\n");
}

// The body passes through a text-mode write, which turns each LF into CR LF, and through
// read_back, which undoes that. The memo must come out with its blank line and its control
// character.
TEST_F(TelnoteForm, MemoKeepsSingleLineFeedsAndEveryByte) {
  open();
  fill_weber();
  set(kMemo,
      "eins\r\nzwei\r\n\r\n\x1A"
      "drei");  // a Ctrl-Z ends a text-mode read early
  click_send();
  ASSERT_EQ(host.sent_messages.size(), 1u);
  const std::string& body = host.sent_messages[0].body;
  EXPECT_EQ(body.find('\r'), std::string::npos);
  // Compares up to the end of the body, so both a lost tail and an added byte would show.
  EXPECT_EQ(body.substr(body.find("hinterlassen: ")),
            "hinterlassen: \n\neins\nzwei\n\n\x1A"
            "drei");
}

// The script fails the first send and accepts the second. The form must keep its fields in
// between, so both attempts carry the same body.
TEST_F(TelnoteForm, FailedSendKeepsTheFormOpen) {
  host.script.send_message_results = {0, 1};
  open();
  fill_weber();
  set(kMemo, "kept");
  click_send();
  // The host logs the attempt although it answers 0; that answer keeps WM_CLOSE from being posted.
  ASSERT_EQ(host.sent_messages.size(), 1u);
  EXPECT_TRUE(host.frame_alive());
  const std::string temp = host.requests_of(WM_F_GETTEMPFILE).at(0)->text;
  EXPECT_EQ(GetFileAttributesA(temp.c_str()), INVALID_FILE_ATTRIBUTES);  // deleted all the same
  click_send();                                                          // the second try goes through and closes
  EXPECT_EQ(host.sent_messages.size(), 2u);
  EXPECT_EQ(host.sent_messages[1].body, host.sent_messages[0].body);
  // The memo is read anew for each attempt, so two copies were handed out, and both must be
  // returned.
  EXPECT_EQ(host.texts_given, 2);
  EXPECT_EQ(host.texts_given, host.texts_freed);
  EXPECT_TRUE(host.close() || !host.frame_alive());
}

// Covers the two early exits of send_note in turn. Only one refusal is scripted, so the second
// click gets past WM_F_NEWMESSAGE and stops at the temporary file.
TEST_F(TelnoteForm, HostThatCannotBeginOrGiveAFileGetsNoMessage) {
  host.script.new_message_results = {0};
  open();
  fill_weber();
  host.requests.clear();
  click_send();
  EXPECT_EQ(request_codes(), std::vector<unsigned>{WM_F_NEWMESSAGE});

  // A temporary name that does not fit the 80-byte buffer: no file, no message.
  host.script.temp_dir = folder_.file(std::string(80, 'd'));
  host.requests.clear();
  click_send();
  // Without an open file the send ends before WM_F_SETTO, so no addressee reaches the host.
  EXPECT_EQ(request_codes(), (std::vector<unsigned>{WM_F_NEWMESSAGE, WM_F_SETMIME, WM_F_GETTEMPFILE}));
  EXPECT_TRUE(host.sent_messages.empty());
  EXPECT_TRUE(host.frame_alive());
}

// Each pick button must name its own edit. The host then writes an address into that edit, which
// raises EN_CHANGE and so leads to the change request checked next.
TEST_F(TelnoteForm, PickersAddressChangesAndFocus) {
  open();
  host.requests.clear();
  click(kPickTo);
  click(kPickCc);
  auto picks = host.requests_of(WM_F_PICKADDRESS);
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[0]->wparam, reinterpret_cast<WPARAM>(item(kTo)));
  EXPECT_EQ(picks[1]->wparam, reinterpret_cast<WPARAM>(item(kCc)));
  EXPECT_EQ(text_of(item(kTo)), host.script.pick_address);
  // The host's text in the edits is reported as address changes, of these two edits only.
  auto changes = host.requests_of(WM_F_ADDRESSCHANGED);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0]->lparam, reinterpret_cast<LPARAM>(item(kTo)));
  EXPECT_EQ(changes[1]->lparam, reinterpret_cast<LPARAM>(item(kCc)));
  set(kCaller, "Frau Weber");
  // The caller edit changes as well, but only the To and Cc ids are reported, so the count stays
  // at 2.
  EXPECT_EQ(host.requests_of(WM_F_ADDRESSCHANGED).size(), 2u);

  // The pick buttons send no EN_SETFOCUS, so the To edit that had the focus at the start is still
  // the answer.
  SetFocus(host.frame());
  EXPECT_EQ(host.send_form(WM_FM_GETFOCUSWND), reinterpret_cast<LRESULT>(item(kTo)));  // nothing focused since
  SetFocus(item(kNumber));
  // Moving the focus out of the form must not clear the remembered edit.
  SetFocus(host.frame());
  EXPECT_EQ(host.send_form(WM_FM_GETFOCUSWND), reinterpret_cast<LRESULT>(item(kNumber)));
  // Showing the form goes to the To edit, whatever edit was remembered.
  host.send_form(WM_FM_SHOW);
  EXPECT_EQ(GetFocus(), item(kTo));
}

TEST_F(TelnoteForm, CancelClosesTheFormAndTheModuleServesTheNext) {
  // The cast gives both elements the type int; a list of an enumerator and an int has no common
  // type to deduce.
  for (int id : {int(kCancel), IDCANCEL}) {
    // The first row's host is gone before the second loads, so the second round also shows that
    // the module can open a form again.
    FormHost row;
    ASSERT_TRUE(row.load("telnote32.dll"));
    ASSERT_EQ(row.init(0x0100, 0, nullptr), 1);
    row.open();
    HWND form = row.form();
    if (id == kCancel) SendMessageA(row.placeholder_button(kCancel), BM_CLICK, 0, 0);
    else SendMessageA(form, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // The close is posted, so the frame goes only when messages are pumped. The limit of 50 rounds
    // turns a form that never closes into a failure and not a hang.
    for (int round = 0; round < 50 && row.frame_alive(); ++round) row.pump();
    EXPECT_FALSE(row.frame_alive()) << id;
    EXPECT_FALSE(IsWindow(form));
    EXPECT_TRUE(row.sent_messages.empty());
  }
}

// The form opens at 600 by 500, so the smaller size can only come from WM_FM_SIZE. The client area
// equals the size passed, as the form has no border of its own.
TEST_F(TelnoteForm, SizeFillsTheFrame) {
  open();
  host.resize(520, 410);
  RECT client;
  GetClientRect(host.form(), &client);
  EXPECT_EQ(client.right, 520);
  EXPECT_EQ(client.bottom, 410);
}

}  // namespace
