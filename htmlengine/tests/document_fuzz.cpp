// Documents of random section trees (text, blocks of assorted styles,
// tables with spans, list items, rules, preformatted lines, page breaks,
// nesting to a bounded depth) laid out at random widths with the fake
// fonts, painted on screen and page by page, and asked about positions,
// links and the selection: nothing fails, and what comes back is in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "htmlengine/tests/doc_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// Turns the fuzzer's bytes into a document and drives it through layout, painting and queries.
// Builder reads one byte per choice and adds sections to the DocFixture's document, calling itself
// for nested cells. The entry point then lays the same document out at two widths, and at last
// pages through a print copy of it. Require() aborts on a broken condition, which the fuzzer
// reports as a crash.
void Require(bool ok) {
  if (!ok) std::abort();
}

const char* const kStyles[] = {
    "",
    "margin-top:10px;margin-bottom:-5px",
    "float:left;width:40px",
    "float:right",
    "position:absolute;top:5px;left:7px",
    "position:relative;top:30px;z-index:2",
    "overflow:hidden;width:30px;height:10px",
    "page-break-before:always",
    "page-break-inside:avoid",
    "display:none",
    "visibility:hidden",
    "width:50%;margin-left:auto;margin-right:auto",
    "clear:both",
    "background-color:#ff0000;padding-left:3px;border-left-width:2px;border-left-style:solid",
    "height:40%",
    "text-align:center",
};
const char* const kTables[] = {
    "<table>",
    "<table border=2 cellpadding=4>",
    "<table width=300>",
    "<table width=60% align=center>",
    "<table cellspacing=-1 align=left>",
    "<table height=100 border>",
};
const char* const kCells[] = {"",          "colspan=2",    "rowspan=3",     "width=40",   "width=30%",
                              "height=20", "colspan=1000", "rowspan=65535", "colspan=-3", "height=50%"};

struct Builder {
  DocFixture& f;
  const uint8_t* p;
  size_t n;
  // Once the input is spent this keeps returning 0, so a construct begun near the end is completed
  // with the first choice of each table.
  uint8_t Next() {
    if (n == 0) return 0;
    --n;
    return *p++;
  }
  std::u16string Words() {
    std::u16string t;
    int count = Next() % 12 + 1;
    // Word i repeats the i-th letter one to seven times: the bytes 2, 0, 1, 2 give three words, "a
    // bb ccc ".
    for (int i = 0; i < count; ++i) t += std::u16string(Next() % 7 + 1, static_cast<char16_t>(u'a' + i % 26)) + u" ";
    return t;
  }
  void Fill(TCellBasic& cell, int depth) {
    int items = Next() % 6 + 1;
    // The check on n ends the list with the input; otherwise the zeros from Next() would go on
    // adding text.
    for (int i = 0; i < items && n > 0; ++i) {
      uint8_t op = Next();
      // Below depth 12 only text is added, which bounds the recursion whatever the input says.
      switch (depth > 12 ? 0 : op % 8) {
        case 0: f.Text(cell, Words()); break;
        case 1: {
          TBlock& b = f.Block(cell, kStyles[Next() % std::size(kStyles)]);
          Fill(*b.MyCell, depth + 1);
          break;
        }
        case 2: {
          TTableRows rows(Next() % 4 + 1);
          for (auto& row : rows) {
            // Each row draws its own cell count, so rows of one table can differ in length, on top
            // of the spans.
            int cells = Next() % 4 + 1;
            for (int c = 0; c < cells; ++c) row.push_back(std::string(kCells[Next() % std::size(kCells)]) + "|x y");
          }
          TTableBlock& t = f.Table(cell, kTables[Next() % std::size(kTables)], rows);
          // About one table in three gets more content in its first cell, which is how tables come
          // to nest.
          if (Next() % 3 == 0 && !t.Table->Rows.empty() && !t.Table->Rows[0]->Cells.empty())
            Fill(*t.Table->Rows[0]->Cells[0]->Cell, depth + 1);
          break;
        }
        case 3: {
          TAttributeList none;
          const char* tags[] = {"UL", "OL", "DL", ""};
          // The product reaches at most 255 * 1000003 = 255000765, large but still within an int.
          auto li = std::make_unique<TBlockLI>(&f.doc, &none, depth, Next() * 1000003, "aAiIx"[Next() % 5], false,
                                               tags[Next() % 4], &cell, f.Props("", "li"));
          // The reference is taken before the move leaves li empty, as the item's own cell is
          // filled only after it has joined the parent.
          TBlockLI& ref = *li;
          cell.AddSection(std::move(li), 0);
          Fill(*ref.MyCell, depth + 1);
          break;
        }
        case 4: {
          const char* rules[] = {"<hr>", "<hr width=50% align=right>", "<hr size=7 noshade>", "<hr color=red>"};
          TAttributeList a = TagAttributes(rules[Next() % 4]);
          cell.AddSection(THRBlock::Create(&f.doc, &a, &cell, f.Props("", "hr")), 0);
          break;
        }
        case 5: {
          auto pre = std::make_unique<TPreFormated>(&f.doc, nullptr, f.Props("", "pre"), nullptr, &cell, true, nullptr);
          f.Fill(*pre, Words());
          cell.AddSection(std::move(pre), 0);
          break;
        }
        case 6: cell.AddSection(std::make_unique<TPage>(&f.doc), 0); break;
        default: {
          TBlock& b = f.Block(cell);
          Fill(*b.MyCell, depth + 1);
          break;
        }
      }
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  DocFixture f;
  Builder b{f, data, size};
  // The braces fix the order of the two reads. The first width runs from 1 to 1021, the second
  // from 0 to 510, so a zero width is tried as well.
  int32_t widths[2] = {b.Next() * 4 + 1, b.Next() * 2};
  b.Fill(f.doc, 0);
  // The second pass lays out a document that already carries the results of the first.
  for (int32_t width : widths) {
    int32_t height = f.Layout(width);
    Require(height >= 0);
    f.Draw({0, 0, width + 100, 700});
    int32_t length = f.doc.DocumentLength();
    Require(length >= 0);
    // A coarse grid, cut off at 3000 pixels, keeps tall documents affordable.
    for (int32_t y = 0; y < height && y < 3000; y += 37)
      for (int32_t x = 0; x < width; x += 53) {
        std::unique_ptr<TUrlTarget> link;
        TFormControlObj* control = nullptr;
        std::string title;
        f.doc.GetURLAt(f.canvas, x, y, link, control, title);
      }
    for (int32_t pos = 0; pos <= length && pos < 400; pos += 7) {
      int32_t x = 0, y = 0;
      f.doc.CursorToXY(&f.canvas, pos, x, y);
      // The step of 7 is odd, so the flag alternates: true at 0, false at 7, true at 14.
      Require(f.doc.FindDocPos(pos, pos % 2 == 0) <= length);
    }
    f.doc.SelB = length / 3;
    f.doc.SelE = length;
    Require(f.doc.GetSelLength() >= 0);
  }
  // Printed page by page: every page moves on.
  auto copy = TSectionList::CreateCopy(f.doc);
  copy->PrintingOn = true;
  int32_t sw = 0, pos = 0;
  int32_t height = copy->Layout(f.canvas, 0, widths[0], 0, 0, sw, pos);
  int pages = 0;
  for (int32_t y = 0; y < height && pages < 100; ++pages) {
    copy->SetScrollTop(y);
    copy->Draw(f.canvas, {0, 0, widths[0], 200}, widths[0], 0, 0, 0, 0);
    int32_t next = copy->Pass.PageBottom;
    // A page bottom that is not past y falls back to the clip height: with y at 200 and a bottom
    // of 180, the next page starts at 400. So y always grows, and the cap of 100 pages bounds the
    // run.
    y = next > y ? next : y + 200;
  }
  return 0;
}
