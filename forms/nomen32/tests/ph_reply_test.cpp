/*
 * Checks the PH reply parser from single lines up to whole replies. Each parsed record carries an
 * offset into the reply text, and the tests hand it back to ph_details and ph_abook_entry together
 * with the same text. The line reader, the closing-line checks, the progress marks and the query
 * command are tested on their own, without a parsed reply.
 */
#include "forms/nomen32/ph_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Index 1 has a nameless line that continues the address, index 2 has no email, and index 3 stands
// after the closing 200 line, so it must not become a record.
const char kReply[] =
    "102:There were 2 matches to your request.\n"
    "-200:1:        name: Lee Ann\n"
    "-200:1:       email: ann.lee@example.test\n"
    "-200:1:       phone: +49 30 1111\n"
    "-200:1:  department: Research\n"
    "-200:1:     address: Hauptstr. 1\n"
    "-200:1:            : 10115 Berlin\n"
    "-200:2:        name: Keller Dieter\n"
    "-200:2:       phone: +49 89 2222\n"
    "200:Ok.\n"
    "-200:3:        name: After the end\n";

TEST(PhReply, RecordsByIndexUntilTheClosingLineInAnyCase) {
  const std::vector<ph_result> records = parse_ph_reply(kReply);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_STREQ(records[0].name, "Lee Ann");
  EXPECT_STREQ(records[0].email, "ann.lee@example.test");
  EXPECT_STREQ(records[0].phone, "+49 30 1111");
  // The offset points at the start of the record's first line, code included, not at its index or
  // name.
  EXPECT_EQ(int32_t{records[0].offset}, static_cast<int32_t>(std::string(kReply).find("-200:1:")));
  EXPECT_STREQ(records[1].name, "Keller Dieter");
  EXPECT_STREQ(records[1].email, "");  // the second record has none
  EXPECT_EQ(int32_t{records[1].offset}, static_cast<int32_t>(std::string(kReply).find("-200:2:")));

  EXPECT_EQ(parse_ph_reply("-200:1: name: A\n200:OK\n-200:2: name: B\n").size(), 1u);
  EXPECT_EQ(parse_ph_reply("-200:1: name: A\n-200:2: name: B\n").size(), 2u);  // the last one counts too
  EXPECT_TRUE(parse_ph_reply("501:No matches to your query.\n").empty());
}

TEST(PhReply, LineTable) {
  // Spaces around index, name and value are dropped but inner ones stay: the third row gives 3,
  // "phone" and "030 1". Code 200 counts with or without the minus; a missing or non-numeric index
  // rejects the line.
  const struct {
    const char* line;
    bool result;
    int index;
    const char* name;
    const char* value;
  } cases[] = {
      {"-200:1:   name:  Ann", true, 1, "name", "Ann"},
      {"200:12:email:a@b", true, 12, "email", "a@b"},
      {"-200: 3 :  phone : 030 1  ", true, 3, "phone", "030 1"},
      {"-200:1:        : continued", true, 1, "", "continued"},
      {"-200:x: name: A", false, 0, "", ""},
      {"-200:: name: A", false, 0, "", ""},
      {"200:Ok.", false, 0, "", ""},
      {"102:There were 2 matches", false, 0, "", ""},
      {"-500:1: name: A", false, 0, "", ""},
  };
  for (const auto& c : cases) {
    PhField field;
    EXPECT_EQ(parse_ph_line(c.line, field), c.result) << c.line;
    // The zero and the empty strings in the rejected rows are fillers; what a failed parse leaves
    // in the field is not checked.
    if (!c.result) continue;
    EXPECT_EQ(field.index, c.index) << c.line;
    EXPECT_EQ(field.name, c.name) << c.line;
    EXPECT_EQ(field.value, c.value) << c.line;
  }
  // clang-format off
  const struct {
    // Both answers may be false: 598, 300 and an empty line neither close the reply well nor
    // announce more of it.
    const char* line;
    bool ends, goes_on;
  } reading[] = {
      {"200:OK", true, false},   {"200:Ok.", true, false},         {"200:ok", true, false},
      {"-200:1: name: A", false, true}, {"102:2 matches", false, true}, {"598:Command unknown", false, false},
      {"", false, false},        {"300:More", false, false},
  };
  // clang-format on
  for (const auto& r : reading) {
    EXPECT_EQ(ph_reply_ends(r.line), r.ends) << r.line;
    EXPECT_EQ(ph_reply_goes_on(r.line), r.goes_on) << r.line;
  }
}

TEST(PhReply, DetailsAndAddressBookFromTheOffset) {
  const std::vector<ph_result> records = parse_ph_reply(kReply);
  ASSERT_EQ(records.size(), 2u);
  // The code and index are cut off, the padding before the field name stays, and line ends become
  // CR LF. The text stops at the closing line, so index 3 is not in it.
  EXPECT_EQ(ph_details(kReply, static_cast<size_t>(records[1].offset)),
            "        name: Keller Dieter\r\n       phone: +49 89 2222\r\n");
  EXPECT_EQ(ph_details(kReply, static_cast<size_t>(records[0].offset)),
            "        name: Lee Ann\r\n       email: ann.lee@example.test\r\n       phone: +49 30 1111\r\n"
            "  department: Research\r\n     address: Hauptstr. 1\r\n            : 10115 Berlin\r\n");
  // An offset past the end of the reply gives an empty text.
  EXPECT_EQ(ph_details(kReply, 100000), "");

  const abook_entry entry = ph_abook_entry(kReply, static_cast<size_t>(records[0].offset));
  EXPECT_STREQ(entry.name, "Lee Ann");
  // The key is the name with its space taken out.
  EXPECT_STREQ(entry.key, "LeeAnn");
  EXPECT_STREQ(entry.email, "ann.lee@example.test");
  EXPECT_STREQ(entry.phone, "+49 30 1111");
  EXPECT_STREQ(entry.organisation, "Research");
  EXPECT_STREQ(entry.address1, "Hauptstr. 1");
  const std::string long_reply = "-200:1: name: " + std::string(60, 'n') + "\n-200:1: postal: " + std::string(70, 'p') +
                                 "\n-200:1: fax: " + std::string(30, 'f') + "\n-200:1: other: " + std::string(90, 'o') +
                                 "\n";
  // Overlong values are cut, not dropped: 39 of 60 characters for the name, 59 of 70, 23 of 30 and
  // 79 of 90 for the others. The field "postal" lands in address2 and "other" in notes.
  const abook_entry cut = ph_abook_entry(long_reply, 0);
  EXPECT_EQ(std::string(cut.name), std::string(39, 'n'));
  EXPECT_EQ(std::string(cut.address2), std::string(59, 'p'));
  EXPECT_EQ(std::string(cut.fax), std::string(23, 'f'));
  EXPECT_EQ(std::string(cut.notes), std::string(79, 'o'));
}

TEST(PhReply, ProgressMarksAndTheQueryCommand) {
  std::string marks;
  for (size_t line = 1; line <= 9; ++line) marks += ph_progress_mark(line);
  EXPECT_EQ(marks, "");
  EXPECT_STREQ(ph_progress_mark(10), ".");
  EXPECT_STREQ(ph_progress_mark(20), ".");
  EXPECT_STREQ(ph_progress_mark(450), ".\r\n");
  // Multiples of ten from 10 to 450 give 45 dots, and the last one also brings the line end. Lines
  // between them add an empty string.
  for (size_t line = 10; line <= 450; ++line) marks += ph_progress_mark(line);
  EXPECT_EQ(marks, std::string(45, '.') + "\r\n");

  EXPECT_EQ(ph_query_command("Lee"), "query Lee\r\n");
  EXPECT_EQ(ph_query_command("Lee\r\nquit\rdelete\n"), "query Leequitdelete\r\n");  // no second command
  EXPECT_EQ(ph_query_command(""), "query \r\n");
}

}  // namespace
