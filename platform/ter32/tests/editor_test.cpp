/*
 * Drives the editor the way a window would, with keys, typed text and mouse points, and checks the
 * text, anchor and caret that result. A fixture ties a document, a layout over a fake measurer and
 * the editor together, so rows and points can be tested without a real device. Table tests compare
 * final states; the others follow one document through a series of actions.
 */
#include "platform/ter32/layout/editor.h"

#include "platform/ter32/tests/doc_dump.h"
#include "platform/ter32/tests/fake_measurer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace ter;
using Motion = Editor::Motion;

namespace {

// The order of the members matters: the layout is built on the document and the measurer, and the
// editor on the document, the layout and the font.
struct Fixture {
  Document doc;
  FakeMeasurer measurer{&doc};
  Layout layout{doc, measurer};
  // The font for typing, shared with the editor: placing the caret changes it, as a later test
  // checks.
  uint32_t font = 0;
  Editor editor{doc, layout, font};

  explicit Fixture(const std::u16string& text, int32_t width = 300) {
    // Set before the lines are assigned, so the layout is already observing when the text arrives.
    doc.set_observer(&layout);
    std::vector<Line> lines(1);
    for (char16_t c : text) {
      if (c == u'|') lines.emplace_back();
      else lines.back().text += c;
    }
    doc.assign_lines(lines);
    layout.set_width(width);
  }
  // Members are destroyed in reverse order, so the document outlives the layout and must let go of
  // it first.
  ~Fixture() { doc.set_observer(nullptr); }

  std::string text() const {
    std::string out;
    for (int32_t l = 0; l < doc.line_count(); ++l) out += (l ? "|" : "") + utf8(doc.line(l).text);
    return out;
  }
  // Layout coordinates of a position, just inside its row.
  std::pair<int32_t, int32_t> at(Pos p) {
    // One pixel below the caret's top, because a point exactly on the edge between two rows would
    // be ambiguous.
    Rect r = layout.caret(p);
    return {r.left, r.top + 1};
  }
};

}  // namespace

TEST(EditorTest, KeysAndTyping) {
  // clang-format off
  struct Case {
    const char* what;
    const char16_t* start;
    // Set directly on the document. The anchor may come after the caret, as in the case that types
    // over columns 1 to 3.
    Pos anchor, caret;
    std::function<void(Editor&)> act;
    const char* text;
    Pos anchor_after, caret_after;
  } cases[] = {
      {"typing", u"abcd", {0, 2}, {0, 2}, [](Editor& e) { e.type(u"x"); }, "abxcd", {0, 3}, {0, 3}},
      {"typing over a selection", u"abcd", {0, 3}, {0, 1}, [](Editor& e) { e.type(u"X"); }, "aXd", {0, 2}, {0, 2}},
      {"Enter splits the line", u"abcd", {0, 2}, {0, 2}, [](Editor& e) { e.type(u"\r\n"); }, "ab|cd", {1, 0}, {1, 0}},
      {"Backspace joins lines", u"ab|cd", {1, 0}, {1, 0}, [](Editor& e) { e.backspace(false); }, "abcd", {0, 2}, {0, 2}},
      {"Delete joins lines", u"ab|cd", {0, 2}, {0, 2}, [](Editor& e) { e.erase_forward(false); }, "abcd", {0, 2}, {0, 2}},
      {"Backspace at the start", u"ab", {0, 0}, {0, 0}, [](Editor& e) { e.backspace(false); }, "ab", {0, 0}, {0, 0}},
      {"Delete at the end", u"ab|cd", {1, 2}, {1, 2}, [](Editor& e) { e.erase_forward(false); }, "ab|cd", {1, 2}, {1, 2}},
      {"Backspace over a selection across lines", u"abc|def|ghi", {0, 1}, {2, 2},
       [](Editor& e) { e.backspace(false); }, "ai", {0, 1}, {0, 1}},
      {"Backspace keeps a surrogate pair whole", u"a\U0001F600", {0, 3}, {0, 3},
       [](Editor& e) { e.backspace(false); }, "a", {0, 1}, {0, 1}},
      {"Ctrl+Backspace", u"one two", {0, 7}, {0, 7}, [](Editor& e) { e.backspace(true); }, "one ", {0, 4}, {0, 4}},
      {"Ctrl+Delete", u"one two", {0, 0}, {0, 0}, [](Editor& e) { e.erase_forward(true); }, "two", {0, 0}, {0, 0}},
      {"Shift+Right twice", u"abcd", {0, 1}, {0, 1},
       [](Editor& e) {
         e.move(Motion::right, true);
         e.move(Motion::right, true);
       },
       "abcd", {0, 1}, {0, 3}},
      {"Shift+Left across a line break", u"ab|cd", {1, 0}, {1, 0}, [](Editor& e) { e.move(Motion::left, true); },
       "ab|cd", {1, 0}, {0, 2}},
      {"Right ends a selection at its end", u"abcd", {0, 3}, {0, 1}, [](Editor& e) { e.move(Motion::right, false); },
       "abcd", {0, 3}, {0, 3}},
      {"Left ends it at its start", u"abcd", {0, 3}, {0, 1}, [](Editor& e) { e.move(Motion::left, false); }, "abcd",
       {0, 1}, {0, 1}},
      {"Ctrl+Home", u"ab|cd", {1, 1}, {1, 1}, [](Editor& e) { e.move(Motion::doc_start, false); }, "ab|cd", {0, 0},
       {0, 0}},
      {"Ctrl+End", u"ab|cd", {0, 1}, {0, 1}, [](Editor& e) { e.move(Motion::doc_end, false); }, "ab|cd", {1, 2}, {1, 2}},
      {"Shift+Ctrl+End", u"ab|cd", {0, 1}, {0, 1}, [](Editor& e) { e.move(Motion::doc_end, true); }, "ab|cd", {0, 1},
       {1, 2}},
      {"Ctrl+Right stops at words", u"one, two", {0, 0}, {0, 0},
       [](Editor& e) {
         // Two moves end at column 5, in front of "two", so the first must stop short of it
         // instead of jumping over the comma and the space together.
         e.move(Motion::word_right, false);
         e.move(Motion::word_right, false);
       },
       "one, two", {0, 5}, {0, 5}},
      {"Ctrl+Left", u"one two|x", {1, 0}, {1, 0},
       [](Editor& e) {
         // The first move only gets over the line break; had it gone to column 4 already, the
         // second would have left the caret at column 0.
         e.move(Motion::word_left, false);
         e.move(Motion::word_left, false);
       },
       "one two|x", {0, 4}, {0, 4}},
  };
  // clang-format on
  for (const Case& c : cases) {
    Fixture f(c.start);
    f.doc.anchor = c.anchor;
    f.doc.caret = c.caret;
    c.act(f.editor);
    EXPECT_EQ(f.text(), c.text) << c.what;
    EXPECT_EQ(f.doc.anchor, c.anchor_after) << c.what;
    EXPECT_EQ(f.doc.caret, c.caret_after) << c.what;
  }
}

TEST(EditorTest, RowMotionFollowsTheLayout) {
  // At 60 pixels "aaaa bbbb" wraps into "aaaa " and "bbbb".
  Fixture f(u"aaaa bbbb|abcdef|ab|abcdef", 60);
  // Expected columns follow from the wrapped rows. The first row ends at column 4, before its
  // trailing space, since column 5 already starts the next row; moving down from column 2
  // therefore lands on 5 + 2 = 7. Three rows up from {3, 5} is the row "bbbb", too short for
  // column 5, so the caret stops at its end, {0, 9}.
  struct Case {
    Pos from;
    std::vector<Motion> moves;
    Pos to;
  } cases[] = {
      {{0, 1}, {Motion::row_end}, {0, 4}},
      {{0, 7}, {Motion::row_start}, {0, 5}},
      {{0, 7}, {Motion::row_end}, {0, 9}},
      {{0, 2}, {Motion::down}, {0, 7}},
      {{0, 7}, {Motion::down}, {1, 2}},
      // The column is kept over a shorter line.
      {{1, 5}, {Motion::down, Motion::down}, {3, 5}},
      {{3, 5}, {Motion::up, Motion::up, Motion::up}, {0, 9}},
      {{0, 1}, {Motion::up}, {0, 1}},
      {{0, 1}, {Motion::page_down}, {1, 1}},
  };
  // All cases share one fixture, which works because motions change no text and place sets the
  // caret afresh each time.
  for (const Case& c : cases) {
    f.editor.place(c.from);
    for (Motion m : c.moves) f.editor.move(m, false, 20);
    EXPECT_EQ(f.doc.caret, c.to) << c.from.line << ',' << c.from.column;
  }
}

TEST(EditorTest, MouseSelects) {
  Fixture f(u"one two three|four five");
  // Points are taken from the layout, so the test does not depend on the fake measurer's character
  // widths.
  auto [x2, y0] = f.at(Pos{0, 2});
  auto [x1, y1] = f.at(Pos{1, 1});
  f.editor.press(x2, y0, false);
  EXPECT_EQ(f.doc.caret, (Pos{0, 2}));
  f.editor.drag(x1, y1);
  EXPECT_EQ(f.doc.anchor, (Pos{0, 2}));
  EXPECT_EQ(f.doc.caret, (Pos{1, 1}));
  // Shift+click extends from the anchor.
  auto [x5, unused] = f.at(Pos{0, 5});
  f.editor.press(x5, y0, true);
  EXPECT_EQ(f.doc.anchor, (Pos{0, 2}));
  EXPECT_EQ(f.doc.caret, (Pos{0, 5}));
  // A double click selects the word, a drag from it whole words more.
  auto [x6, unused2] = f.at(Pos{0, 6});
  // Just left of column 6, which is inside "two", the word from column 4 to 7.
  f.editor.select_word_at(x6 - 2, y0);
  EXPECT_EQ(f.doc.anchor, (Pos{0, 4}));
  EXPECT_EQ(f.doc.caret, (Pos{0, 7}));
  auto [x10, unused3] = f.at(Pos{0, 10});
  // Column 10 lies inside "three", so the selection grows to that word's end at 13.
  f.editor.drag(x10, y0);
  EXPECT_EQ(f.doc.anchor, (Pos{0, 4}));
  EXPECT_EQ(f.doc.caret, (Pos{0, 13}));
  // Dragging back past the first word moves the anchor to its far end, from 4 to 7, so "two" stays
  // selected while the caret goes to the start of "one".
  f.editor.drag(2, y0);
  EXPECT_EQ(f.doc.anchor, (Pos{0, 7}));
  EXPECT_EQ(f.doc.caret, (Pos{0, 0}));
  // Past a line's end: its last word.
  f.editor.select_word_at(1000, y1);
  EXPECT_EQ(f.doc.anchor, (Pos{1, 5}));
  EXPECT_EQ(f.doc.caret, (Pos{1, 9}));
}

TEST(EditorTest, TypingTakesTheFontBeforeTheCaretAndEditsKeepRuns) {
  Fixture f(u"abcd");
  Font bold;
  bold.style = kStyleBold;
  uint32_t b = f.doc.font_id(bold);
  // Makes "cd" bold, so the edge between the two runs is at column 2.
  f.doc.map_fonts(Pos{0, 2}, Pos{0, 4}, [&](uint32_t) { return b; });
  f.editor.place(Pos{0, 3});
  // The character before column 3 is the bold c, and its font becomes the font for typing.
  EXPECT_EQ(f.font, b);
  f.editor.type(u"x");  // "abcxd": x bold
  f.editor.place(Pos{0, 2});
  f.editor.type(u"y");  // "abycxd": y plain
  const Line& line = f.doc.line(0);
  ASSERT_EQ(utf8(line.text), "abycxd");
  std::vector<uint32_t> fonts;
  for (const CharAttr& a : line.attrs) fonts.push_back(a.font);
  EXPECT_EQ(fonts, (std::vector<uint32_t>{0, 0, 0, b, b, b}));
  // Backspace over the edge of the runs leaves both runs as they were.
  f.editor.place(Pos{0, 4});
  // The first call removes the bold c and the second the plain y, one from each side of the edge.
  f.editor.backspace(false);
  f.editor.backspace(false);
  fonts.clear();
  for (const CharAttr& a : f.doc.line(0).attrs) fonts.push_back(a.font);
  EXPECT_EQ(utf8(f.doc.line(0).text), "abxd");
  EXPECT_EQ(fonts, (std::vector<uint32_t>{0, 0, b, b}));
  // Every edit is one undo step.
  f.doc.undo();
  // Only the second backspace is undone: the y is back and the c is still gone.
  EXPECT_EQ(utf8(f.doc.line(0).text), "abyxd");
}

TEST(EditorTest, CellsKeepTheirLinesAndReadOnlyBlocksEdits) {
  Fixture f(u"a|b");
  Cell one, two;
  // Both cells belong to one table and differ in column, so the two lines lie in neighbouring
  // cells.
  one.table = two.table = f.doc.new_table_number();
  two.column = 1;
  f.doc.set_cells(0, 0, f.doc.add_cell(one));
  f.doc.set_cells(1, 1, f.doc.add_cell(two));
  f.editor.place(Pos{1, 0});
  // Joining the lines would merge two cells, so the edit is refused and reported as false.
  EXPECT_FALSE(f.editor.backspace(false));
  f.editor.place(Pos{0, 1});
  EXPECT_FALSE(f.editor.erase_forward(false));
  EXPECT_EQ(f.doc.line_count(), 2);

  f.editor.read_only = true;
  EXPECT_FALSE(f.editor.type(u"x"));
  // Selects the "a", so that delete_selection has something to refuse.
  f.editor.move(Motion::left, true);
  EXPECT_FALSE(f.editor.delete_selection());
  EXPECT_EQ(f.text(), "a|b");
  EXPECT_EQ(f.doc.caret, (Pos{0, 0}));  // moving still works
}
