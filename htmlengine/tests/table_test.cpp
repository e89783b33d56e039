// Tables laid out in a document on the fake fonts (10 pixels a
// character, lines 16 high): attributes and their limits, the grid made
// regular, column widths of every kind, spans, spacing and padding,
// nested tables and captions, row heights, and input that must stay
// bounded.
#include <gtest/gtest.h>

#include <numeric>

#include "htmlengine/tests/doc_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// The grid as text: a cell is its column span, a filler ".".
std::vector<std::string> Grid(const ThtmlTable& t) {
  std::vector<std::string> out;
  for (const auto& row : t.Rows) {
    std::string s;
    for (const auto& c : row->Cells) s += c ? std::to_string(c->ColSpan) : ".";
    out.push_back(s);
  }
  return out;
}

int32_t Sum(const std::vector<int32_t>& v) { return std::accumulate(v.begin(), v.end(), 0); }

}  // namespace

TEST(Table, AttributeLimits) {
  struct Case {
    const char* tag;
    const char* style;
    int32_t border, padding, spacing;
  };
  const Case cases[] = {
      {"<table border>", "", 1, 1, 2},
      {"<table border=300 cellpadding=80 cellspacing=60>", "", 100, 50, 40},
      {"<table cellpadding=-3 cellspacing=-5>", "", 0, 1, 2},
      {"<table cellspacing=-1>", "", 0, 1, -1},
      {"<table cellspacing=10>", "border-collapse:collapse", 0, 1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tag);
    DocFixture f;
    TTableBlock& b = f.Table(f.doc, k.tag, {{"|a"}}, k.style);
    EXPECT_EQ(b.Table->BorderWidth, k.border);
    EXPECT_EQ(b.Table->CellPadding, k.padding);
    EXPECT_EQ(b.Table->CellSpacing, k.spacing);
  }
}

TEST(Table, GridMadeRegular) {
  struct Case {
    const char* name;
    TTableRows rows;
    std::vector<std::string> grid;
    int32_t columns;
  };
  const Case cases[] = {
      {"a short row gets nothing", {{"|a", "|b", "|c"}, {"|d"}}, {"111", "1"}, 3},
      {"fillers under a row span", {{"rowspan=2|a", "|b"}, {"|c"}}, {"11", ".1"}, 2},
      {"a column span and a row span", {{"colspan=2 rowspan=2|a", "|b"}, {"|c"}}, {"2.1", "..1"}, 3},
      {"a trailing filler column goes", {{"colspan=3|a"}, {"|b"}}, {"1", "1"}, 1},
      {"a row span cut to the rows left", {{"rowspan=9|a", "|b"}, {"|c"}}, {"11", ".1"}, 2},
      {"negative and zero spans count as 1", {{"colspan=-4 rowspan=0|a", "colspan=0|b"}}, {"11"}, 2},
      // Places past the short row's end are appended after it, so the
      // trailing column holds fillers alone and goes.
      {"a short row below a wide span", {{"|a", "|b", "colspan=2 rowspan=2|c"}, {"|d"}}, {"111", "1.."}, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DocFixture f;
    TTableBlock& b = f.Table(f.doc, "<table>", k.rows);
    b.Table->Initialize();
    EXPECT_EQ(Grid(*b.Table), k.grid);
    EXPECT_EQ(b.Table->NumCols, k.columns);
    if (k.rows.size() > 1 && k.rows[0][0].find("rowspan=9") != std::string::npos)
      EXPECT_EQ(b.Table->Rows[0]->Cells[0]->RowSpan, 2);
  }
}

TEST(Table, ColumnWidths) {
  // Characters are 10 pixels; a cell's minimum is its longest word, its
  // maximum its whole text; padding 1 and a border of 1 a side (BORDER)
  // or none, spacing 2.
  struct Case {
    const char* name;
    const char* tag;
    TTableRows rows;
    int32_t window;
    std::vector<int32_t> widths;
    int32_t tableWidth;
  };
  const Case cases[] = {
      {"auto columns at their maximum", "<table>", {{"|aaa", "|bbbbb"}}, 800, {34, 54}, 90},
      {"auto columns squeezed to the window", "<table>", {{"|aa aa aa aa", "|bb bb bb bb"}}, 100, {49, 49}, 100},
      {"fixed pixel widths", "<table>", {{"width=100|a", "width=50|b"}}, 800, {104, 54}, 160},
      {"a specified width shared 3 : 7", "<table width=502>", {{"width=30%|a", "width=70%|b"}}, 800, {150, 350}, 502},
      {"a percentage table", "<table width=50%>", {{"|a", "|b"}}, 800, {199, 199}, 400},
      {"a span over two auto columns", "<table>", {{"colspan=2|aaaaaaaaaa"}, {"|a", "|b"}}, 800, {52, 52}, 106},
      {"padding and spacing count", "<table cellpadding=5 cellspacing=4>", {{"|aaa", "|bbb"}}, 800, {44, 44}, 92},
      {"a table wider than the window keeps its minimum",
       "<table>",
       {{"|aaaaaaaaaaaaaaaaaaaa", "|bbbbbbbbbbbbbbbbbbbb"}},
       100,
       {204, 204},
       410},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DocFixture f;
    TTableBlock& b = f.Table(f.doc, k.tag, k.rows);
    f.Layout(k.window);
    EXPECT_EQ(b.Table->Widths, k.widths);
    EXPECT_EQ(b.Table->TableWidth, k.tableWidth);
    EXPECT_EQ(b.Table->TableWidth, Sum(b.Table->Widths) + b.Table->CellSpacing);
  }
}

TEST(Table, CellsAndRows) {
  DocFixture f;
  // Two rows; the first cell spans both, the second row's cell wraps.
  TTableBlock& b = f.Table(f.doc, "<table cellpadding=0 cellspacing=0>", {{"rowspan=2|x", "|aaa bbb"}, {"|c"}});
  f.Layout(800);
  const ThtmlTable& t = *b.Table;
  ASSERT_EQ(t.Heights.size(), 2u);
  EXPECT_EQ(t.Heights[0], 16);
  EXPECT_EQ(t.Heights[1], 16);
  TCellObj& span = *t.Rows[0]->Cells[0];
  EXPECT_EQ(span.Ht, 32);
  // Middle alignment: the one line of the spanning cell sits 8 lower.
  EXPECT_EQ(span.YIndent, 8);
  EXPECT_EQ(t.SectionHeight, 32);
  // Cells take document positions in row order.
  EXPECT_LT(t.Rows[0]->Cells[1]->Cell->StartPos, t.Rows[1]->Cells[1]->Cell->StartPos);
}

TEST(Table, RowHeightsFollowTheWidth) {
  // A top-level table laid out again at a narrower width gets taller
  // rows: its text wraps anew.
  DocFixture f;
  TTableBlock& b = f.Table(f.doc, "<table cellpadding=0 cellspacing=0>", {{"|aa bb cc dd"}, {"|x"}});
  f.Layout(800);
  EXPECT_EQ(b.Table->Heights[0], 16);
  f.Layout(30);
  EXPECT_EQ(b.Table->Heights[0], 64);
  EXPECT_EQ(b.Table->Rows[1]->Cells[0]->Cell->DrawYY, 0);  // not drawn yet
  EXPECT_EQ(b.SectionHeight, 80);
}

TEST(Table, NestedSixDeepKeepsItsFirstHeights) {
  DocFixture f;
  // Tables in tables, each one cell holding the next table and text that
  // wraps when narrower.
  std::vector<ThtmlTable*> tables;
  std::vector<TCellBasic*> cells;
  TCellBasic* cell = &f.doc;
  for (int depth = 1; depth <= 6; ++depth) {
    TTableBlock& b = f.Table(*cell, "<table cellpadding=0 cellspacing=0>", {{"|"}});
    tables.push_back(b.Table);
    cell = b.Table->Rows[0]->Cells[0]->Cell.get();
    cells.push_back(cell);
  }
  f.Text(*cells[5], u"aa bb cc dd");
  for (int depth = 4; depth >= 0; --depth) f.Text(*cells[static_cast<std::size_t>(depth)], u"aa bb cc dd");
  f.Layout(800);
  EXPECT_EQ(tables[5]->Heights[0], 16);
  EXPECT_EQ(tables[4]->Heights[0], 32);
  EXPECT_EQ(tables[0]->Heights[0], 16 * 6);
  f.Layout(30);
  // Level 6 keeps the heights of its first layout; the levels above
  // find theirs again, each row high enough for what it holds now.
  EXPECT_EQ(tables[5]->Heights[0], 16);
  EXPECT_EQ(tables[4]->Heights[0], 16 + 64);
  for (int depth = 0; depth < 5; ++depth) {
    const ThtmlTable& t = *tables[static_cast<std::size_t>(depth)];
    EXPECT_EQ(t.Heights[0], tables[static_cast<std::size_t>(depth) + 1]->SectionHeight + 64) << depth;
  }
}

TEST(Table, PercentHeightsShareTheTableHeight) {
  DocFixture f;
  TTableBlock& b = f.Table(f.doc, "<table height=200 cellpadding=0 cellspacing=0>", {{"height=25%|a"}, {"|b"}});
  f.Layout(800);
  EXPECT_EQ(b.Table->Heights[0], 50);
  EXPECT_EQ(b.Table->Heights[1], 150);
  EXPECT_EQ(b.Table->SectionHeight, 200);
}

TEST(Table, CaptionAboveTheTable) {
  DocFixture f;
  TAttributeList none;
  TProperties& pairProps = f.Props("", "table");
  // The table block is made first, the pair around it, the caption last.
  auto holder = std::make_unique<TBlockCell>(&f.doc);
  TTableBlock& tb = f.Table(*holder, "<table cellpadding=0 cellspacing=0>", {{"|aaaa"}});
  auto tableBlock = std::move(holder->Sections().back());
  holder->Sections().pop_back();
  auto pair = std::make_unique<TTableAndCaptionBlock>(&f.doc, &tb, &none, &f.doc, pairProps);
  TBlock& caption = f.Block(*pair->MyCell, "", "caption");
  f.Text(*caption.MyCell, u"a caption of words");
  pair->SetCaptionBlock(&caption);
  pair->MyCell->AddSection(std::move(tableBlock), 0);
  TTableAndCaptionBlock& ref = *pair;
  f.doc.AddSection(std::move(pair), 0);
  f.Layout(800);
  EXPECT_TRUE(tb.HasCaption);
  // As wide as the caption's longest word at least, the table centred in it.
  EXPECT_EQ(ref.NewWidth, 70);
  EXPECT_EQ(tb.Table->TableWidth, 40);
  EXPECT_EQ(tb.Box(MarginLeft), 15);
  EXPECT_EQ(tb.DrawY, caption.DrawY + caption.SectionHeight);
}

TEST(Table, BadInputStaysBounded) {
  struct Case {
    const char* name;
    TTableRows rows;
  };
  TTableRows wide(1);
  for (int i = 0; i < 10000; ++i) wide[0].push_back("|x");
  TTableRows tall;
  tall.push_back({"rowspan=65535 colspan=1000|a", "|b"});
  for (int i = 0; i < 200; ++i) tall.push_back({"|c"});
  const Case cases[] = {{"10,000 columns", wide}, {"row span 65535, column span 1000", tall}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DocFixture f;
    TTableBlock& b = f.Table(f.doc, "<table>", k.rows);
    int32_t h = f.Layout(800);
    EXPECT_GT(h, 0);
    EXPECT_GT(b.Table->NumCols, 0);
    EXPECT_LE(b.Table->NumCols, 10001);
    for (int32_t w : b.Table->Widths) EXPECT_GE(w, 0);
  }
}
