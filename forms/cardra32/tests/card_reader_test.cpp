// The card reader on small messages, the key rule and the styled text's
// specification and lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/cardra32/card_reader.h"
#include "forms/cardra32/stxt_layout.h"

namespace {

// Feeds the reader as a host would, asking wants_more before each line and stopping at the first
// refusal. taken receives the number of lines handed over, not the number that had an effect.
BusinessCard read(const std::vector<std::string>& lines, size_t* taken = nullptr) {
  CardReader reader;
  size_t count = 0;
  for (const std::string& line : lines) {
    if (!reader.wants_more()) break;
    reader.line(line.c_str());
    ++count;
  }
  if (taken) *taken = count;
  return reader.card();
}

// Seven lines stand before the card's own: three of header, the blank one, two of text and the
// begin marker. The NA line behind the end marker is bait: it must never become the name.
std::vector<std::string> message(std::vector<std::string> card_lines,
                                 const char* begin = "--- BEGIN BUSINESS CARD DATA ---",
                                 const char* end = "--- END BUSINESS CARD DATA ---") {
  std::vector<std::string> lines = {"From: Ann Lee <ann@example.org>",
                                    "Date:   Mon, 2 Jun 2025 10:00:00 +0200",
                                    "Subject: card",
                                    "",
                                    "Hello,",
                                    "my card:",
                                    begin};
  lines.insert(lines.end(), card_lines.begin(), card_lines.end());
  lines.push_back(end);
  lines.push_back("NA after the end");
  return lines;
}

TEST(CardReader, FieldsOfACard) {
  size_t taken = 0;
  const BusinessCard card = read(
      message({"NA Hans Meier", "or ACME GmbH", "AD hans@acme.example", "PA Hauptstr. 1, 12345 Stadt",
               "SA Postfach 7,  D-12346 Stadt,Land", "PH +49 30 1234", "fx +49 30 1235", "NO Nur vormittags", "ST 2"}),
      &taken);
  // The sender keeps the blank after its colon, while the date loses all three of its blanks.
  EXPECT_EQ(card.from, " Ann Lee <ann@example.org>");
  EXPECT_EQ(card.date, "Mon, 2 Jun 2025 10:00:00 +0200");
  EXPECT_EQ(card.name, "Hans Meier");
  EXPECT_EQ(card.organisation, "ACME GmbH");
  EXPECT_EQ(card.email, "hans@acme.example");
  EXPECT_EQ(card.address1, "Hauptstr. 1\r\n12345 Stadt");
  // Every comma becomes CR LF and the blanks after it go, but a comma without a blank splits as
  // well.
  EXPECT_EQ(card.address2, "Postfach 7\r\nD-12346 Stadt\r\nLand");
  EXPECT_EQ(card.phone, "+49 30 1234");
  EXPECT_EQ(card.fax, "+49 30 1235");
  EXPECT_EQ(card.notes, "Nur vormittags");
  EXPECT_EQ(card.style, 2);
  // Seven lines before the card, nine in it and the end marker make 17; the eighteenth, the bait,
  // is refused.
  EXPECT_EQ(taken, 17u);  // nothing is read after the end marker
}

TEST(CardReader, LinesThatAreNotCardLinesAreIgnored) {
  // A card line needs its two-letter key at the very start and a blank behind it, so "NAx", a lone
  // "NA" and lines led by a blank or tab are passed over. The markers are recognised in any case,
  // the end marker also with blanks behind it.
  const BusinessCard card = read(
      message({"NAx Hans", "NA", "N", "", "XX unknown", " NA folded continuation", "NA Erika Muster", "\tNA tab", "OR"},
              "--- begin business card data ---", "--- End Business Card Data ---  "));
  EXPECT_EQ(card.name, "Erika Muster");
  EXPECT_EQ(card.organisation, "");
  EXPECT_EQ(card.style, 0);
}

TEST(CardReader, ValuesAreCutToTheirLimits) {
  const std::string long_value(300, 'v');
  std::vector<std::string> lines;
  // 300 characters are more than any field takes, so each value ends up exactly at its limit.
  for (const char* key : {"NA ", "OR ", "AD ", "PA ", "SA ", "PH ", "FX ", "NO "}) lines.push_back(key + long_value);
  std::vector<std::string> all = message(lines);
  // The first two lines of message are the From and Date headers; here they also show that their
  // names match in any case.
  all[0] = "FROM:" + long_value;
  all[1] = "date: " + long_value;
  const BusinessCard card = read(all);
  EXPECT_EQ(card.from.size(), 99u);
  EXPECT_EQ(card.date.size(), 114u);
  // Without a comma an address gets no line breaks and stays at 79. Commas that turn into CR LF
  // can make it longer.
  for (const std::string* field : {&card.name, &card.organisation, &card.address1, &card.address2})
    EXPECT_EQ(field->size(), 79u);
  for (const std::string* field : {&card.email, &card.notes}) EXPECT_EQ(field->size(), 99u);
  for (const std::string* field : {&card.phone, &card.fax}) EXPECT_EQ(field->size(), 39u);
}

TEST(CardReader, MessagesWithoutACard) {
  // In the second message the marker comes before any blank line, so it still belongs to the
  // header and starts no card.
  const std::vector<std::vector<std::string>> messages = {
      {"From: a@b", "", "no card here", "NA Not A Card"},                     // no begin marker
      {"From: a@b", "--- BEGIN BUSINESS CARD DATA ---", "NA In The Header"},  // the header never ends
      {},
  };
  for (const auto& lines : messages) {
    const BusinessCard card = read(lines);
    EXPECT_EQ(card.name, "");
    EXPECT_EQ(card.style, 0);
  }
  // Only the first From: and Date: count; a card without an end takes the lines to the end.
  const BusinessCard card = read({"From: first@x", "FROM: second@x", "Date: 1", "DATE: 2", "",
                                  "--- BEGIN BUSINESS CARD DATA ---", "NA Open Ended", "ST 1"});
  EXPECT_EQ(card.from, " first@x");
  EXPECT_EQ(card.date, "1");
  EXPECT_EQ(card.name, "Open Ended");
  EXPECT_EQ(card.style, 1);
}

// The number is read as far as it goes: no digits give 0, additional blanks are skipped and huge
// values stop at 1000000. The reader does not check that a template exists, so 7 and -1 pass
// through here and are refused only when the form is created.
TEST(CardReader, StylesAndTemplateNames) {
  // clang-format off
  const std::pair<const char*, int> styles[] = {{"ST 2", 2}, {"ST 7", 7}, {"st 0", 0}, {"ST x", 0},
                                                {"ST -1", -1}, {"ST 99999999999999", 1000000}, {"ST  12", 12}};
  // clang-format on
  for (const auto& [line, style] : styles) EXPECT_EQ(read(message({line})).style, style) << line;
  EXPECT_EQ(card_template_name(0), "BCARD0");
  EXPECT_EQ(card_template_name(2), "BCARD2");
}

TEST(CardReader, NonAsciiNamesStayAsTheyAre) {
  // Bytes above 0x7F must pass unchanged. The literal is split after \xDF because the "e" would
  // count as another hex digit.
  const BusinessCard card = read(message({"NA J\xFCrgen M\xFCller",
                                          "PA Stra\xDF"
                                          "e 5, K\xF6ln"}));
  EXPECT_EQ(card.name, "J\xFCrgen M\xFCller");
  EXPECT_EQ(card.address1,
            "Stra\xDF"
            "e 5\r\nK\xF6ln");
}

TEST(CardReader, KeyTable) {
  // The key is the last word, at most eight characters, plus the first word's initial: "Schwarze"
  // and "A". A single word has no initial and may fill all nine, as in "ONeilSmit". Punctuation is
  // dropped, digits stay.
  const std::pair<const char*, const char*> keys[] = {
      {"Hans Meier", "MeierH"},
      {"Cher", "Cher"},
      {"Jean-Luc Picard", "PicardJ"},
      {"Anna Schwarzenegger", "SchwarzeA"},
      {"O'Neil-Smith", "ONeilSmit"},
      {"J\xFCrgen", "J\xFCrgen"},
      {"  Hans Meier  ", "MeierH"},
      {"", ""},
      {"   ", ""},
      {"1&2 3", "31"},
  };
  for (const auto& [name, key] : keys) EXPECT_EQ(card_key(name), key) << name;
}

TEST(StyledText, SpecificationTable) {
  struct Case {
    const char* spec;
    const char* face;
    int points;
    unsigned flags;
    const char* text;
  };
  // 17 is 16 + 1, and 0x44 is 0x40 + 0x4. In "a,b,c" the text ends at the next comma. A null
  // pointer gives the same result as an empty string.
  const Case cases[] = {
      {"Arial,14,17,Hans Meier", "Arial", 14, STXT_BOLD | STXT_CENTRED, "Hans Meier"},
      {"Courier New,9,0x44,a,b,c", "Courier New", 9, STXT_FIXED_PITCH | STXT_RIGHT, "a"},
      {"Times New Roman,12,2,", "Times New Roman", 12, STXT_ITALIC, ""},
      {"Arial,10", "Arial", 10, 0, ""},
      {"", "", 0, 0, ""},
      {nullptr, "", 0, 0, ""},
  };
  for (const Case& c : cases) {
    const StxtSpec spec = stxt_parse_spec(c.spec);
    EXPECT_EQ(spec.face, c.face);
    EXPECT_EQ(spec.points, c.points);
    EXPECT_EQ(spec.flags, c.flags);
    EXPECT_EQ(spec.text, c.text);
  }
  // 12 * 96 / 72 is exactly 16, whereas 10 * 120 / 72 is 16.67 and is cut to 16.
  EXPECT_EQ(stxt_font_height(12, 96), -16);
  EXPECT_EQ(stxt_font_height(11, 96), -14);  // whole pixels, cut
  EXPECT_EQ(stxt_font_height(10, 120), -16);
}

TEST(StyledText, LinesTable) {
  // Turns the offsets back into strings, with a fixed line height of 10, so that the tables can
  // show text and top side by side.
  auto tops = [](const std::string& text, unsigned flags, int height) {
    std::vector<std::pair<std::string, int>> out;
    for (const StxtLine& line : stxt_lines(text, flags, 10, height))
      out.emplace_back(text.substr(line.begin, line.length), line.top);
    return out;
  };
  using Lines = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(tops("one", 0, 30), (Lines{{"one", 0}}));
  EXPECT_EQ(tops("a\r\nb\nc\rd", 0, 100), (Lines{{"a", 0}, {"b", 10}, {"c", 20}, {"d", 30}}));
  EXPECT_EQ(tops("a\nb\nc\nd", 0, 21), (Lines{{"a", 0}, {"b", 10}, {"c", 20}}));  // "c" starts inside
  // The top is (30 - 10) / 2, and "b" is left out.
  EXPECT_EQ(tops("a\nb", STXT_ONE_LINE_CENTRED, 30), (Lines{{"a", 10}}));
  // An empty text still has one line, of length 0.
  EXPECT_EQ(tops("", 0, 30), (Lines{{"", 0}}));
  // With no height even the first top, 0, is not inside.
  EXPECT_TRUE(tops("a", 0, 0).empty());
}

}  // namespace
