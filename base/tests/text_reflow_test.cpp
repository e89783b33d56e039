#include "base/text_reflow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"

namespace {

struct Stream {
  std::string input;
  size_t at = 0;
  int reads_after_end = 0;
  std::vector<std::string> lines;
};

int read_char(void* user) {
  auto* s = static_cast<Stream*>(user);
  if (s->at >= s->input.size()) {
    ++s->reads_after_end;
    return -1;
  }
  return static_cast<unsigned char>(s->input[s->at++]);
}

void emit_line(void* user, const char* line) { static_cast<Stream*>(user)->lines.push_back(line); }

std::vector<std::string> reflow(const std::string& input, int width, int* reads_after_end = nullptr) {
  Stream s;
  s.input = input;
  EXPECT_EQ(reflow_paragraphs(&s, emit_line, read_char, EDITOR_QUOTE_CHARS, 0, width), 1);
  if (reads_after_end) *reads_after_end = s.reads_after_end;
  return s.lines;
}

using Lines = std::vector<std::string>;

TEST(Reflow, LongWordIsCutAtTheWidth) {
  EXPECT_EQ(reflow(std::string(30, 'x'), 20), (Lines{std::string(20, 'x'), std::string(10, 'x')}));
  // Widths below 20 count as 20.
  EXPECT_EQ(reflow(std::string(30, 'x'), 5), (Lines{std::string(20, 'x'), std::string(10, 'x')}));
}

TEST(Reflow, WrapsAtTheLastBlankAndJoinsLines) {
  std::string text = "one two three four five six seven\neight nine ten eleven twelve\n";
  EXPECT_EQ(reflow(text, 20), (Lines{"one two three four", "five six seven eight", "nine ten eleven", "twelve"}));
}

TEST(Reflow, ShortFirstLineStandsAlone) {
  EXPECT_EQ(reflow("Dear Ann,\nthe meeting is moved to Friday.\n", 74),
            (Lines{"Dear Ann,", "the meeting is moved to Friday."}));
}

TEST(Reflow, QuotedLinesJoinUnderTheSamePrefix) {
  // A first line of W - 5 characters or more joins the next one under the
  // same prefix followed by text; anything else starts a new paragraph.
  const struct {
    const char* text;
    Lines lines;
  } rows[] = {
      {"> one two three four five\n> six seven eight nine\n", {"> one two three four five six", "> seven eight nine"}},
      {"> one two three four five\n>> six seven\n", {"> one two three four five", ">> six seven"}},
      {"> one two three four five\n> > six seven\n", {"> one two three four five", "> > six seven"}},
      {"> one two three four five\n>  six seven\n", {"> one two three four five", ">  six seven"}},
      {"> one two three four fiv\n> six seven\n", {"> one two three four fiv", "> six seven"}},
  };
  for (const auto& row : rows) EXPECT_EQ(reflow(row.text, 30), row.lines) << row.text;

  std::string a(60, 'a'), b(20, 'b'), c = "deeper";
  std::string text = "> " + a + "\n> " + b + "\n>> " + c + "\n";
  Lines lines = reflow(text, 74);
  // The first line is shorter than W - 5: it stands alone; the deeper prefix starts anew.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "> " + a);
  EXPECT_EQ(lines[1], "> " + b);
  EXPECT_EQ(lines[2], ">> " + c);
  std::string words;
  for (int i = 0; i < 20; ++i) words += "word ";
  lines = reflow("> " + words + "\n> " + words + "\n", 40);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.compare(0, 2, "> "), 0) << line;
    EXPECT_LE(line.size(), 40u) << line;
  }
  EXPECT_GE(lines.size(), 5u);
}

// A first line's indent is not repeated: an unindented next line joins
// it and the rest of the paragraph starts at the margin. A next line
// indented alike keeps the indent; one indented otherwise starts anew.
TEST(Reflow, FirstLineIndentIsNotRepeated) {
  const struct {
    const char* text;
    Lines lines;
  } rows[] = {
      {"    aaa bbb ccc ddd eeeee\nff gg hh ii jj kk\n", {"    aaa bbb ccc ddd eeeee ff", "gg hh ii jj kk"}},
      {"    aaa bbb ccc ddd eeeee\n    ff gg hh\n", {"    aaa bbb ccc ddd eeeee ff", "    gg hh"}},
      {"    aaa bbb ccc ddd eeeee\n  ff gg hh\n", {"    aaa bbb ccc ddd eeeee", "  ff gg hh"}},
      {"    aaa bbb ccc ddd\nff gg\n", {"    aaa bbb ccc ddd", "ff gg"}},  // short first line
  };
  for (const auto& row : rows) EXPECT_EQ(reflow(row.text, 30), row.lines) << row.text;
}

TEST(Reflow, BlankLinesSeparateParagraphs) {
  std::string long_line(70, 'q');
  Lines lines = reflow("short\n\n" + long_line + " end\n   \nlast", 74);
  EXPECT_EQ(lines, (Lines{"short", "", long_line + " end", "", "last"}));
}

TEST(Reflow, IndentationIsKeptAndClamped) {
  std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda";
  Lines lines = reflow("    " + words + "\n", 30);
  ASSERT_GE(lines.size(), 2u);
  for (const std::string& line : lines) EXPECT_EQ(line.compare(0, 4, "    "), 0) << line;
  // An indentation of the width or more becomes half the width.
  lines = reflow(std::string(25, ' ') + "x\n", 20);
  EXPECT_EQ(lines, (Lines{std::string(10, ' ') + "x"}));
}

TEST(Reflow, EndOfInputAtALineStartEmitsNothing) {
  EXPECT_EQ(reflow("text\n>> ", 74), (Lines{"text"}));
  EXPECT_EQ(reflow("text\n    ", 74), (Lines{"text"}));
  EXPECT_EQ(reflow("", 74), Lines{});
  EXPECT_EQ(reflow("no line end", 74), (Lines{"no line end"}));
}

TEST(Reflow, ReadsTheInputOnce) {
  int after_end = 0;
  std::string text;
  for (int i = 0; i < 50; ++i) text += "> some quoted words that wrap around\n";
  reflow(text, 25, &after_end);
  EXPECT_EQ(after_end, 1);
}

TEST(Reflow, PrefixWiderThanTheLineStillProgresses) {
  std::string prefix(30, '>');
  Lines lines = reflow(prefix + "abc\n", 20);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], prefix + "a");
  EXPECT_EQ(lines[2], prefix + "c");
}

TEST(Reflow, WidthAboveTheBufferIsClamped) {
  Lines lines = reflow(std::string(600, 'w'), 4000);
  EXPECT_EQ(lines, (Lines{std::string(510, 'w'), std::string(90, 'w')}));
}

}  // namespace

namespace {

// A fixture with its line ends as "\n" whatever the checkout made of them.
std::string read_text(const std::string& name) {
  std::string text = read_fixture(SUITE_TEST_DATA, name);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// A quoted reply: nested quotes, a quote line without text, an over-long
// word, blank lines and an indented paragraph.
TEST(Reflow, QuotedMailFixture) {
  std::string input = read_text("reflow/quoted_mail.txt");
  std::string expected = read_text("reflow/quoted_mail.w40.txt");
  std::string output;
  for (const std::string& line : reflow(input, 40)) output += line + "\n";
  EXPECT_EQ(output, expected);
}

}  // namespace
