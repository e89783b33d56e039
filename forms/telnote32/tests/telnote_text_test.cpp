// The telephone note's texts, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "forms/telnote32/telnote_text.h"

namespace {

// The base note that the table rows change. Its response keeps the default, call_back_please, and
// there is no memo; the label carries its leading blank and its mark, as the button's text does.
TelnoteNote weber() {
  TelnoteNote note;
  note.date = "15 Jun 2025, 10:30";
  note.caller = "Frau Weber";
  note.organisation = "ACME";
  note.action_label = " &hat angerufen";
  note.number_type = "Telefon";
  return note;
}

// Counts lines from 0. The body must hold at least index line ends: a search that finds none gives
// npos, and adding 1 wraps to 0, back to the first line. A last line without an LF is returned up
// to the end of the text.
std::string line(const std::string& body, int index) {
  size_t begin = 0;
  for (int i = 0; i < index; ++i) begin = body.find('\n', begin) + 1;
  return body.substr(begin, body.find('\n', begin) - begin);
}

// Compares whole bodies, so a misplaced blank or line end fails as well as a wrong word.
TEST(TelnoteText, BodyTable) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas capture nothing.
    void (*change)(TelnoteNote&);
    std::string expected;
  };
  const Case cases[] = {
      {"defaults", [](TelnoteNote&) {},
       "**   Am 15 Jun 2025, 10:30,\n"
       "**   Frau Weber von ACME  hat angerufen.\n"
       "**   Telefon Nummer: \n"
       "**   Sie bittet Sie, zur\xFC"
       "ckzurufen.\n"},
      {"Hr gives Er, a full number",
       [](TelnoteNote& n) {
         n.caller = "Hr Meier";
         n.area_code = "030";
         n.number = "555 01";
         n.extension = "12";
         n.response = TelnoteResponse::calls_back;
         n.action_label = " &will Termin vereinbaren";
       },
       "**   Am 15 Jun 2025, 10:30,\n"
       "**   Hr Meier von ACME  will Termin vereinbaren.\n"
       "**   Telefon Nummer: (030) 555 01 (DW:  12)\n"
       "**   Er Ruft sp\xE4ter zur\xFC"
       "ck.\n"},
      {"Franz begins with Fr",
       [](TelnoteNote& n) {
         n.caller = "Franz";
         n.number_type = "Fax";
         // An extension without a number leaves two blanks after "Nummer:", one from the fixed
         // text and one before the bracket.
         n.extension = "7";
         n.response = TelnoteResponse::nothing_needed;
         n.action_label =
             " hat &zur\xFC"
             "ckgerufen";
       },
       "**   Am 15 Jun 2025, 10:30,\n"
       "**   Franz von ACME  hat zur\xFC"
       "ckgerufen.\n"
       "**   Fax Nummer:  (DW:  7)\n"
       "**   Keine weitere Reaktion erforderlich.\n"},
      {"anyone else, with a two-line memo",
       [](TelnoteNote& n) {
         n.caller = "Xaver";
         n.number = "123";
         n.has_memo = true;
         // The memo's own last line end is kept as a single LF, and the body adds none after it.
         n.memo = "Bitte\r\nbald.\r\n";
       },
       "**   Am 15 Jun 2025, 10:30,\n"
       "**   Xaver von ACME  hat angerufen.\n"
       "**   Telefon Nummer: 123\n"
       "**   Er/Sie bittet Sie, zur\xFC"
       "ckzurufen.\n"
       "\nEr/Sie hat die Nachricht hinterlassen: \n\nBitte\nbald.\n"},
      {"every field empty", [](TelnoteNote& n) { n = TelnoteNote{}; },
       "**   Am ,\n**    von  .\n**    Nummer: \n**   Er/Sie bittet Sie, zur\xFC"
       "ckzurufen.\n"},
  };
  for (const Case& c : cases) {
    // Built anew for each row, so one row's changes cannot reach the next.
    TelnoteNote note = weber();
    c.change(note);
    EXPECT_EQ(telnote_body(note), c.expected) << c.what;
  }
}

// The "Fr" prefix needs no blank, but "Hr" does: "Franz" counts as a match, "Hrabal" and
// "Hr.Meier" do not. A single "F" is shorter than the prefix and falls to the last answer.
TEST(TelnoteText, PronounTable) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"Frau Weber", "Sie"}, {"frau weber", "Sie"}, {"Fr. Weber", "Sie"}, {"FR Weber", "Sie"}, {"Franz", "Sie"},
      {"Hr Meier", "Er"},    {"hR Meier", "Er"},    {"Hr.Meier", "Er/Sie"}, {"Hrabal", "Er/Sie"}, {"Xaver", "Er/Sie"},
      {"", "Er/Sie"},        {"F", "Er/Sie"},
  };
  // clang-format on
  for (const auto& [caller, pronoun] : cases) EXPECT_STREQ(telnote_pronoun(caller), pronoun) << caller;
}

TEST(TelnoteText, MemoLineEndsAreSingleLineFeeds) {
  TelnoteNote note = weber();
  note.has_memo = true;
  // Mixes a pair, a lone CR, and an LF followed by a pair. The last two must stay two line ends,
  // which gives the empty line before "d".
  note.memo = "a\r\nb\rc\n\r\nd";
  const std::string body = telnote_body(note);
  EXPECT_EQ(body.find('\r'), std::string::npos);
  const std::string memo = "a\nb\nc\n\nd";
  EXPECT_EQ(body.substr(body.size() - memo.size()), memo);
  EXPECT_EQ(line(body, 5), "Sie hat die Nachricht hinterlassen: ");  // the blank before the line end stays
}

// The limit applies to the caller alone: of 60 characters 45 remain, and the fixed beginning comes
// on top.
TEST(TelnoteText, SubjectKeepsFortyFiveCharacters) {
  const std::string name(60, 'n');
  EXPECT_EQ(telnote_subject(name), "Tel.-Anruf: " + std::string(45, 'n'));
  EXPECT_EQ(telnote_subject("Frau Weber"), "Tel.-Anruf: Frau Weber");
  EXPECT_EQ(telnote_subject(""), "Tel.-Anruf: ");
}

TEST(TelnoteText, YearTableAndMonthNames) {
  // The pairs 79 and 80 and 99 and 100 stand on both sides of a boundary: 79 gives 2079 but 80
  // gives 1980, while 99 and 100 run on from 1999 to 2000. The ends of the byte, 0 and 255, give
  // 2000 and 2155.
  const std::pair<int, int> years[] = {{99, 1999}, {5, 2005},   {105, 2005}, {80, 1980}, {79, 2079},
                                       {0, 2000},  {125, 2025}, {100, 2000}, {255, 2155}};
  for (const auto& [byte, year] : years) EXPECT_EQ(telnote_year(static_cast<unsigned char>(byte)), year) << byte;

  const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (unsigned char month = 1; month <= 12; ++month) {
    // Hour 9 and minute 5 show the padding to two digits; day 3 shows that the day has none.
    const unsigned char date[5] = {125, month, 3, 9, 5};
    EXPECT_EQ(telnote_date_text(date), std::string("3 ") + months[month - 1] + " 2025, 09:05");
  }
  const unsigned char bad_month[5] = {99, 13, 31, 23, 59};  // a host's bad byte gives a plain mark, no overrun
  EXPECT_EQ(telnote_date_text(bad_month), "31 ??? 1999, 23:59");
}

TEST(TelnoteText, FormDataTable) {
  struct Case {
    const char* data;
    bool urgent, copy_self, has_area_code;
    const char* area_code;
  };
  // "yy" has no third character, so its second y sets nothing. "Y Y " stops one short of an area
  // code, and "NNN 0" has an area code of one character with both flags off.
  const Case cases[] = {
      {"Y Y 030", true, true, true, "030"}, {"Y", true, false, false, ""},      {"yy", true, false, false, ""},
      {"n y", false, true, false, ""},      {"NNN 0", false, false, true, "0"}, {"Y Y ", true, true, false, ""},
      {"", false, false, false, ""},        {nullptr, false, false, false, ""},
  };
  for (const Case& c : cases) {
    const TelnoteFormData flags = telnote_read_form_data(c.data);
    // A std::string must not be built from a null pointer, so that row gets a name of its own for
    // the failure message.
    const std::string where = c.data ? c.data : "(null)";
    EXPECT_EQ(flags.urgent, c.urgent) << where;
    EXPECT_EQ(flags.copy_self, c.copy_self) << where;
    EXPECT_EQ(flags.has_area_code, c.has_area_code) << where;
    EXPECT_EQ(flags.area_code, c.area_code) << where;
  }
}

// The three cases are a mark inside the text, a doubled mark that stays as one, and a mark at the
// very end with nothing after it.
TEST(TelnoteText, MnemonicMarks) {
  EXPECT_EQ(without_mnemonic(" &hat angerufen"), " hat angerufen");
  EXPECT_EQ(without_mnemonic("A&&B"), "A&B");
  EXPECT_EQ(without_mnemonic("end&"), "end");
}

}  // namespace
