// Table building over tables of HTML (tree dumps, tree_dump.h), the
// cell manager's grid, and tables that ask for more than any message needs.
#include <gtest/gtest.h>

#include <string>

#include "htmlengine/cell_manager.h"
#include "htmlengine/tests/builder_fixture.h"
#include "htmlengine/tests/dump_cases.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// Missing rows, cells and group tags, content between cells, groups out
// of order, columns, alignment defaults, NOWRAP, captions, nesting.
TEST(BuilderTables, Structure) {
  static const DumpCase kCases[] = {
      {"<table><td>a<td>b<tr><td>c</table>",
       R"(table mt=0 mb=0
  row body
    cell
      text 12'a '
    cell
      text 12'b '
  row body
    cell
      text 12'c '
)"},
      {"<table><tr><td>a</td>between<td>b</table>",
       R"(text 12'between '
table mt=0 mb=0
  row body
    cell
      text 12'a '
    cell
      text 12'b '
)"},
      {"<table><tfoot><tr><td>f</tfoot><tbody><tr><td>b</table>",
       R"(table mt=0 mb=0
  row body
    cell
      text 12'b '
  row foot
    cell
      text 12'f '
)"},
      {"<table><thead><tr><td>h</thead><tr><td>b<thead><tr><td>h2</table>",
       R"(table mt=0 mb=0
  row head
    cell
      text 12'h '
  row body
    cell
      text 12'b '
  row body
    cell
      text 12'h2 '
)"},
      {"<table><col span=200><col span=0 align=right valign=bottom><tr><td>a</table>",
       R"(table mt=0 mb=0
  cols=101
  row body
    cell
      text 12'a '
)"},
      {"<table><colgroup width=50% align=center valign=baseline><col><col "
       "align=right></colgroup><tr><td>a<td>b<td>c</table>",
       R"(table mt=0 mb=0
  cols=2
  row body
    cell va=3
      text 12'a ' center
    cell va=3
      text 12'b ' right
    cell
      text 12'c '
)"},
      {"<table><tr><th>h<td>d<td align=right>r</table>",
       R"(table mt=0 mb=0
  row body
    cell
      text 12b'h ' center
    cell
      text 12'd '
    cell
      text 12'r ' right
)"},
      {"<table><tr><td nowrap>a b<td nowrap width=100>c d<td nowrap width=50%>e f</table>",
       R"(table mt=0 mb=0
  row body
    cell
      text 12'a_b '
    cell
      text 12'c d '
    cell
      text 12'e_f '
)"},
      {"<table><caption>c1</caption><tr><td>a</table>",
       R"(table+caption top mt=0 mb=0
  caption mt=0 mb=0
    text 12'c1 ' center
  table mt=0 mb=0
    row body
      cell
        text 12'a '
)"},
      {"<table><caption align=bottom>c1</caption><tr><td>a</table>",
       R"(table+caption bottom mt=0 mb=0
  table mt=0 mb=0
    row body
      cell
        text 12'a '
  caption mt=0 mb=0
    text 12'c1 ' center
)"},
      {"<table><tr><td>a</caption>b",
       R"(table mt=0 mb=0
  row body
    cell
      text 12'a '
text 12'b '
)"},
      {"<table><tr><td><ul><li>x<li>y</ul><td>z</table>",
       R"(table mt=0 mb=0
  row body
    cell
      ul mt=0 mb=0
        li ul 1 disc mt=0 mb=0
          text 12'x '
        li ul 2 disc mt=0 mb=0
          text 12'y '
    cell
      text 12'z '
)"},
      {"<table> <tr> <td>a</td> </tr> </table>",
       R"(table mt=0 mb=0
  row body
    cell
      text 12'a '
)"},
      {"<table><tr><td rowspan=2000000000 colspan=5000>x</table>",
       R"(table mt=0 mb=0
  row body
    cell cs=1000 rs=65534
      text 12'x '
)"},
      {"<table><tr><td><table><tr><td>in</table>out</table>",
       R"(table mt=0 mb=0
  row body
    cell
      table mt=0 mb=0
        row body
          cell
            text 12'in '
      text 12'out '
)"},
      {"<table><tr valign=top><td>a<td valign=bottom>b</table>",
       R"(table mt=0 mb=0
  row body
    cell va=1
      text 12'a '
    cell va=4
      text 12'b '
)"},
      {"<center><table><tr><td>x</table></center>",
       R"(table mt=0 mb=0 center
  row body
    cell
      text 12'x '
)"},
      {"<table><tr><td><a href=u>x<td>y</table>",
       R"(table mt=0 mb=0
  row body
    cell
      text 12u#ff0000'x '@u
    cell
      text 12'y '
)"},
      {"<table><tr><td><pre>p\nq</td><td>z</table>",
       R"(table mt=0 mb=0
  row body
    cell
      pre mt=0 mb=0
        pre 9.8'p '
        pre 9.8'q '
    cell
      text 12'z '
)"},

  };
  ExpectDumps(kCases);
}

std::string Nested(int levels, const std::string& inner) {
  std::string html;
  for (int i = 0; i < levels; ++i) html += "<table><tr><td>";
  html += inner;
  for (int i = 0; i < levels; ++i) html += "</td></tr></table>";
  return html;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(BuilderTables, TenLevelsNestAndTheEleventhTableTagIsIgnored) {
  BuilderFixture f;
  // After the first nest the depth is back to 0: the second nests ten deep too.
  f.Html(Nested(11, "x") + Nested(10, "y"));
  std::string dump = f.Dump();
  EXPECT_EQ(Count(dump, "table mt"), 20) << dump;
  EXPECT_NE(dump.find(std::string(2 * (10 * 3 - 1), ' ') + "text 12'x '"), std::string::npos) << dump;
  EXPECT_NE(dump.find(std::string(2 * (10 * 3 - 1), ' ') + "text 12'y '"), std::string::npos) << dump;
  EXPECT_GT(f.Layout(800), 0);
}

TEST(CellManager, FindsColumnsAndShortensSpans) {
  // Each step: a row and, for a cell, its spans; then the colspan it ends
  // with and the grid afterwards.
  struct Step {
    int row;
    int32_t colSpan, rowSpan;  // 0: only FindColNum
    int found;                 // FindColNum before the cell
    int32_t colSpanAfter;
    const char* grid;  // rows joined by "/"
  };
  static const Step kSteps[] = {
      {0, 2, 2, 0, 2, "xxo/xxo"},
      {0, 3, 1, 2, 1, "xxx/xxo"},
      {0, 0, 0, -1, 0, "xxx/xxo"},
      {1, 1, 2, 2, 1, "xxx/xxx/oox"},
      {2, 0, 0, 0, 0, "xxx/xxx/oox"},
      // The second row of this span is taken from the first column on: the
      // span keeps at least one column.
      {2, 2, 2, 0, 2, "xxx/xxx/xxx/xxo"},
      {4, 0, 0, 0, 0, "xxx/xxx/xxx/xxo/ooo"},
      {6, 0, 0, -1, 0, "xxx/xxx/xxx/xxo/ooo"},
  };
  TCellManager m(3);
  for (const Step& s : kSteps) {
    EXPECT_EQ(m.FindColNum(s.row), s.found) << s.grid;
    if (s.colSpan) {
      int32_t span = s.colSpan;
      m.AddCell(s.row, span, s.rowSpan);
      EXPECT_EQ(span, s.colSpanAfter) << s.grid;
    }
    std::string grid;
    for (int r = 0; r < m.RowCount(); ++r) grid += (r ? "/" : "") + m.Row(r);
    EXPECT_EQ(grid, s.grid);
  }
}

TEST(CellManager, HugeSpansStayWithinTheGridBound) {
  TCellManager m(1000);
  int32_t span = 1000;
  m.AddCell(0, span, 65534);
  EXPECT_LE(static_cast<std::size_t>(m.RowCount()) * 1000, TCellManager::kMaxGridChars);
  EXPECT_EQ(m.FindColNum(0), -1);
  EXPECT_EQ(m.FindColNum(m.RowCount()), -1);  // no room for another row
}

// A message that asks for the largest spans in every cell of a table with
// declared columns builds, lays out and paints.
TEST(BuilderTables, HostileSpansFinish) {
  std::string html = "<table border=1><col span=100><col span=100>";
  for (int r = 0; r < 10; ++r) {
    html += "<tr>";
    for (int c = 0; c < 5; ++c) html += "<td rowspan=2000000000 colspan=99999>x";
  }
  html += "</table>after";
  BuilderFixture f;
  f.Html(html);
  std::string dump = f.Dump();
  EXPECT_NE(dump.find("text 12'after '"), std::string::npos);
  EXPECT_GT(f.Layout(800), 0);

  f.Draw({0, 0, 800, 600});
}

}  // namespace
