// Lodex32 through the test host, against the private slapd and the fake
// LDAP server that the library's runner starts on 127.0.0.1.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "forms/ctlkit/headctrl.h"
#include "forms/ctlkit/listselect.h"
#include "host/testing/test_dib.h"
#include "forms/lookup/result_list.h"
#include "host/form_windows.h"
#include "forms/lodex32/tests/ldap_form_fixture.h"

namespace {

// Control ids in the form. kQuery to kHelp are pressed as buttons, and they are the four
// placeholders that FormControlsAndLayout counts.
enum {
  kText = 101,
  kServer = 102,
  kDetails = 105,
  kAttribute = 106,
  kMode = 107,
  kAnd = 110,
  kAttribute2 = 120,
  kMode2 = 121,
  kText2 = 122,
  kQuery = 139,
  kInsert = 140,
  kSetup = 141,
  kHelp = 142
};
// Positions in the attribute combo box, so the order must stay that of the texts in
// FormControlsAndLayout: 0 is "Nachname", 5 is "Standort (L)".
enum { kSn = 0, kGivenName = 1, kMail = 2, kOu = 3, kPhone = 4, kLocation = 5 };
// Positions in the comparison combo box; 0 is the entry "enth\xE4lt".
enum { kContains = 0, kIs = 1, kSoundsLike = 2 };

// Status texts are compared whole and byte for byte, with "3:" in front, so a changed dot or blank
// in the form's wording fails a test.
const char kConnecting[] = "3:LDAP: Verbindung zu Server wird aufgebaut...";
const char kBinding[] = "3:LDAP: Anmeldung am Server...";
const char kBindFailed[] = "3:LDAP: Anmeldung fehlgeschlagen !";
const char kReceiving[] = "3:LDAP: Empfange Informationen...";
const char kDisconnecting[] = "3:LDAP: Verbindung zum Server wird getrennt...";
// The umlaut is one ANSI byte. The escape ends after FC because h is no hex digit; a following a
// to f would be taken into it.
const char kSearching[] = "3:LDAP: Abfrage wird ausgef\xFChrt...";
// The code appears in decimal: search_error(0x57) gives "Fehler 87".
std::string search_error(int code) {
  return "3:LDAP: Fehler " + std::to_string(code) + " w\xE4hrend der Suche aufgetreten.";
}
// The sequence of a search that runs to its end. One that ends with an error stops after
// kSearching with the search_error() text, without the last three.
const std::vector<std::string> kSearchDone = {kConnecting, kBinding, kSearching, kReceiving, kDisconnecting, "clear"};

// Fixture for the search tests: a form on the test directory, and a way to read the result list
// back through the Insert button.
class LodexSearch : public LodexForm {
 protected:
  // The preferences are written before open(), so the form comes up with "People" as its server.
  // The text in more is appended as it stands and must bring its own line ends.
  void open_people(const std::string& more = "") {
    write_prefs(directory_line("People", "127.0.0.1", slapd_port(), true, "", "", kPeopleRoot) + more);
    open();
  }
  // The rows' e-mail addresses in list order, by inserting all of them.
  std::vector<std::string> listed_mail(int rows) {
    select_rows(1, rows);
    // The host keeps the requests of earlier calls too. Counting them first lets the loop below
    // collect only those of this click, so the helper can be called repeatedly in one test.
    const size_t before = host.requests_of(WM_F_INSERTADDRESS).size();
    click(kInsert);
    std::vector<std::string> mail;
    auto inserts = host.requests_of(WM_F_INSERTADDRESS);
    for (size_t i = before; i < inserts.size(); ++i) mail.push_back(inserts[i]->text);
    return mail;
  }
};

TEST_F(LodexSearch, TwoCriteriaFindAnnLeeWithTheStatusSequence) {
  open_people();
  EXPECT_EQ(text_of(kServer), "People");
  search_both(kSn, kContains, "Le", kLocation, kIs, "Berlin");  // (&(sn=*Le*)(l=Berlin))
  EXPECT_EQ(statuses(), kSearchDone);
  // A search that lists something stays silent; InjectedFilterTextFindsNothing has the beep for an
  // empty result.
  EXPECT_EQ(host.beeps, 0);
  // Sorted by name: Ann Lee (no cn: given name and surname) before Carla Lehmann.
  EXPECT_EQ(text_of(kDetails),
            "Name:\tAnn Lee\r\n"
            "Title:\tHead of Research\r\n\tDeputy Director\r\n"
            "E-Mail:\tann.lee@example.test\r\n"
            "Phone:\t+49 30 1111 0001\r\n\t+49 30 1111 \r\n"  // three numbers, cut at 31 characters
            "Favourite drink:\tMate\r\n\tGreen tea\r\n");
  // Inserting follows the list order, so this checks the sorting as well as the hits.
  EXPECT_EQ(listed_mail(2), (std::vector<std::string>{"ann.lee@example.test", "carla.lehmann@example.test"}));
  // The query button can be pressed again once the search is over.
  EXPECT_TRUE(IsWindowEnabled(host.placeholder_button(kQuery)));
  RECT client;
  GetClientRect(host.form(), &client);
  TestDib shot(client.right, client.bottom);
  shot.grab(host.form());
  shot.save_for_review("lodex-results");
  // The second text stays enabled after a search that used both criteria.
  EXPECT_TRUE(IsWindowEnabled(item(kText2)));

  // The other row's details on selecting it.
  click_row(2);
  // With start position 0, rfind can match only at the very beginning, so this is a test for the
  // prefix.
  EXPECT_EQ(text_of(kDetails).rfind("Name:\tCarla Lehmann\r\n", 0), 0u);
  EXPECT_NE(text_of(kDetails).find("Fax:\t+49 30 2222 0099\r\n"), std::string::npos);
}

TEST_F(LodexSearch, FilterTableAgainstTheServer) {
  open_people();
  // Each row is one search in the same open form; mail holds the expected addresses in list order.
  const struct {
    int attribute, mode;
    const char* text;
    std::vector<std::string> mail;
  } cases[] = {
      {kSn, kIs, "Smith", {"bob.smith@example.test"}},
      {kMail, kContains, "schmidt", {"eva.schmidt@example.test"}},
      {kGivenName, kIs, "Dieter", {"dieter.keller@example.test"}},
      {kOu, kIs, "Research", {"ann.lee@example.test"}},
      {kPhone, kContains, "3333", {"bob.smith@example.test"}},
      {kSn, kIs, "(cn=Bob Smith)", {"bob.smith@example.test"}},   // the user's own filter
      {kSn, kIs, "M\xFCller", {"juergen.mueller@example.test"}},  // ANSI here, UTF-8 in the directory
  };
  for (const auto& c : cases) {
    // Names the search text in a failure, as the cases share the same lines.
    SCOPED_TRACE(c.text);
    search(c.attribute, c.mode, c.text);
    // The expected number of addresses also says how many rows are selected for inserting.
    EXPECT_EQ(listed_mail(static_cast<int>(c.mail.size())), c.mail);
    Sleep(GetDoubleClickTime() + 20);  // the next case's first click is no double click
  }
  // The way back: the name arrives in UTF-8 and must be shown in ANSI, with \xFC as a single byte.
  search(kSn, kIs, "M\xFCller");
  EXPECT_EQ(text_of(kDetails).rfind("Name:\tJ\xFCrgen M\xFCller\r\n", 0), 0u);
}

// The search text cannot change the filter around it: a template search
// escapes it, and a text with "(" is the user's own filter, which this one
// is not.
TEST_F(LodexSearch, InjectedFilterTextFindsNothing) {
  open_people();
  search(kSn, kContains, "Lee*)");  // (sn=*Lee\2a\29*)
  // The escaped text still makes a valid filter, so the search runs through all its steps and
  // merely finds no entry, which gives one beep and empty details.
  EXPECT_EQ(statuses(), kSearchDone);
  EXPECT_EQ(host.beeps, 1);
  EXPECT_EQ(text_of(kDetails), "");
  // Emptied so that statuses() shows the next search alone. The beeps are not reset and go on
  // counting: 1, 2, 3.
  host.status.clear();
  search(kSn, kContains, "*)(uid=*");
  // This text is used as a filter by itself and is malformed, so the error, shown as 87, comes
  // only at the search step, after connecting and binding.
  EXPECT_EQ(statuses(), (std::vector<std::string>{kConnecting, kBinding, kSearching, search_error(0x57)}));
  EXPECT_EQ(host.beeps, 2);
  EXPECT_EQ(text_of(kDetails), "");
  host.status.clear();
  // "(sn=" and ")" add 5 characters to the 252, which makes 257.
  search(kSn, kIs, std::string(252, 'x').c_str());  // over 255 characters as a filter: refused, nothing sent
  EXPECT_TRUE(statuses().empty());
  EXPECT_EQ(host.beeps, 3);
}

TEST_F(LodexSearch, SizeLimitListsWhatCameAndShowsTheCode) {
  write_prefs(directory_line("Limited", "127.0.0.1", slapd_port(), true, "", "", kLimitedRoot));
  open();
  search(kSn, kIs, "Person");
  // 4 is LDAP's sizeLimitExceeded. It ends the status sequence as an error, yet the entries that
  // came before it are kept.
  EXPECT_EQ(statuses(), (std::vector<std::string>{kConnecting, kBinding, kSearching, search_error(4)}));
  // No beep despite the error, because there is something to list.
  EXPECT_EQ(host.beeps, 0);
  EXPECT_EQ(listed_mail(2).size(), 2u);  // two entries came, and both are listed
}

TEST_F(LodexSearch, TimeLimitListsWhatCame) {
  // Without a port for the fake server there is nothing to search, so the test fails here and not
  // later with a misleading status.
  ASSERT_NE(fake_port(), 0);
  // The root is what differs between the two tests on the fake server: this one brings a time
  // limit, "cn=many,5000" a long result.
  write_prefs(directory_line("Fake", "127.0.0.1", fake_port(), true, "", "", "cn=timelimit"));
  open();
  search(kSn, kIs, "x");
  // 3 is LDAP's timeLimitExceeded, handled like the size limit: the code is shown and the two
  // entries received are listed.
  EXPECT_EQ(statuses(), (std::vector<std::string>{kConnecting, kBinding, kSearching, search_error(3)}));
  EXPECT_EQ(listed_mail(2).size(), 2u);
}

TEST_F(LodexSearch, ManyEntriesAreListedAndSorted) {
  ASSERT_NE(fake_port(), 0);
  write_prefs(directory_line("Fake", "127.0.0.1", fake_port(), true, "", "", "cn=many,5000"));
  open();
  // steady_clock does not jump when the system time is set, so the difference is a true duration.
  const auto start = std::chrono::steady_clock::now();
  search(kSn, kIs, "x");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The time is printed for information and not checked, so a slow machine does not fail the test.
  std::printf("5,000 entries searched, listed and sorted in %.2f s\n", seconds);
  EXPECT_EQ(statuses(), kSearchDone);
  // Details are shown for the first row, so a text here means that the list was filled.
  EXPECT_FALSE(text_of(kDetails).empty());
}

// In LDAP a simple bind with a name and an empty password counts as unauthenticated and may
// succeed, so the form has to stop it by itself instead of leaving it to the server.
TEST_F(LodexSearch, BindNameWithoutPasswordIsRefusedBeforeConnecting) {
  // The arguments are title, host, port, anonymous, bind name, password and root. With false for
  // anonymous the bind name counts, and the password is empty.
  write_prefs(directory_line("Named", "127.0.0.1", slapd_port(), false, kAnnDn, "", kPeopleRoot));
  open();
  search(kSn, kIs, "Lee");
  EXPECT_EQ(statuses(), std::vector<std::string>{kBindFailed});  // no connection was made
  EXPECT_EQ(host.beeps, 1);
}

TEST_F(LodexSearch, WrongPasswordFailsTheBind) {
  write_prefs(directory_line("Named", "127.0.0.1", slapd_port(), false, kAnnDn, "wrong", kPeopleRoot));
  open();
  search(kSn, kIs, "Lee");
  // Unlike a missing password, a wrong one is found out by the server, so connecting and binding
  // are reported before the failure.
  EXPECT_EQ(statuses(), (std::vector<std::string>{kConnecting, kBinding, kBindFailed}));
  EXPECT_EQ(host.beeps, 1);
}

TEST_F(LodexSearch, NoServerOrNoHostContactsNothing) {
  // The host is a single blank, which must count as no host: a beep, but no status text.
  write_prefs(directory_line("No host", " ", 389, true, "", "", kPeopleRoot));
  open();
  search(kSn, kIs, "Lee");
  EXPECT_TRUE(statuses().empty());
  EXPECT_EQ(host.beeps, 1);
  SendMessageA(item(kServer), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);  // none selected: nothing at all
  search(kSn, kIs, "Lee");
  EXPECT_TRUE(statuses().empty());
  // Still the one beep of the first search; without a selected server the query does not even
  // beep.
  EXPECT_EQ(host.beeps, 1);
}

TEST_F(LodexSearch, HeaderClickSortsByThatColumn) {
  // The rows first come sorted by name, so the new order after the click can only be the work of
  // the header.
  open_people();
  search(kLocation, kIs, "Berlin");  // Ann Lee, Carla Lehmann, Eva Schmidt
  EXPECT_EQ(listed_mail(3), (std::vector<std::string>{"ann.lee@example.test", "carla.lehmann@example.test",
                                                      "eva.schmidt@example.test"}));
  // By phone: Eva has none, Ann's +49 30 1111 comes before Carla's +49 30 2222.
  HWND header = item(IDC_RESULT_HEADER);
  int32_t position[2] = {};
  // Column 2 is the phone column. The message fills in its left edge and its width.
  SendMessageA(header, HCM_GETCOLUMNPOS, 2, reinterpret_cast<LPARAM>(position));
  // The middle of the column, away from its borders. With left edge 300 and width 100 the click
  // would be at 350.
  const LPARAM at = MAKELPARAM(position[0] + position[1] / 2, 9);
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(header, WM_LBUTTONUP, 0, at);
  // Lets messages that the click has posted be handled before the result is looked at.
  host.pump();
  EXPECT_EQ(SendMessageA(header, HCM_SORTCOLUMN, 0, 0), 2);
  EXPECT_EQ(text_of(kDetails).rfind("Name:\tEva Schmidt\r\n", 0), 0u);  // the first row is shown
  // listed_mail() clicks rows again; too soon after the earlier clicks this could count as a
  // double click, which creates a message.
  Sleep(GetDoubleClickTime() + 20);
  EXPECT_EQ(listed_mail(3), (std::vector<std::string>{"eva.schmidt@example.test", "ann.lee@example.test",
                                                      "carla.lehmann@example.test"}));
}

TEST_F(LodexSearch, ProtectedPasswordReplacesTheClearTextAndStillBinds) {
  // The password starts as clear text in the file, as a hand-written or older file may have it.
  write_prefs(directory_line("Named", "127.0.0.1", slapd_port(), false, kAnnDn, "ann-secret", kPeopleRoot));
  open();
  search(kSn, kIs, "Lee");
  EXPECT_EQ(statuses(), kSearchDone);
  // The file is written on closing, so it can be read only after this.
  ASSERT_TRUE(host.close());
  const std::string written = read_prefs();
  EXPECT_EQ(written.find("ann-secret"), std::string::npos) << written;
  // "N" says that the bind is not anonymous; the password field behind the bind name must now
  // start with the {DPAPI} mark.
  EXPECT_NE(written.find("| N| " + std::string(kAnnDn) + "| {DPAPI}"), std::string::npos) << written;

  // A second form on the same two directories, so that it reads the file the first one has just
  // written.
  FormHost again;
  again.script.mailbox_dir = mailbox_;
  again.script.base_dir = base_;
  ASSERT_TRUE(again.load("lodex32.dll"));
  ASSERT_EQ(again.init(0x0100, 0, nullptr), 1);
  again.open(620, 440);
  SetDlgItemTextA(again.form(), kText, "Lee");
  SendMessageA(again.placeholder_button(kQuery), BM_CLICK, 0, 0);
  std::vector<std::string> seen;
  // Puts the second host's status into the form of kSearchDone: "3:" before each text, with
  // "clear" left bare.
  for (const auto& [section, text] : again.status) seen.push_back(text == "clear" ? text : "3:" + text);
  EXPECT_EQ(seen, kSearchDone);  // the protected password was read back and bound with
  EXPECT_TRUE(again.close());
}

TEST_F(LodexSearch, PreferencesAreReadFromTheBaseAndWrittenToTheMailbox) {
  {
    // Binary mode keeps CR LF as written; text mode would make CR CR LF of it. The temporary
    // stream closes at the end of the statement, so the history can be appended next.
    std::ofstream(base_ + "\\LDAP.KV", std::ios::binary)
        << "# Velmora Mail LDAP Extension Preferences.\r\n\r\n"
        << directory_line("Base", "127.0.0.1", slapd_port(), true, "", "", kPeopleRoot) << "Window = 30 40\r\n";
  }
  std::string history;
  // Newest first, as the form keeps them: "old 19" down to "old 1", which fills the list to its 19
  // places.
  for (int i = 19; i >= 1; --i) history += "Search_for = old " + std::to_string(i) + "\r\n";
  { std::ofstream(base_ + "\\LDAP.KV", std::ios::binary | std::ios::app) << history; }
  open();
  EXPECT_EQ(text_of(kServer), "Base");
  RECT frame;
  GetWindowRect(host.frame(), &frame);
  EXPECT_EQ(frame.left, 40);  // WM_FM_GETPOSITION: x left, y top
  EXPECT_EQ(frame.top, 30);
  EXPECT_EQ(SendMessageA(item(kText), CB_GETCOUNT, 0, 0), 19);
  // The searched text goes to the front of the full history.
  search(kSn, kIs, "Lee");
  // x 55 and y 66 must come out as "Window = 66 55", since the file has the top before the left.
  SetWindowPos(host.frame(), nullptr, 55, 66, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_TRUE(host.close());
  const std::string written = read_prefs();
  // The file in full up to the second history line: heading, directory, window, then the history.
  // Empty fields are written as a blank between the bars.
  EXPECT_EQ(written.rfind("# Velmora Mail LDAP Extension Preferences.\r\n\r\nDirectory = Base| 127.0.0.1| " +
                              std::to_string(slapd_port()) +
                              "| Y|  |  | dc=example,dc=test\r\nWindow = 66 55\r\n"
                              "Search_for = Lee\r\nSearch_for = old 19\r\n",
                          0),
            0u)
      << written;
  // The line end belongs to the search text: "old 1" alone would also match "old 10" to "old 19".
  EXPECT_EQ(written.find("old 1\r\n"), std::string::npos);  // the 20th text pushed the oldest out
  EXPECT_NE(written.find("Search_for = old 2\r\n"), std::string::npos);
}

TEST_F(LodexSearch, NoSavedPositionFallsThroughToDefaultProcessing) {
  open_people();
  // -7 marks the point as untouched; it must still be there when the form has no position to give.
  POINT position{-7, -7};
  EXPECT_EQ(host.send_form(WM_FM_GETPOSITION, 0, reinterpret_cast<LPARAM>(&position)), 0);
  EXPECT_EQ(position.x, -7);
}

// Fixture for handing rows over: every test starts with the three Berlin rows listed by name.
class LodexHandOver : public LodexSearch {
 protected:
  void SetUp() override {
    LodexSearch::SetUp();
    open_people();
    search(kLocation, kIs, "Berlin");  // Ann Lee, Carla Lehmann, Eva Schmidt
    // A fatal failure in SetUp keeps the test body from running, so no test works on an incomplete
    // list.
    ASSERT_EQ(statuses(), kSearchDone);
  }
};

TEST_F(LodexHandOver, AddressBookRecordsPerSelectedRowWithTheCuts) {
  const auto& fixtures = host.drop_fixtures();
  select_rows(1, 2);
  drop_on(fixtures.abook);
  // One record per selected row, in list order.
  ASSERT_EQ(host.abook_drops.size(), 2u);
  EXPECT_STREQ(host.abook_drops[0].name, "Ann Lee");
  // The key is the name without its blank and at most eight characters long; "Grace Longfield"
  // gives "GraceLon" further down.
  EXPECT_STREQ(host.abook_drops[0].key, "AnnLee");
  EXPECT_STREQ(host.abook_drops[0].email, "ann.lee@example.test");
  // The first number has 16 characters and the separator CR LF TAB 3, which leaves 4 of the second
  // number.
  EXPECT_STREQ(host.abook_drops[0].phone, "+49 30 1111 0001\r\n\t+49 ");  // 23 characters
  EXPECT_STREQ(host.abook_drops[0].notes, "Leads the research group");
  EXPECT_STREQ(host.abook_drops[0].organisation, "Head of Research\r\n\tDeputy Director");
  EXPECT_STREQ(host.abook_drops[1].fax, "+49 30 2222 0099");

  // The list inside an address-book dialog hands the records to the dialog.
  drop_on(fixtures.list_in_abook);
  // The two rows are still selected, so two more records join the first two.
  EXPECT_EQ(host.abook_drops.size(), 4u);
  // Only the difference counts: each of the two refused drops must add one beep.
  const int beeps = host.beeps;
  drop_on(fixtures.list_elsewhere);
  drop_on(host.main_window());
  EXPECT_EQ(host.abook_drops.size(), 4u);
  EXPECT_EQ(host.stray_drops, 0);
  EXPECT_EQ(host.beeps, beeps + 2);
}

TEST_F(LodexHandOver, LongFieldsAreCutForTheAddressBook) {
  // Replaces the rows from SetUp. The first row is selected after a search, so the drop needs no
  // select_rows().
  search(kSn, kIs, "Longfield");
  drop_on(host.drop_fixtures().abook);
  ASSERT_EQ(host.abook_drops.size(), 1u);
  const abook_entry& entry = host.abook_drops[0];
  EXPECT_STREQ(entry.name, "Grace Longfield");
  EXPECT_STREQ(entry.key, "GraceLon");
  // The lengths are what each field holds besides its terminating null: 39 for the organisation,
  // 99 for the e-mail, 23 for phone and fax, 59 for the address, 79 for the notes.
  EXPECT_EQ(std::strlen(entry.organisation), 39u);
  EXPECT_EQ(std::strlen(entry.email), 99u);
  EXPECT_STREQ(entry.phone, "+49 341 5555 0001 exten");
  EXPECT_STREQ(entry.fax, "+49 341 5555 0099 exten");
  EXPECT_STREQ(entry.address1, "Longfield Research Campus, Building 7, Room 1234$04109 Leip");
  EXPECT_EQ(std::strlen(entry.notes), 79u);
  // What is cut off address1 is not carried on into the second address line.
  EXPECT_EQ(entry.address2[0], 0);
}

TEST_F(LodexHandOver, EditDropsAreSeparatedAndBounded) {
  const auto& fixtures = host.drop_fixtures();
  select_rows(1, 3);
  SetWindowTextA(fixtures.edit, "");
  drop_on(fixtures.edit);
  char text[512] = {};
  GetWindowTextA(fixtures.edit, text, sizeof text);
  EXPECT_STREQ(text, "ann.lee@example.test, carla.lehmann@example.test, eva.schmidt@example.test");
  // A line near 179 characters takes only what keeps it at or below.
  const std::string long_line(150, 'x');
  SetWindowTextA(fixtures.edit, long_line.c_str());
  // Puts the caret behind the text, so the drop continues the line.
  SendMessageA(fixtures.edit, EM_SETSEL, 150, 150);
  drop_on(fixtures.edit);
  GetWindowTextA(fixtures.edit, text, sizeof text);
  // 150 and the 20 characters of Ann's address make 170. Carla's would need 2 for the separator
  // and 26 more, 198 in all, so it is left out, and Eva's 24 would not fit either. No address is
  // cut in the middle.
  EXPECT_EQ(std::string(text), long_line + "ann.lee@example.test");

  SetWindowTextA(fixtures.multiline_edit, "");
  select_rows(2, 3);
  // A multi-line edit gets a block of labelled lines per row where a single-line one gets
  // addresses.
  drop_on(fixtures.multiline_edit);
  std::string multi(1024, '\0');
  // GetWindowTextA returns the length without the null, so resizing drops the unused rest of the
  // buffer before the comparison.
  multi.resize(static_cast<size_t>(GetWindowTextA(fixtures.multiline_edit, multi.data(), 1024)));
  EXPECT_EQ(multi,
            "Name:\tCarla Lehmann\r\nPhone:\t+49 30 2222 0001\r\nFax:\t+49 30 2222 0099\r\nFavourite drink:\tCoffee\r\n"
            "E-mail:\tcarla.lehmann@example.test\r\n"
            "Name:\tEva Schmidt\r\nE-mail:\teva.schmidt@example.test\r\n");
}

// The whole way: the rows dragged out of the list with the mouse.
TEST_F(LodexHandOver, DraggingRowsOntoTheAddressBook) {
  // Only the call counts here; the result is not read.
  const auto& fixtures = host.drop_fixtures();
  HWND list = item(IDC_RESULT_LIST);
  POINT target{kFixtureX + 20, kAbookY + 20};
  // Mouse messages carry client coordinates of the list, while the target is given on the screen.
  // It lies outside the list, so the values may exceed its client area or be negative.
  ScreenToClient(list, &target);
  // Half a row's height from the top is the middle of the first row, Ann Lee.
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, row_height() / 2));
  SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(target.x, target.y));
  host.pump();
  ASSERT_EQ(host.abook_drops.size(), 1u);
  EXPECT_STREQ(host.abook_drops[0].name, "Ann Lee");
  (void)fixtures;
}

TEST_F(LodexHandOver, InsertAndDoubleClick) {
  select_rows(1, 3);
  // Insert sends one request per row, not one with all the addresses.
  click(kInsert);
  EXPECT_EQ(
      requests_text(WM_F_INSERTADDRESS, 1),
      (std::vector<std::string>{"ann.lee@example.test", "carla.lehmann@example.test", "eva.schmidt@example.test"}));
  Sleep(GetDoubleClickTime() + 20);
  click_row(2);
  click_row(2);  // within the double-click time
  // The two clicks on the same row make exactly one message, and it goes to that row alone
  // although three were selected before.
  ASSERT_EQ(host.requests_of(WM_F_CREATEMESSAGE).size(), 1u);
  EXPECT_EQ(host.requests_of(WM_F_CREATEMESSAGE)[0]->wparam, 255u);
  // The order matters: the address is filled in first, then the focus goes to the subject.
  EXPECT_EQ(host.editor_fields, (std::vector<std::pair<unsigned, std::string>>{{EDF_TO, "carla.lehmann@example.test"},
                                                                               {EDF_FOCUSSUBJECT, ""}}));
}

// The server list: a new definition through both dialogs, port 0 stored
// as 389, and the help of each dialog.
TEST_F(LodexForm, ServerDialogsAddADefinition) {
  write_prefs(directory_line("First", "first.example", 389, true, "", "", "o=first"));
  open();
  // The dialogs are driven from their activation: texts set at once,
  // buttons by posted commands, each dialog once.
  std::vector<std::string> seen;
  std::vector<HWND> handled;
  host.script.on_dialog = [&](HWND dialog) {
    // A dialog is activated again when the one above it closes; without this check the list dialog
    // would get its commands twice and ask for another new definition.
    if (std::find(handled.begin(), handled.end(), dialog) != handled.end()) return;
    handled.push_back(dialog);
    char caption[64] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    seen.push_back(caption);
    auto post = [&](int id) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
    if (std::strcmp(caption, "LDAP Server-Liste") == 0) {
      post(120);   // new, and when the entry dialog is done,
      post(IDOK);  // the list is done too
    } else if (std::strcmp(caption, "LDAP Server") == 0) {
      EXPECT_EQ(GetDlgItemInt(dialog, 102, nullptr, FALSE), 389u);  // a new definition's port
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 105)));       // anonymous: no bind name
      SetDlgItemTextA(dialog, 100, "Second");
      SetDlgItemTextA(dialog, 101, "second.example");
      // Stored as 389, as the file shows at the end of the test.
      SetDlgItemTextA(dialog, 102, "0");
      SetDlgItemTextA(dialog, 107, "o=second");
      // Asks for help; this is the single help call checked below, with context 2.
      post(25);
      post(IDOK);
    }
  };
  click(kSetup);
  // The handler refers to local variables of this test, so it must not stay behind in the host.
  host.script.on_dialog = nullptr;
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], "LDAP Server-Liste");
  EXPECT_EQ(seen[1], "LDAP Server");
  // The form's own server box has taken over the new definition without being reopened.
  EXPECT_EQ(SendMessageA(item(kServer), CB_GETCOUNT, 0, 0), 2);
  ASSERT_EQ(host.help_calls.size(), 1u);
  EXPECT_EQ(host.help_calls[0].data, 2u);  // the entry dialog's context
  // The list dialog had its placeholders turned into buttons.
  auto prepares = host.requests_of(WM_F_PREPAREDIALOG);
  ASSERT_EQ(prepares.size(), 2u);
  EXPECT_EQ(prepares[1]->wparam, 0u);
  ASSERT_TRUE(host.close());
  EXPECT_NE(read_prefs().find("Directory = First| first.example| 389| Y|  |  | o=first\r\n"
                              "Directory = Second| second.example| 389| Y|  |  | o=second\r\n"),
            std::string::npos)
      << read_prefs();
}

TEST_F(LodexForm, HelpAndItsEndAndTheFocusCommands) {
  open();
  click(kHelp);
  // Command 10 from the host must do the same as the Help button: both calls are checked alike.
  host.send_form(WM_FM_COMMAND, 10);
  ASSERT_EQ(host.help_calls.size(), 2u);
  for (const auto& call : host.help_calls) {
    EXPECT_EQ(call.command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(call.data, 1u);
    EXPECT_GE(call.file.size(), 12u);
    // The directory in front is left open; only the last 12 characters, the backslash and the file
    // name, are compared.
    EXPECT_EQ(call.file.substr(call.file.size() - 12), "\\LODEX32.HLP");
  }
  // Paste goes to the edit that last had the focus.
  SetFocus(item(kText2));
  // This edit is disabled while "Und" is unchecked and could not take the focus otherwise.
  EnableWindow(item(kText2), TRUE);
  SetFocus(item(kText2));
  // Takes the focus away, so that WM_FM_ACTIVATE has something to bring back.
  SetFocus(host.frame());
  host.send_form(WM_FM_ACTIVATE);
  EXPECT_EQ(GetFocus(), item(kText2));
  ASSERT_TRUE(host.close());
  ASSERT_EQ(host.help_calls.size(), 3u);
  // Closing the form also closes the help it had opened.
  EXPECT_EQ(host.help_calls[2].command, static_cast<UINT>(HELP_QUIT));
}

TEST_F(LodexForm, FormControlsAndLayout) {
  // The size the form has from FORMINIT on, so the header is as wide as
  // when the columns were added.
  RECT frame_client;
  GetClientRect(host.frame(), &frame_client);
  open(frame_client.right, frame_client.bottom);
  EXPECT_EQ(GetFocus(), GetWindow(item(kText), GW_CHILD));  // WM_FM_SHOW: the search text
  EXPECT_FALSE(IsWindowEnabled(item(kText2)));              // until "Und" is checked
  check(kAnd, true);
  EXPECT_TRUE(IsWindowEnabled(item(kText2)));
  const std::vector<std::string> attributes = {"Nachname",      "Vorname", "E-mail",
                                               "Division (OU)", "Telefon", "Standort (L)"};
  ASSERT_EQ(SendMessageA(item(kAttribute), CB_GETCOUNT, 0, 0), 6);
  for (int i = 0; i < 6; ++i) {
    char text[64] = {};
    SendMessageA(item(kAttribute), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(text, attributes[static_cast<size_t>(i)]);
  }
  char mode[32] = {};
  SendMessageA(item(kMode), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(mode));
  EXPECT_STREQ(mode, "enth\xE4lt");
  EXPECT_EQ(host.placeholder_button(kInsert) != nullptr, true);
  EXPECT_EQ(host.placeholders.size(), 4u);

  // Columns in ninths of the header less the scroll bar: 3, 4 and 2.
  HWND header = item(IDC_RESULT_HEADER);
  RECT client;
  GetClientRect(header, &client);
  // Whole pixels per ninth: the columns get 3, 4 and 2 units, and up to 8 pixels of remainder stay
  // unused.
  const int unit = (client.right - GetSystemMetrics(SM_CXVSCROLL)) / 9;
  for (int column = 0; column < 3; ++column) {
    int32_t position[2] = {};
    SendMessageA(header, HCM_GETCOLUMNPOS, column, reinterpret_cast<LPARAM>(position));
    EXPECT_EQ(position[1], (column == 0 ? 3 : column == 1 ? 4 : 2) * unit) << column;
  }

  // The list and the details follow the frame; a minimised frame changes nothing.
  RECT before, after;
  // From here on only differences between two sizes are checked, so the tests do not depend on
  // fonts or border widths.
  host.resize(620, 440);
  GetWindowRect(item(IDC_RESULT_LIST), &before);
  host.resize(720, 540);
  GetWindowRect(item(IDC_RESULT_LIST), &after);
  EXPECT_EQ(after.right - after.left, before.right - before.left + 100);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 100);
  host.resize(620, 440);
  RECT details_before, details_after;
  GetWindowRect(item(kDetails), &details_before);
  host.resize(700, 500);
  GetWindowRect(item(kDetails), &details_after);
  EXPECT_EQ(details_after.top - details_before.top, 60);  // moved down, stretched across
  EXPECT_EQ(details_after.right - details_before.right, 80);
  EXPECT_EQ(details_after.bottom - details_after.top, details_before.bottom - details_before.top);
  // Taken again at 700 by 500, the size just before minimising.
  GetWindowRect(item(IDC_RESULT_LIST), &after);
  // Minimising reports a size of 0 by 0; following it would collapse the list.
  host.resize(0, 0, SIZE_MINIMIZED);
  GetWindowRect(item(IDC_RESULT_LIST), &before);
  EXPECT_EQ(before.right - before.left, after.right - after.left);
}

TEST_F(LodexForm, WithoutTcpIpItExplainsClosesAndKeepsThePreferences) {
  const std::string prefs = directory_line("Kept", "kept.example", 389, true, "", "", "o=kept");
  write_prefs(prefs);
  // Must be set before init() and open(), which is why this test does not use the fixture's
  // open().
  host.script.have_tcpip = 0;
  ASSERT_EQ(host.init(0x0100, 0, nullptr), 1);
  host.open();
  ASSERT_EQ(host.message_boxes.size(), 1u);
  EXPECT_EQ(host.message_boxes[0],
            "LDAP Client|This extension can only run on systems where WinKorvo has access to Winsock TCP/IP services.");
  // The form may already have closed itself after the message; either way it must be gone before
  // the file is read.
  EXPECT_TRUE(host.close() || !host.frame_alive());
  EXPECT_NE(read_prefs().find(prefs), std::string::npos);  // not overwritten by a form that never read it
}

TEST_F(LodexForm, ExportsAndTheLabelsFont) {
  // GetProcAddress needs the exact name, case included, so a decorated export would not be found.
  for (const char* name : {"FORMINIT", "FormProc", "WEP", "enum_children", "edit_proc", "setup_proc", "headctrl_proc",
                           "listselect_proc", "frame3d_proc"})
    EXPECT_NE(GetProcAddress(host.module(), name), nullptr) << name;
  open();
  using EnumChildren = BOOL(WINAPI*)(HWND, LPARAM);
  auto enum_children = reinterpret_cast<EnumChildren>(GetProcAddress(host.module(), "enum_children"));
  HFONT font = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
  HWND label = item(7001);
  ASSERT_NE(label, nullptr);
  const LRESULT label_font = SendMessageA(label, WM_GETFONT, 0, 0);
  // 1 tells the window enumeration to go on; 0 would leave the remaining children without the
  // font.
  EXPECT_EQ(enum_children(label, reinterpret_cast<LPARAM>(font)), 1);
  EXPECT_EQ(SendMessageA(label, WM_GETFONT, 0, 0), label_font);  // 7001-7050 keep theirs
  EXPECT_EQ(enum_children(item(kText2), reinterpret_cast<LPARAM>(font)), 1);
  // An id outside the exempt range does take the font.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(item(kText2), WM_GETFONT, 0, 0)), font);
}

}  // namespace
