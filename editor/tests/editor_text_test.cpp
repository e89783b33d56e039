// The editor's text operations over a text model: reflow, pasting, link
// marking, find and replace, autoreplacement and the table and width
// arithmetic.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "editor/autoreplace.h"
#include "editor/editor_rules.h"
#include "editor/find_replace.h"
#include "editor/font_faces.h"
#include "editor/link_marking.h"
#include "editor/reflow_paste.h"
#include "editor/table_plan.h"
#include "editor/tests/text_model.h"
#include "host/testing/temp_folder.h"

namespace {

using Lines = std::vector<std::string>;

// Folds a to z alone, so the expected results do not depend on the machine's code page.
int ascii_upper(int c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

// ---- reflow and paste

TEST(Reflow, QuotedParagraphCutsAtTheLastBlankEvenWhenTheRoomIsFilledExactly) {
  // At width 10 a quoted line holds 9 characters, 2 of prefix and 7 of text. "aaa bbb" fills the 7
  // exactly and is still cut at its blank, so each word gets its own line.
  TextModel model({"> aaa bbb ccc"});
  reflow_paragraph(model, 10, TextDefaults{});
  // The empty line at the end appears because the paragraph is the last text; where other lines
  // follow it, as in the tests below, none is added.
  EXPECT_EQ(model.lines(), (Lines{"> aaa", "> bbb", "> ccc", ""}));
  EXPECT_TRUE(model.modified);
}

TEST(Reflow, AWordLongerThanTheRoomIsCutHard) {
  // Sixteen letters without a blank, in pieces of 7, give 7, 7 and 2, each behind its own prefix.
  TextModel model({"> abcdefghijklmnop"});
  reflow_paragraph(model, 10, TextDefaults{});
  EXPECT_EQ(model.lines(), (Lines{"> abcdefg", "> hijklmn", "> op", ""}));
  // Pins the limit itself: a full line is one character shorter than the width.
  EXPECT_EQ(model.lines()[0].size(), 9u);
}

TEST(Reflow, QuotedParagraphJoinsItsLinesAndStopsAtItsEnd) {
  TextModel model({"intro", "> one two", "> three four five", ">", "> next"});
  // The caret stands in the paragraph's second line, so the reflow has to go back to the first
  // one. The lone ">" ends the paragraph and must stay.
  model.set_caret(2, 3, false);
  reflow_paragraph(model, 30, TextDefaults{});
  EXPECT_EQ(model.lines(), (Lines{"intro", "> one two three four five", ">", "> next"}));
}

TEST(Reflow, UnquotedParagraphBecomesOneLineAndLeavesTheReplyBelowAQuote) {
  TextModel model({"> quoted", "my reply goes", "on here", "", "after"});
  model.set_caret(1, 0, false);
  reflow_paragraph(model, 72, TextDefaults{});
  // The quoted line above is a boundary just as the empty line below is. The joined text keeps a
  // blank at its end.
  EXPECT_EQ(model.lines(), (Lines{"> quoted", "my reply goes on here ", "", "after"}));
}

TEST(Reflow, BlankOrPrefixOnlyLineOnlyMovesTheCaret) {
  // A lone prefix counts as blank. The caret still goes to the next line, so repeated calls work
  // their way down, but a text that did not change must not be marked modified.
  for (const char* line : {"", "> "}) {
    TextModel model({"first", line, "third"});
    model.set_caret(1, 0, false);
    reflow_paragraph(model, 10, TextDefaults{});
    EXPECT_EQ(model.lines(), (Lines{"first", line, "third"})) << line;
    int l = 0, c = 0;
    model.get_caret(&l, &c);
    EXPECT_EQ(l, 2);
    EXPECT_EQ(c, 0);
    EXPECT_FALSE(model.modified);
  }
}

TEST(Reflow, QuotedTextGetsTheQuotationIds) {
  TextModel model({"> a b"});
  TextDefaults defaults;
  defaults.quote_colour = 0x123456;
  reflow_paragraph(model, 40, defaults);
  ASSERT_GE(model.log.size(), 2u);
  // The model logs in decimal: 4660 is 0x1234, the tag given to both the paragraph and the font,
  // and 1193046 is the quote colour 0x123456 set above.
  EXPECT_EQ(model.log[0], "para 4660 16");
  EXPECT_EQ(model.log[1], "font Arial 10 1193046 4660");
}

std::string fixture(const char* name) { return read_fixture(SUITE_TEST_DATA, name); }

TEST(PasteAsQuotation, QuotedMailAtSeveralWidthsKeepsLevelsAndSignature) {
  const std::string mail = fixture("quoted_mail.txt");
  ASSERT_FALSE(mail.empty());
  for (int width : {72, 76}) {
    TextModel model;
    paste_as_quotation(model, mail, width, TextDefaults{});
    const Lines& out = model.lines();
    ASSERT_GT(out.size(), 10u);
    EXPECT_EQ(out[0], "") << "a line break comes first";
    std::string words;
    bool nested = false, signature = false;
    // The first line is the leading break and the last is what remains behind the final one, so
    // neither carries a prefix to check.
    for (size_t i = 1; i + 1 < out.size(); ++i) {
      const std::string& line = out[i];
      ASSERT_EQ(line.rfind("> ", 0), 0u) << line;
      // Here the width counts the text without the added "> ", so lines may reach 74 or 78
      // characters; in reflow_paragraph the width includes the prefix.
      EXPECT_LE(line.size(), size_t(width) + 2) << width << ": " << line;
      nested |= line.rfind("> > > Did you keep", 0) == 0;
      // The blank after the two dashes is part of the signature mark and must survive the
      // wrapping.
      signature |= line == "> -- ";
      words += line.substr(2) + " ";
    }
    EXPECT_TRUE(nested) << width;
    EXPECT_TRUE(signature) << width;
    // Nothing lost: every word of the mail is still there.
    std::istringstream in(mail);
    // Words are compared because the line breaks move. Lone ">" marks are passed over, since their
    // number changes with the number of lines.
    for (std::string word; in >> word;)
      if (word != ">") {
        EXPECT_NE(words.find(word), std::string::npos) << word;
      }
  }
}

// Drops CR and cuts at LF, so a fixture reads the same with either kind of line end. "a\r\nb" and
// "a\nb\n" both give a and b: a last line without a break is kept, and a final break adds no empty
// line.
Lines split_lines(const std::string& text) {
  Lines out;
  std::string line;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      out.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

TEST(Reflow, QuotedMailAtSeveralWidthsKeepsLevelsAndSignature) {
  const Lines mail = split_lines(fixture("quoted_mail.txt"));
  const int outer = 4, nested = 6;  // the first line of each quotation
  // If the fixture is edited and the two indices no longer fit, these assertions say so before the
  // reflow results become confusing.
  ASSERT_EQ(mail[outer].rfind("> The second", 0), 0u);
  ASSERT_EQ(mail[nested].rfind("> > Did you", 0), 0u);
  for (int width : {72, 76}) {
    TextModel model(mail);
    model.set_caret(outer, 5, false);
    reflow_paragraph(model, width, TextDefaults{});
    const Lines& out = model.lines();
    size_t at = outer;
    std::string words;
    // Walks the outer quotation alone, as "> > " also starts with "> ". Afterwards at is the index
    // of the first nested line, wherever the new breaks have put it.
    for (; out[at].rfind("> > ", 0) != 0 && out[at].rfind("> ", 0) == 0; ++at) {
      EXPECT_LT(out[at].size(), size_t(width)) << width << ": " << out[at];
      words += out[at].substr(2) + " ";
    }
    // The loop puts a blank after each line, hence the one at the end here. Comparing the joined
    // words makes the same text serve both widths.
    EXPECT_EQ(words,
              "The second chapter is too long. It repeats what the first one already says about the harbour, and the "
              "reader loses the thread before the storm begins. ");
    // The nested quotation and everything after it as they were.
    EXPECT_EQ(Lines(out.begin() + long(at), out.end()), Lines(mail.begin() + nested, mail.end())) << width;
    // The nested one reflowed keeps both levels on every line.
    model.set_caret(int(at), 4, false);
    reflow_paragraph(model, width, TextDefaults{});
    // With both prefixes this is 56 characters, so it fits on one line at either width.
    EXPECT_EQ(model.lines()[at], "> > Did you keep the map at the start? I liked it there.") << width;
    // The signature and the line below it must be untouched by both reflows.
    EXPECT_EQ(model.lines().back(), "Tom Example, harbour street 4");
    EXPECT_EQ(model.lines()[model.lines().size() - 2], "-- ");
  }
}

TEST(PasteLines, LongLinesArePastedWhole) {
  TextModel model;
  const std::string longest(3000, 'w');
  // One break is CR LF and the other a bare LF, and each must count as a single break. paste_lines
  // takes no width, so the 3000 characters must stay on one line.
  paste_lines(model, "short\r\n" + longest + "\nend");
  EXPECT_EQ(model.lines(), (Lines{"short", longest, "end"}));
  EXPECT_EQ(model.log[0], "para 4660 16");
}

// ---- link marking

struct LinkCase {
  const char* line;
  const char* link;  // nullptr: none
};

TEST(FindNextLink, EndsAndStarts) {
  // Closing punctuation after a link, such as ")", ".", "," or ";", is left out, while "?" and "="
  // inside it stay. A scheme with nothing behind it is no link, nor is an @ without a name
  // directly before it.
  const LinkCase cases[] = {
      // clang-format off
      {"see http://example.com/a). now", "http://example.com/a"},
      {"see http://example.com.", "http://example.com"},
      {"at https://x.org/p?q=1, then", "https://x.org/p?q=1"},
      {"mail mailto:anna@example.com: ok", "mailto:anna@example.com"},
      {"or www.example.com/x; more", "www.example.com/x"},
      {"anna@example.com wrote", "anna@example.com"},
      {"(bob@example.org)", "bob@example.org"},
      {"@example.com", nullptr},
      {"a @ b", nullptr},
      {"http: alone", nullptr},
      {"FTP://files.example.com/\"x", "FTP://files.example.com/"},
      {"<file:c:/x> here", "file:c:/x"},
      // clang-format on
  };
  for (const LinkCase& c : cases) {
    size_t start = 0, end = 0;
    std::string line = c.line;
    bool found = find_next_link(line, 0, &start, &end);
    if (!c.link) {
      EXPECT_FALSE(found) << c.line;
      continue;
    }
    ASSERT_TRUE(found) << c.line;
    EXPECT_EQ(line.substr(start, end - start), c.link) << c.line;
  }
}

TEST(MarkLinks, SkipsTheHeaderBlockMarksAndAddsABlankAtTheLineEnd) {
  TextModel model({"From: anna@example.com", "", "go to http://a.example/x.", "mail bob@example.org"});
  int marked = mark_links(model, TextDefaults{});
  EXPECT_EQ(marked, 2);
  EXPECT_EQ(model.lines()[3], "mail bob@example.org ");
  std::vector<std::string> links;
  for (const std::string& entry : model.log)
    if (entry.rfind("link ", 0) == 0) links.push_back(entry);
  EXPECT_EQ(links, (Lines{"link 2:6-24 http://a.example/x", "link 3:5-20 bob@example.org"}));
  // Marking is switched off before the first change and on again after the last, so these two
  // entries enclose all the others.
  EXPECT_EQ(model.log.front(), "marking off");
  EXPECT_EQ(model.log.back(), "marking on");
  // A blank was inserted, yet marking links must not make the text look edited.
  EXPECT_FALSE(model.modified);
}

TEST(MarkLinks, NoBlankLineMarksNothing) {
  // Without an empty line the whole text counts as header block.
  TextModel model({"http://a.example", "http://b.example"});
  EXPECT_EQ(mark_links(model, TextDefaults{}), 0);
}

TEST(MarkLinks, StopsAtTheLimit) {
  // The empty first line ends the header block at once, so all the links below are candidates.
  Lines lines{""};
  std::string many;
  // Numbers 0 to 30 make 31 links against the default limit of 30, so h30 is the one left over.
  for (int i = 0; i < 31; ++i) many += "http://h" + std::to_string(i) + ".example ";
  lines.push_back(many);
  TextModel model(lines);
  EXPECT_EQ(mark_links(model, TextDefaults{}), 30);
  bool last_marked = false;
  for (const std::string& entry : model.log) last_marked |= entry.find("h30.example") != std::string::npos;
  EXPECT_FALSE(last_marked);
}

// ---- find and replace

TEST(FindInLine, Table) {
  // A forward search accepts a match at start itself: 0 gives 0, while 1 goes on to 3. A backward
  // search takes the nearest match before start: 5 gives 3 and 2 gives 0. An empty text, a text
  // longer than the line and a start past the end all give -1.
  struct Case {
    const char* line;
    const char* text;
    int start;
    bool forward, match_case;
    int expected;
  } cases[] = {
      // clang-format off
      {"abcabc", "abc", 0, true, false, 0},
      {"abcabc", "abc", 1, true, false, 3},
      {"abcabc", "ABC", 1, true, false, 3},
      {"abcabc", "ABC", 0, true, true, -1},
      {"abcabc", "abc", 5, false, false, 3},
      {"abcabc", "abc", 2, false, false, 0},
      {"abcabc", "abc", 9, true, false, -1},
      {"abcabc", "", 0, true, false, -1},
      {"ab", "abc", 0, true, false, -1},
      // clang-format on
  };
  for (const Case& c : cases)
    EXPECT_EQ(find_in_line(c.line, c.text, c.start, c.forward, c.match_case, ascii_upper), c.expected)
        << c.line << " " << c.text << " " << c.start;
}

TEST(FindText, FindsTheNextOccurrenceNotTheOneAtTheCaret) {
  TextModel model({"xax", "a"});
  // The caret stands right on the first "a". Finding that one again would keep a repeated search
  // in the same place.
  model.set_caret(0, 1, false);
  ASSERT_EQ(find_text(model, "a", true, false), 1);
  int line = 0, column = 0;
  model.get_caret(&line, &column);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(column, 0);
  EXPECT_FALSE(model.modified) << "a search is no change";
}

TEST(FindText, BackwardAcrossLinesAndNotFound) {
  TextModel model({"one a", "two", "three"});
  model.set_caret(2, 0, false);
  ASSERT_EQ(find_text(model, "a", false, false), 1);
  int line = 0, column = 0;
  model.get_caret(&line, &column);
  EXPECT_EQ(line, 0);
  EXPECT_EQ(column, 4);
  // Text that does not occur and an empty search text both answer 0.
  EXPECT_EQ(find_text(model, "zzz", true, false), 0);
  EXPECT_EQ(find_text(model, "", true, false), 0);
}

TEST(FindText, WholeWordSelectsTheWordAndMissesTheLineStart) {
  // Blanks around the search text ask for a whole word. The match with its blanks begins at column
  // 4, but selection and caret leave the blanks out and start at 5. The "ab" at column 0 has no
  // blank before it and is passed over.
  TextModel model({"ab x ab y"});
  ASSERT_EQ(find_text(model, " ab ", true, false), 1);
  std::string selected;
  ASSERT_TRUE(model.selection_text(&selected));
  EXPECT_EQ(selected, "ab");
  int line = 0, column = 0;
  model.get_caret(&line, &column);
  EXPECT_EQ(column, 5);
}

TEST(ReplaceAll, GoesOnFromTheEndOfEachReplacement) {
  // Replacements that contain the search text, such as "xaby" for "ab", would never end if the
  // search went back into them. In the last case the two matches share the blank between them, and
  // both must still be replaced.
  struct Case {
    Lines in;
    const char *text, *replacement;
    Lines out;
  } cases[] = {
      {{"aa"}, "a", "b", {"bb"}},
      {{"abab"}, "ab", "xaby", {"xabyxaby"}},
      {{"a a", "a"}, "a", "aa", {"aa aa", "aa"}},
      {{"x ab ab y"}, " ab ", "cd", {"x cd cd y"}},
  };
  for (const Case& c : cases) {
    TextModel model(c.in);
    FoundText found;
    // replace_all starts from a hit already found, so the first search is the caller's task.
    ASSERT_EQ(find_text_from(model, c.text, 0, 0, true, false, &found), 1) << c.text;
    replace_all(model, found, c.text, c.replacement, true, false);
    EXPECT_EQ(model.lines(), c.out) << c.text;
    EXPECT_TRUE(model.modified);
  }
}

TEST(ReplaceAll, BackwardTerminates) {
  TextModel model({"aa", "a"});
  model.set_caret(1, 1, false);
  FoundText found;
  ASSERT_EQ(find_text(model, "a", false, false, &found), 1);
  // The three original letters are replaced once each; the new ones must not be found again while
  // the search moves backward.
  EXPECT_EQ(replace_all(model, found, "a", "aa", false, false), 3);
  EXPECT_EQ(model.lines(), (Lines{"aaaa", "aa"}));
}

// ---- autoreplacement

TEST(AutoReplacementFormat, NamesAndLines) {
  // No language and English, in either case, share the KV file; another language gives its own
  // extension.
  EXPECT_EQ(autoreplacement_path("C:\\kv", ""), "C:\\kv\\AUTORPLC.KV");
  EXPECT_EQ(autoreplacement_path("C:\\kv\\", "en"), "C:\\kv\\AUTORPLC.KV");
  EXPECT_EQ(autoreplacement_path("C:\\kv", "DE"), "C:\\kv\\AUTORPLC.DE");
  AutoReplacement r;
  EXPECT_FALSE(parse_autoreplacement_line("# comment", &r));
  EXPECT_FALSE(parse_autoreplacement_line("", &r));
  EXPECT_FALSE(parse_autoreplacement_line("0 \"a\" \"b\"", &r)) << "disabled";
  EXPECT_FALSE(parse_autoreplacement_line("1 \"a\"", &r)) << "two tokens";
  EXPECT_FALSE(parse_autoreplacement_line("1 \"a\" \"b", &r)) << "open quote";
  // A token without blanks may stand without quotes, and the number in front is kept as the flags.
  ASSERT_TRUE(parse_autoreplacement_line("3 teh \"the\"", &r));
  EXPECT_EQ(r.flags, 3u);
  EXPECT_EQ(r.key, "teh");
  EXPECT_EQ(r.value, "the");
  // Flags of 0 are written as 1, since a line that starts with 0 would be read back as disabled.
  EXPECT_EQ(format_autoreplacement_line({0, "k", ""}), "1 \"k\" \"\"");
}

class AutoReplacementFiles : public ::testing::Test {
 protected:
  // The slash is needed because the tests append file names directly.
  std::string dir() const { return temp_.path() + "/"; }
  TempFolder temp_{"autorplc"};
};

TEST_F(AutoReplacementFiles, RoundTripOfAwkwardTexts) {
  // Each record strains the quoting in its own way: a quote in the key, a line break in the value,
  // a backslash with an empty value, and a value of 2000 characters.
  const std::vector<AutoReplacement> records = {
      {1, "q\"uote", "line\r\nbreak"}, {1, "back\\slash", ""}, {1, "long", std::string(2000, 'v')}};
  // The comment, the empty line and the disabled record must be skipped on import, which leaves
  // just the records above.
  std::string import = "# V4.0: Autoreplacement storage file\n\n0 \"off\" \"x\"\n";
  for (const AutoReplacement& r : records) import += format_autoreplacement_line(r) + "\n";
  std::string source = temp_.write("import.txt", import);
  AutoReplacementStore store;
  EXPECT_EQ(store.init(dir(), ""), 0) << "no storage file yet";
  ASSERT_EQ(store.import_file(source), 1);
  ASSERT_EQ(store.shutdown(dir(), ""), 1);
  AutoReplacementStore again;
  // Reads under "EN" what was stored under the empty language, as both name the same file.
  ASSERT_EQ(again.init(dir(), "EN"), 1);
  ASSERT_EQ(again.records().size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(again.records()[i].key, records[i].key);
    EXPECT_EQ(again.records()[i].value, records[i].value);
  }
  // Written in text mode: CR LF line ends on Windows.
  std::string stored;
  for (char c : read_whole_file(dir() + "AUTORPLC.KV"))
    if (c != '\r') stored += c;
  EXPECT_EQ(stored.rfind("# V4.0: Autoreplacement storage file\n\n", 0), 0u);
}

TEST_F(AutoReplacementFiles, HeaderOnlyFileAndShutdownWithoutChanges) {
  const std::string header = "# V4.0: Autoreplacement storage file\n\n";
  temp_.write("AUTORPLC.KV", header);
  AutoReplacementStore store;
  // A file with no records still counts as read, unlike a missing one, which gives 0.
  EXPECT_EQ(store.init(dir(), ""), 1);
  EXPECT_TRUE(store.empty());
  EXPECT_EQ(store.shutdown(dir(), ""), 1);
  // With nothing changed the file must come out of the shutdown byte for byte as it was.
  EXPECT_EQ(read_whole_file(dir() + "AUTORPLC.KV"), header);
}

TEST_F(AutoReplacementFiles, ReinitWritesUnsavedImportsToThePreviousFile) {
  std::string source = temp_.write("import.txt", "1 \"teh\" \"the\"\n");
  AutoReplacementStore store;
  store.init(dir(), "DE");
  ASSERT_EQ(store.import_file(source), 1);
  // The import is still unsaved here. Switching to another language has to write it to the DE file
  // before the new records are loaded.
  store.init(dir(), "");
  EXPECT_NE(read_whole_file(dir() + "AUTORPLC.DE").find("\"teh\""), std::string::npos);
}

TEST_F(AutoReplacementFiles, UnreadableStorageFileIsNeverReplaced) {
  // A folder where the file should be cannot be read as one (as a locked
  // file cannot): the shutdown must not put the import alone in its place.
  temp_.folder("AUTORPLC.FR");
  AutoReplacementStore store;
  EXPECT_EQ(store.init(dir(), "FR"), 0);
  store.import_file(temp_.write("import.txt", "1 \"a\" \"b\"\n"));
  EXPECT_EQ(store.shutdown(dir(), "FR"), 0);
}

TEST(AutoReplaceWord, CapitalFirstLetterAndFirstRecordWins) {
  AutoReplacementStore store;
  TempFolder temp("autoword");
  // Keys are compared without case, so "teh" and "TEH" compete and the earlier record wins. The
  // capital in "The" comes from the typed word, not from the record.
  store.import_file(temp.write("i.txt", "1 \"teh\" \"the\"\n1 \"TEH\" \"second\"\n1 \"adn\" \"and\"\n"));
  struct Case {
    const char* line;
    int caret;
    const char* out;
  } cases[] = {
      {"Teh", 3, "The"},
      {"so teh", 6, "so the"},
      {"adn", 3, "and"},
      {"nothing", 7, "nothing"},
  };
  for (const Case& c : cases) {
    TextModel model({c.line});
    model.set_caret(0, c.caret, false);
    auto_replace_word(model, store);
    EXPECT_EQ(model.lines()[0], c.out);
  }
}

TEST(WordBeforeCaret, Table) {
  struct Case {
    const char* line;
    // Start and end form a half-open range that ends at the caret. With a blank right before the
    // caret the range is empty, as in "a  ", where both are 3.
    int caret, start, end;
  } cases[] = {{"abc", 3, 0, 3}, {"x abc", 5, 2, 5}, {"abc def", 3, 0, 3}, {"", 0, 0, 0}, {"a  ", 3, 3, 3}};
  for (const Case& c : cases) {
    int start = -1, end = -1;
    word_before_caret(c.line, c.caret, &start, &end);
    EXPECT_EQ(start, c.start) << c.line;
    EXPECT_EQ(end, c.end) << c.line;
  }
}

// ---- tables, faces, widths, link targets

TEST(TablePlan, ClampsAndPresets) {
  TableSettings s;
  read_table_numbers("0", "0", "500", &s);
  EXPECT_EQ(s.rows, 1);
  EXPECT_EQ(s.columns, 1);
  EXPECT_EQ(s.percent, 200);
  TablePlan plan = plan_table(s, 3000);
  // 200 percent of 3000 twips, all in the single column.
  EXPECT_EQ(plan.widths, std::vector<int>{6000});
  read_table_numbers("100000", "100000", "5", &s);
  EXPECT_EQ(s.rows, TABLE_MAX_ROWS);
  EXPECT_EQ(s.columns, TABLE_MAX_COLUMNS);
  EXPECT_EQ(s.percent, 20);

  TableSettings preset;
  preset.style = TABLE_USE_PRESET | TABLE_RIGHT_ALIGN;
  // Preset 2 brings its own four columns, whatever settings.columns says; tenths of 1, 5, 2 and 2
  // of 10000 twips give the widths below.
  preset.preset = 2;
  plan = plan_table(preset, 10000);
  EXPECT_EQ(plan.widths, (std::vector<int>{1000, 5000, 2000, 2000}));
  EXPECT_EQ(plan.right_align, (std::vector<bool>{false, false, true, true}));
  // The preset's right alignment applies only when TABLE_RIGHT_ALIGN is set as well.
  preset.style = TABLE_USE_PRESET;
  EXPECT_EQ(plan_table(preset, 10000).right_align, (std::vector<bool>{false, false, false, false}));
}

TEST(TablePlan, BandingStartsBelowTheHeaderRow) {
  TableSettings s;
  s.rows = 6;
  s.style = TABLE_BANDING;
  EXPECT_EQ(plan_table(s, 100).banded_rows, (std::vector<int>{0, 2, 4}));
  s.style |= TABLE_HEADER_ROW;
  EXPECT_EQ(plan_table(s, 100).banded_rows, (std::vector<int>{2, 4}));
}

TEST(FontFaces, FilterByPatternsWeightItalicAndVertical) {
  // The heavy face, the italic one and the vertical one with "@" must be left out of each result,
  // whether or not a pattern would match them.
  const std::vector<FontFace> faces = {{"Times New Roman"},         {"Arial"},  {"arial narrow"}, {"Arial Black", 900},
                                       {"Arial Italic", 400, true}, {"@Arial"}, {"Courier New"}};
  TempFolder temp("faces");
  std::string patterns = temp.write("SCRIVEL.FONT", "Arial*\r\n");
  // The pattern matches without regard to case, so "arial narrow" is found too.
  EXPECT_EQ(filter_font_faces(read_font_patterns(patterns), faces, ascii_upper), (Lines{"Arial", "arial narrow"}));
  std::string exact = temp.write("exact.font", "courier new\n");
  EXPECT_EQ(filter_font_faces(read_font_patterns(exact), faces, ascii_upper), Lines{"Courier New"});
  // A missing pattern file and an empty one both mean no restriction. The list is sorted without
  // case, which puts "arial narrow" before "Courier New".
  for (const std::string& none : {temp.file("missing.font"), temp.write("empty.font", "")})
    EXPECT_EQ(filter_font_faces(read_font_patterns(none), faces, ascii_upper),
              (Lines{"Arial", "arial narrow", "Courier New", "Times New Roman"}));
  // Sizes are brought into range, here 3 up to 6 and 300 down to 256, while text without a number
  // gives 0.
  EXPECT_EQ(font_bar_size("3"), 6);
  EXPECT_EQ(font_bar_size("300"), 256);
  EXPECT_EQ(font_bar_size("-"), 0);
  EXPECT_FALSE(font_bar_face_usable(" Arial"));
}

TEST(EditorRules, Widths) {
  EXPECT_EQ(plain_twips_per_character(7, 96), 94);  // floor(floor(10*7*144/96)*9/10)
  // 100 / 25.4 * 1440 is 5669.3, given as a whole number.
  EXPECT_EQ(millimetres_to_twips(100), 5669);
  // The narrower of the last two widths is centred: 5669 here, and 6000 in the next line, where
  // (12240 - 6000) / 2 is 3120. The second argument is added on top.
  EXPECT_EQ(centred_margin(12240, 100, 5669, 9000), (12240 - 5669) / 2 + 100);
  EXPECT_EQ(centred_margin(12240, 0, 9000, 6000), 3120);
}

TEST(EditorRules, LocalLinkTargets) {
  // The same machine can be written in many ways: any 127 address, 2130706433 as one number (127 *
  // 16777216 + 1), the IPv6 loopback in short or full form, or a host behind a user name. Server
  // shares and drive paths count as local too.
  for (const char* local :
       {"http://localhost/x", "HTTP://LocalHost:80", "file:///c:/x", "http://127.0.0.1/", "http://127.1.2.3:8080/a",
        "http://[::1]/", "http://[0:0:0:0:0:0:0:1]/", "\\\\server\\share\\x", "//server/share",
        "http://user@localhost/", "http://2130706433/", "https://x.localhost/", "see localhost", "c:\\windows\\x.exe"})
    EXPECT_TRUE(link_target_is_local(local)) << local;
  for (const char* remote : {"http://example.com/", "https://128.0.0.1/", "mailto:anna@example.com", "www.example.com",
                             "http://[2001:db8::1]/"})
    EXPECT_FALSE(link_target_is_local(remote)) << remote;
}

TEST(EditorRules, PictureTypesAndFileLinks) {
  // clang-format off
  struct Case {
    const char* name;
    // The extension is compared without case. "tiff" gives 0 although "tif" is known, and the dot
    // in the folder name "dir.x" must not be taken for an extension.
    int type;
  } cases[] = {{"a.JPG", 5}, {"a.jpeg", 5}, {"x.gif", 2}, {"y.Bmp", 1}, {"z.png", 6}, {"t.tif", 4},
               {"t.tiff", 0}, {"noext", 0}, {"dir.x\\noext", 0}};
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(picture_type_for(c.name), c.type) << c.name;
  bool file = false;
  EXPECT_EQ(strip_file_scheme("FILE:///c:/x", &file), "c:/x");
  EXPECT_TRUE(file);
  // The flag is still true from the call before, so this also checks that it is set back to false.
  EXPECT_EQ(strip_file_scheme("http://x", &file), "http://x");
  EXPECT_FALSE(file);
}

}  // namespace
