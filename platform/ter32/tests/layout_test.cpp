#include "platform/ter32/layout/layout.h"

#include "platform/ter32/layout/pages.h"

#include "platform/ter32/tests/doc_dump.h"
#include "platform/ter32/tests/fake_measurer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ter;

namespace {

// Lines written as "a|b|c", each one paragraph.
void fill(Document& doc, const std::u16string& text, uint32_t para = 0) {
  std::vector<Line> lines(1);
  for (char16_t c : text) {
    if (c == u'|') lines.emplace_back();
    else lines.back().text += c;
  }
  for (Line& line : lines) line.para = para;
  doc.assign_lines(lines);
}

uint32_t add_picture(Document& doc, int32_t width_twips, int32_t height_twips) {
  Picture p;
  p.width = width_twips;
  p.height = height_twips;
  InlineObject o;
  o.picture = doc.add_picture(p);
  return doc.add_object(o);
}

// The texts of a paragraph's rows, joined with "/".
std::string rows_of(Layout& layout, const Document& doc, int32_t line) {
  const Block& block = layout.block(layout.block_of_line(line));
  const ParaBox& box = block.paras[line - block.first];
  std::string out;
  for (const RowBox& row : box.rows) {
    if (!out.empty()) out += '/';
    out += utf8(doc.line(line).text.substr(row.start, row.end - row.start));
  }
  return out;
}

}  // namespace

namespace ter {
void PrintTo(const PageRange& p, std::ostream* out) { *out << p.top << "-" << p.bottom; }
}  // namespace ter

namespace {

struct Fixture {
  Document doc;
  FakeMeasurer measurer{&doc};
  Layout layout{doc, measurer};
  Fixture() { doc.set_observer(&layout); }
  ~Fixture() { doc.set_observer(nullptr); }
};

}  // namespace

TEST(LayoutTest, WrapsAtBreaksTheRowsAllow) {
  // Letters are 10 wide, blanks 5, ideographs 20; pictures 20 x 20.
  // clang-format off
  struct Case {
    const char16_t* text;
    int32_t width;
    const char* rows;
  } cases[] = {
      {u"aaaa bbbb cccc", 95, "aaaa bbbb /cccc"},     // a word that fits stays on the row
      {u"aaaa bbbb cccc", 85, "aaaa bbbb /cccc"},     // exactly
      {u"aaaa bbbb cccc", 80, "aaaa /bbbb /cccc"},
      {u"aaaa bbbb cccc", 200, "aaaa bbbb cccc"},
      {u"aaaa bbbb cccc", 0, "aaaa bbbb cccc"},       // no width: no wrapping
      {u"aaaa      bbbb", 45, "aaaa      /bbbb"},     // blanks hang past the edge
      {u"abcdefghij", 35, "abc/def/ghi/j"},          // a word longer than the row breaks hard
      {u"x", 1, "x"},                                 // every row takes one character
      {u"\u4e00\u4e01\u4e02\u4e03", 45, "\u4e00\u4e01/\u4e02\u4e03"},  // ideographs break anywhere
      {u"ab\U0001F600cd", 25, "ab/\U0001F600c/d"},      // a surrogate pair stays whole
      {u"", 50, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    Fixture f;
    fill(f.doc, c.text);
    f.layout.set_width(c.width);
    EXPECT_EQ(rows_of(f.layout, f.doc, 0), c.rows) << utf8(c.text) << " at " << c.width;
  }
}

TEST(LayoutTest, ObjectsAndRulesBreakRows) {
  Fixture f;
  fill(f.doc, u"aaaa");
  uint32_t picture = add_picture(f.doc, 0, 0);
  f.doc.insert_object(Pos{0, 2}, picture, 0);  // "aa" picture "aa"
  f.layout.set_width(45);
  EXPECT_EQ(rows_of(f.layout, f.doc, 0), "aa\xEF\xBF\xBC/aa");
  // A rule stands on a row of its own, as wide as the column.
  InlineObject rule;
  rule.kind = ObjectKind::rule;
  f.doc.insert_object(Pos{0, 1}, f.doc.add_object(rule), 0);
  f.layout.set_width(200);
  EXPECT_EQ(rows_of(f.layout, f.doc, 0),
            "a/\xEF\xBF\xBC/a\xEF\xBF\xBC"
            "aa");
  const ParaBox& box = f.layout.block(0).paras[0];
  EXPECT_EQ(box.advance[1], 200);
  EXPECT_EQ(box.rows[1].height, 4);
  // The picture's row is as high as the picture, which sits on the baseline.
  EXPECT_EQ(box.rows[2].ascent, 20);
  EXPECT_EQ(box.rows[2].height, 22);
}

TEST(LayoutTest, AlignmentIndentsAndBullets) {
  struct Case {
    ParaFormat format;
    int32_t width, first_x, second_x, bullet_x;
  };
  ParaFormat centre, right, indented, hanging, bullet, bullet_hanging;
  centre.align = Align::centre;
  right.align = Align::right;
  indented.left_indent = 1440;  // 96 pixels
  indented.first_indent = 720;  // the first row 48 further
  hanging.left_indent = 360;
  hanging.first_indent = -360;
  bullet.bullet = true;  // 24 pixels made for the bullet on every row
  bullet_hanging.left_indent = 720;
  bullet_hanging.first_indent = -720;
  bullet_hanging.bullet = true;  // the bullet in the hanging indent
  // "aaaa bbbb" is 85 wide; each width leaves the rows "aaaa " and "bbbb",
  // 40 wide each without the blank.
  // clang-format off
  Case cases[] = {
      {ParaFormat{}, 80, 0, 0, -1}, {centre, 80, 20, 20, -1},   {right, 80, 40, 40, -1},
      {indented, 224, 144, 96, -1}, {hanging, 70, 0, 24, -1},    {bullet, 84, 24, 24, 0},
      {bullet_hanging, 108, 48, 48, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    Fixture f;
    fill(f.doc, u"aaaa bbbb", f.doc.para_id(c.format));
    f.layout.set_width(c.width);
    EXPECT_EQ(rows_of(f.layout, f.doc, 0), "aaaa /bbbb") << c.width;
    const ParaBox& box = f.layout.block(0).paras[0];
    ASSERT_EQ(box.rows.size(), 2u);
    EXPECT_EQ(box.rows[0].x, c.first_x) << c.width;
    EXPECT_EQ(box.rows[1].x, c.second_x) << c.width;
    EXPECT_EQ(box.bullet_x, c.bullet_x) << c.width;
  }
}

TEST(LayoutTest, JustifiedRowsFillTheColumnExceptTheLast) {
  Fixture f;
  ParaFormat justified;
  justified.align = Align::justify;
  fill(f.doc, u"aa bb cc dd", f.doc.para_id(justified));
  f.layout.set_width(60);  // "aa bb " fits, "aa bb cc" does not
  ASSERT_EQ(rows_of(f.layout, f.doc, 0), "aa bb /cc dd");
  const ParaBox& box = f.layout.block(0).paras[0];
  // 45 of 60 used without the trailing blank: the inner blank takes 15 more.
  EXPECT_EQ(box.advance[2], 20);
  EXPECT_EQ(box.advance[5], 5);
  EXPECT_EQ(box.advance[8], 5);  // the last row keeps its blanks
  EXPECT_EQ(f.layout.caret(Pos{0, 3}).left, 40);
}

TEST(LayoutTest, TabsStopEveryHalfInchFromTheIndent) {
  Fixture f;
  fill(f.doc, u"a\tb\t\tc");
  f.layout.set_width(500);
  // Stops at 48, 96, 144: "a" 0-10, tab to 48, "b" 48-58, tabs to 96 and 144.
  EXPECT_EQ(f.layout.caret(Pos{0, 2}).left, 48);
  EXPECT_EQ(f.layout.caret(Pos{0, 5}).left, 144);
}

TEST(LayoutTest, RowsStackWithSpacingAndFontHeights) {
  Fixture f;
  ParaFormat spaced;
  spaced.space_before = 150;  // 10 pixels
  spaced.space_after = 300;   // 20 pixels
  fill(f.doc, u"small|big|", 0);
  Font big;
  big.half_points = 40;  // 20 points: 10 more above the baseline
  f.doc.map_fonts(Pos{1, 0}, Pos{1, 3}, [&](uint32_t) { return f.doc.font_id(big); });
  f.doc.map_paras(1, 1, [&](uint32_t) { return f.doc.para_id(spaced); });
  f.layout.set_width(300);
  EXPECT_EQ(f.layout.caret(Pos{0, 0}), (Rect{0, 0, 0, 10}));
  EXPECT_EQ(f.layout.caret(Pos{1, 1}), (Rect{10, 20, 10, 40}));
  EXPECT_EQ(f.layout.caret(Pos{2, 0}), (Rect{0, 60, 0, 70}));  // an empty line takes the default height
  EXPECT_EQ(f.layout.height(), 70);
}

TEST(LayoutTest, HitTestAndCaretAgreeOnEveryColumn) {
  Fixture f;
  fill(f.doc, u"one two three four five|six");
  f.layout.set_width(60);
  for (int32_t line = 0; line < 2; ++line) {
    int32_t n = static_cast<int32_t>(f.doc.line(line).text.size());
    for (int32_t column = 0; column <= n; ++column) {
      Rect r = f.layout.caret(Pos{line, column});
      Pos back = f.layout.hit(r.left, r.top + 1);
      // The end of a wrapped row shows at the next row's start.
      EXPECT_EQ(back, (Pos{line, column})) << line << ',' << column;
    }
  }
  // Past the right end of a wrapped row: before its trailing blank; below
  // everything: the end; left of everything: the row's start.
  EXPECT_EQ(f.layout.hit(59, 1), (Pos{0, 3}));
  EXPECT_EQ(f.layout.hit(500, 500), (Pos{1, 3}));
  EXPECT_EQ(f.layout.hit(-5, 12), (Pos{0, 4}));
  EXPECT_EQ(f.layout.char_at(12, 1), (Pos{0, 1}));
  EXPECT_FALSE(f.layout.char_at(58, 1).has_value());  // right of the row's text
  EXPECT_FALSE(f.layout.char_at(5, 1000).has_value());
}

TEST(LayoutTest, TableRowsLayCellsSideBySide) {
  Fixture f;
  fill(f.doc, u"before|a|b1|b2 longer text|after");
  uint32_t table = f.doc.new_table_number();
  Cell left, right;
  left.table = right.table = table;
  left.width = 1440;  // 96 pixels
  right.width = 1440;
  right.column = 1;
  right.border[1] = 20;
  f.doc.set_cells(1, 1, f.doc.add_cell(left));
  f.doc.set_cells(2, 3, f.doc.add_cell(right));
  f.layout.set_width(300);
  ASSERT_EQ(f.layout.block_count(), 3u);
  const Block& row = f.layout.block(1);
  ASSERT_TRUE(row.table);
  ASSERT_EQ(row.cells.size(), 2u);
  EXPECT_EQ(row.cells[1].x, 96);
  EXPECT_EQ(row.cells[1].width, 96);
  // Cells keep 4 pixels inside; the right cell wraps at 88 and holds two
  // lines, the second in two rows.
  EXPECT_EQ(rows_of(f.layout, f.doc, 3), "b2 longer /text");
  EXPECT_EQ(f.layout.caret(Pos{2, 0}), (Rect{100, 14, 100, 24}));
  EXPECT_EQ(row.height, 4 + 30 + 4);
  EXPECT_EQ(f.layout.caret(Pos{4, 0}).top, 10 + 38);
  // Hit tests find the cell by x and its line by y.
  EXPECT_EQ(f.layout.hit(110, 30), (Pos{3, 1}));
  EXPECT_EQ(f.layout.hit(20, 30), (Pos{1, 1}));
  // Up and down move between cells' rows and the blocks around the table.
  EXPECT_EQ(f.layout.row_below(Pos{0, 1}, 101), (Pos{2, 0}));
  EXPECT_EQ(f.layout.row_below(Pos{2, 0}, 101), (Pos{3, 0}));
  EXPECT_EQ(f.layout.row_above(Pos{3, 0}, 101), (Pos{2, 0}));
  EXPECT_EQ(f.layout.row_below(Pos{3, 12}, 1), (Pos{4, 0}));
  EXPECT_EQ(f.layout.row_above(Pos{4, 0}, 10), (Pos{1, 1}));
}

TEST(LayoutTest, EditsLayOutOnlyTheParagraphsTheyTouch) {
  Fixture f;
  std::u16string text;
  for (int i = 0; i < 100; ++i) text += u"paragraph text that wraps|";
  fill(f.doc, text);
  f.layout.set_width(100);
  f.layout.update();
  uint64_t start = f.layout.paragraphs_laid_out();
  EXPECT_EQ(start, 101u);
  // clang-format off
  struct Step {
    const char* what;
    std::function<void(Document&)> edit;
    uint64_t laid_out;
  } steps[] = {
      {"typing", [](Document& d) { d.insert(Pos{50, 3}, u"x", CharAttr{}, 0); }, 1},
      {"deleting", [](Document& d) { d.erase(Pos{50, 3}, Pos{50, 4}); }, 1},
      {"a new paragraph", [](Document& d) { d.insert(Pos{50, 3}, u"\r\n", CharAttr{}, 0); }, 2},
      {"joining two", [](Document& d) { d.erase(Pos{50, 3}, Pos{51, 0}); }, 1},
      {"undo", [](Document& d) { d.undo(); }, 2},
      {"a format", [](Document& d) { d.map_paras(10, 11, [&](uint32_t) { return d.para_id(ParaFormat{Align::right}); }); }, 2},
  };
  // clang-format on
  for (const Step& step : steps) {
    uint64_t before = f.layout.paragraphs_laid_out();
    step.edit(f.doc);
    f.layout.update();
    EXPECT_EQ(f.layout.paragraphs_laid_out() - before, step.laid_out) << step.what;
  }
  // Rows below an edit that changed a paragraph's height move with it.
  int32_t before = f.layout.caret(Pos{99, 0}).top;
  f.doc.insert(Pos{0, 0}, u"many more words to make another row", CharAttr{}, 0);
  EXPECT_GT(f.layout.caret(Pos{99, 0}).top, before);
  uint64_t count = f.layout.paragraphs_laid_out();
  f.layout.set_width(200);
  f.layout.update();
  EXPECT_EQ(f.layout.paragraphs_laid_out() - count, 102u);
}

TEST(LayoutTest, EditsInsideTablesKeepTheirRows) {
  Fixture f;
  fill(f.doc, u"a|b|c|d|e");
  uint32_t table = f.doc.new_table_number();
  for (int32_t l = 1; l <= 3; ++l) {
    Cell cell;
    cell.table = table;
    cell.row = static_cast<uint32_t>(l - 1) / 2;
    cell.column = static_cast<uint32_t>(l - 1) % 2;
    f.doc.set_cells(l, l, f.doc.add_cell(cell));
  }
  f.layout.set_width(300);
  ASSERT_EQ(f.layout.block_count(), 4u);  // a, row 0 (b c), row 1 (d), e
  uint64_t before = f.layout.paragraphs_laid_out();
  f.doc.insert(Pos{2, 1}, u"x", CharAttr{}, 0);
  EXPECT_EQ(f.layout.block_count(), 4u);
  EXPECT_EQ(f.layout.paragraphs_laid_out() - before, 1u);
  // A second line in a cell stays in its row.
  f.doc.insert(Pos{2, 2}, u"\r\nmore", CharAttr{}, 0);
  ASSERT_EQ(f.layout.block_count(), 4u);
  EXPECT_EQ(f.layout.block(1).count(), 3);
  EXPECT_EQ(f.layout.block(1).cells[1].count, 2);
  // Lines before and after the table, and the table going.
  f.doc.insert(Pos{0, 1}, u"\r\n", CharAttr{}, 0);
  f.doc.insert(Pos{6, 1}, u"\r\n", CharAttr{}, 0);
  EXPECT_EQ(f.layout.block_count(), 6u);
  f.doc.erase_lines(2, 4);
  EXPECT_EQ(f.layout.block_count(), 4u);
  for (size_t i = 0; i < f.layout.block_count(); ++i) EXPECT_FALSE(f.layout.block(i).table);
}

TEST(LayoutTest, LoadsAndHugeValuesStayBounded) {
  Fixture f;
  ParaFormat wild;
  wild.left_indent = INT32_MAX;
  wild.right_indent = INT32_MAX;
  wild.first_indent = INT32_MIN;
  wild.space_before = INT32_MAX;
  fill(f.doc, u"text in a paragraph with impossible indents|next", f.doc.para_id(wild));
  uint32_t huge = add_picture(f.doc, INT32_MAX, INT32_MAX);
  f.doc.insert_object(Pos{1, 0}, huge, 0);
  f.layout.set_width(100);
  EXPECT_GT(f.layout.height(), 0);
  EXPECT_LE(f.layout.caret(Pos{1, 4}).left, kMaxExtent);
  // A load replaces every block.
  Document other;
  other.insert(Pos{}, u"one\r\ntwo", CharAttr{}, 0);
  f.doc.take(std::move(other));
  EXPECT_EQ(f.layout.block_count(), 2u);
  EXPECT_EQ(f.layout.caret(Pos{1, 3}), (Rect{30, 10, 30, 20}));
}

TEST(LayoutTest, PagesEndBeforeRowsThatDoNotFit) {
  // Rows are 10 high; a table row 4 + 10 + 4; the picture 100.
  Fixture f;
  fill(f.doc, u"aaaa aaaa aaaa aaaa aaaa|b|c|cell|d|\uFFFC");
  Cell cell;
  cell.table = f.doc.new_table_number();
  f.doc.set_cells(3, 3, f.doc.add_cell(cell));
  Line tall = f.doc.line(5);
  tall.attrs[0].object = add_picture(f.doc, 300, 1500);
  f.doc.replace_block(5, 1, {tall});
  f.layout.set_width(50);
  // Blocks: a (0-50, five rows), b (50), c (60), the row (70-88), d (88),
  // the picture (98-198).
  ASSERT_EQ(f.layout.height(), 198);
  struct Case {
    int32_t page;
    std::vector<PageRange> pages;
  };
  const Case cases[] = {
      {25, {{0, 20}, {20, 40}, {40, 60}, {60, 70}, {70, 88}, {88, 98}, {98, 123}, {123, 148}, {148, 173}, {173, 198}}},
      {95, {{0, 88}, {88, 98}, {98, 193}, {193, 198}}},
      {1000, {{0, 198}}},
  };
  for (const Case& c : cases) EXPECT_EQ(paginate(f.layout, c.page), c.pages) << c.page;
  // An empty document is one page.
  Fixture empty;
  EXPECT_EQ(paginate(empty.layout, 100), (std::vector<PageRange>{{0, 10}}));
}
