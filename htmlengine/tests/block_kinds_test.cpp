// The special blocks on the fake fonts and a recording canvas: list
// markers (their texts, styles and boxes), rules, table blocks, page
// breaks and preformatted text.
#include <gtest/gtest.h>

#include "htmlengine/border_drawing.h"
#include "htmlengine/recording_canvas.h"
#include "htmlengine/tests/graphics_fakes.h"
#include "htmlengine/tests/doc_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// Cuts each UTF-16 unit to a char, which is right for the ASCII texts compared here and would
// garble others.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// The cast is to a reference, so a fixture with another kind of canvas throws std::bad_cast
// instead of yielding null.
TRecordingCanvas& Recorded(DocFixture& f) { return dynamic_cast<TRecordingCanvas&>(f.canvas.Paint); }

// Makes a list item and hands it to the cell, which owns it from then on. The reference is taken
// before the move because li is empty afterwards; it stays usable as long as the cell keeps the
// item.
TBlockLI& Item(DocFixture& f, TCellBasic& cell, const std::string& tag, int level, int32_t number, char letter = 0,
               const std::string& style = "", bool plain = false) {
  TAttributeList none;
  auto li = std::make_unique<TBlockLI>(&f.doc, &none, level, number, letter, plain, tag, &cell, f.Props(style, "li"));
  TBlockLI& ref = *li;
  cell.AddSection(std::move(li), 0);
  return ref;
}

}  // namespace

// The table pins down the limits: Roman numbers stop at 20, so 25 still gives "xx.", and letters
// stop at z, so 27 gives "z.". Zero in Roman and a negative letter give no text. Decimal markers
// are cut to seven characters including the point: 123456 just fits as "123456.", while 12345678
// loses its last digit and the point.
TEST(ListMarkers, TextTable) {
  struct Case {
    uint8_t style;
    int32_t number;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {lbLowerRoman, 1, "i."},       {lbLowerRoman, 19, "xix."},    {lbLowerRoman, 20, "xx."},
      {lbLowerRoman, 25, "xx."},     {lbLowerRoman, 26, "xx."},     {lbLowerRoman, 27, "xx."},
      {lbUpperRoman, 4, "IV."},      {lbLowerRoman, 0, ""},         {lbLowerAlpha, 1, "a."},
      {lbLowerAlpha, 19, "s."},      {lbLowerAlpha, 20, "t."},      {lbLowerAlpha, 25, "y."},
      {lbLowerAlpha, 26, "z."},      {lbLowerAlpha, 27, "z."},      {lbUpperAlpha, 3, "C."},
      {lbLowerAlpha, -2, ""},        {lbDecimal, 7, "7."},          {lbDecimal, 12345678, "1234567"},
      {lbDecimal, 123456, "123456."}, {lbDisc, 3, ""},              {lbNone, 3, ""},
  };
  // clang-format on
  for (const Case& k : cases)
    EXPECT_EQ(Narrow(ListMarkerText(k.style, k.number)), k.text) << int(k.style) << " " << k.number;
}

TEST(ListMarkers, StylesFromListsAndProperties) {
  struct Case {
    const char* name;
    const char* tag;
    int level;
    char letter;
    const char* style;
    bool plain;
    uint8_t kind, marker;
  };
  // Unordered markers change with the level and are back at the disc on level 4. An unknown OL
  // type falls back to decimal. A list-style-type property beats the tag's own marker but leaves
  // ListType alone, so an OL with squares is still lkOrdered.
  const Case cases[] = {
      {"UL level 1", "UL", 1, 0, "", false, lkUnordered, lbDisc},
      {"UL level 2", "UL", 2, 0, "", false, lkUnordered, lbCircle},
      {"UL level 3", "UL", 3, 0, "", false, lkUnordered, lbSquare},
      {"UL level 4", "UL", 4, 0, "", false, lkUnordered, lbDisc},
      {"a plain MENU", "MENU", 1, 0, "", true, lkUnordered, lbNone},
      {"OL type A", "OL", 1, 'A', "", false, lkOrdered, lbUpperAlpha},
      {"OL type I", "OL", 1, 'I', "", false, lkOrdered, lbUpperRoman},
      {"OL type a", "OL", 1, 'a', "", false, lkOrdered, lbLowerAlpha},
      {"OL type i", "OL", 1, 'i', "", false, lkOrdered, lbLowerRoman},
      {"OL type x", "OL", 1, 'x', "", false, lkOrdered, lbDecimal},
      {"DL", "DL", 1, 0, "", false, lkDefinition, lbDisc},
      {"an item alone", "", 1, 0, "", false, lkAlone, lbDisc},
      {"list-style-type square", "OL", 1, 0, "list-style-type:square", false, lkOrdered, lbSquare},
      {"list-style-type upper-roman", "UL", 1, 0, "list-style-type:upper-roman", false, lkUnordered, lbUpperRoman},
      {"list-style-type none", "UL", 1, 0, "list-style-type:none", false, lkUnordered, lbNone},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DocFixture f;
    TBlockLI& li = Item(f, f.doc, k.tag, k.level, 1, k.letter, k.style, k.plain);
    EXPECT_EQ(li.ListType, k.kind);
    EXPECT_EQ(li.ListStyleType, k.marker);
  }
  // An item outside a list is indented 16 pixels unless it has a margin.
  DocFixture f;
  // The 30 pixel margin replaces the default indent and is not added to it: the second item starts
  // at 30, not 46.
  TBlockLI& alone = Item(f, f.doc, "", 1, 1);
  TBlockLI& margin = Item(f, f.doc, "", 1, 1, 0, "margin-left:30px");
  f.Text(*alone.MyCell, u"x");
  f.Text(*margin.MyCell, u"y");
  f.Layout(400);
  EXPECT_EQ(alone.ContentLeft, 16);
  EXPECT_EQ(margin.ContentLeft, 30);
}

TEST(ListMarkers, PaintedAtTheFirstBaseline) {
  // The item's text starts at X 40 (its margin); the first line's
  // baseline lies at its ascent, 12.
  struct Case {
    const char* name;
    const char* tag;
    int level;
    TRecordingCanvas::Op op;
    TRect box;
    uint32_t fill;
  };
  // With the text at X 40, the disc and the square are 5 pixels wide and end at 30, 10 before the
  // text. The circle is one pixel larger on each side, 24 to 31, and has no fill because it is
  // drawn as an outline. The fill of 0 is the item's black.
  const Case cases[] = {
      {"circle", "UL", 2, TRecordingCanvas::Op::Ellipse, {24, 5, 31, 12}, kNoColor},
      {"disc", "UL", 1, TRecordingCanvas::Op::Ellipse, {25, 6, 30, 11}, 0},
      {"square", "UL", 3, TRecordingCanvas::Op::Rectangle, {25, 6, 30, 11}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DocFixture f;
    TBlockLI& li = Item(f, f.doc, k.tag, k.level, 1, 0, "margin-left:40px;color:black");
    f.Text(*li.MyCell, u"item");
    f.Layout(400);
    // The marker boxes are placed from this ascent, so it is checked before them; a wrong value
    // here explains wrong boxes below.
    EXPECT_EQ(li.FirstLineHt, 12);
    f.Draw();
    auto calls = Recorded(f).Of(k.op);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rect, k.box);
    EXPECT_EQ(calls[0].fill, k.fill);
  }
  // Text markers end 10 pixels before the text, on the baseline.
  DocFixture f;
  // Number 12 in lower Roman is "xii.", four characters of 10 pixels each. The marker therefore
  // starts at 60 - 10 - 40 = 10.
  TBlockLI& li = Item(f, f.doc, "OL", 1, 12, 'i', "margin-left:60px");
  f.Text(*li.MyCell, u"item");
  f.Layout(400);
  f.Draw();
  auto runs = Recorded(f).Of(TRecordingCanvas::Op::TextRun);
  ASSERT_EQ(runs.size(), 2u);  // the item's text, then its marker
  EXPECT_EQ(Narrow(runs[1].text), "xii.");
  EXPECT_EQ(runs[1].points[0], (TPoint{60 - 10 - 40, 12}));
  // A marker far outside the clip is not painted.
  Recorded(f).Calls.clear();
  // The calls of the first drawing were cleared above, so a text run found now could only come
  // from this one, whose clip starts at Y 200, far below the item's single line.
  f.Draw({0, 200, 400, 400});
  EXPECT_TRUE(Recorded(f).Of(TRecordingCanvas::Op::TextRun).empty());
}

TEST(Rules, WidthsPlacesAndLooks) {
  struct Case {
    const char* name;
    const char* html;
    int32_t cell;  // width the rule stands in
    int32_t left, width, thickness;
  };
  // The offsets follow from the space left over: 300 - 100 = 200 puts a right-aligned rule at 200
  // and a centred one at 100, and 50% of 300 is 150 wide with 75 on either side. In a cell of 10
  // the rule keeps a width of 15 and sticks out to the right.
  const Case cases[] = {
      {"no width in a 10 pixel cell", "<hr>", 10, 0, 15, 2},
      {"SIZE 30 keeps the default", "<hr size=30>", 200, 0, 200, 2},
      {"SIZE 5", "<hr size=5>", 200, 0, 200, 5},
      {"centred by default", "<hr width=100>", 300, 100, 100, 2},
      {"left", "<hr width=100 align=left>", 300, 0, 100, 2},
      {"right", "<hr width=100 align=RIGHT>", 300, 200, 100, 2},
      {"a percentage", "<hr width=50%>", 300, 75, 150, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DocFixture f;
    TAttributeList attributes = TagAttributes(k.html);
    // Create returns an owning pointer, so the reference for the checks is taken before AddSection
    // takes the block over.
    auto rule = THRBlock::Create(&f.doc, &attributes, &f.doc, f.Props("", "hr"));
    THRBlock& ref = *rule;
    f.doc.AddSection(std::move(rule), 0);
    f.Layout(k.cell);
    // XOffset counts from the block's content edge, so ContentLeft is added to get the place
    // within the cell.
    EXPECT_EQ(ref.Line->XOffset + ref.ContentLeft, k.left);
    EXPECT_EQ(ref.Line->Width, k.width);
    EXPECT_EQ(ref.Line->SectionHeight, k.thickness);
  }
}

TEST(Rules, BevelOrBand) {
  struct Case {
    const char* html;
    int lines, fills;
    uint32_t lightColor, darkColor;
  };
  // clang-format off
  const Case cases[] = {
      {"<hr>", 4, 0, 0xC0C0C0, 0x808080},       // white page: silver light pen
      {"<hr noshade>", 4, 0, 0, 0},             // black all round
      {"<hr color=#ff0000>", 0, 1, 0, 0},       // a solid band
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.html);
    // Declared before the fixture, so the fake colours are in place while the rule is built and
    // drawn and outlive the document.
    FakeSystemColors colors;
    ScopedGraphics graphics(nullptr, &colors);
    DocFixture f;
    TAttributeList attributes = TagAttributes(k.html);
    f.doc.AddSection(THRBlock::Create(&f.doc, &attributes, &f.doc, f.Props("", "hr")), 0);
    f.Layout(100);
    f.Draw();
    auto lines = Recorded(f).Of(TRecordingCanvas::Op::Line);
    auto fills = Recorded(f).Of(TRecordingCanvas::Op::FillRect);
    // An assertion and not an expectation, because lines[3] is read below and would be out of
    // range with fewer lines.
    ASSERT_EQ(static_cast<int>(lines.size()), k.lines);
    EXPECT_EQ(static_cast<int>(fills.size()), k.fills);
    if (k.lines) {
      EXPECT_EQ(lines[0].color & 0xFFFFFF, k.lightColor);  // right edge first
      EXPECT_EQ(lines[3].color & 0xFFFFFF, k.darkColor);   // top edge last
    } else {
      // Colours on the canvas hold red in the lowest byte, so #ff0000 is 0x0000FF here. The mask
      // drops the top byte, leaving just the colour to compare.
      EXPECT_EQ(fills[0].color & 0xFFFFFF, 0x0000FFu);
      EXPECT_EQ(fills[0].rect, (TRect{0, 0, 100, 2}));
    }
  }
}

// Too large values are limited, not refused: HSPACE 60 becomes 40 and VSPACE 300 becomes 200. A
// width of 150% counts as no width at all, hence the 0. BORDER=3 sets all four sides to 3 pixels
// in outset style.
TEST(TableBlocks, Attributes) {
  DocFixture f;
  TTableBlock& floating = f.Table(f.doc, "<table align=left hspace=60 vspace=300>", {{"|a"}});
  TTableBlock& tooWide = f.Table(f.doc, "<table width=150%>", {{"|a"}});
  TTableBlock& bordered = f.Table(f.doc, "<table border=3>", {{"|a"}});
  f.Layout(400);
  EXPECT_EQ(floating.FloatLR, ALeft);
  EXPECT_EQ(floating.Box(MarginLeft), 40);
  EXPECT_EQ(floating.Box(MarginRight), 40);
  EXPECT_EQ(floating.Box(MarginTop), 200);
  EXPECT_EQ(tooWide.WidthAttr, 0);
  EXPECT_TRUE(bordered.BorderFromTable);
  // Both loops rely on the four side constants following one another from top to left in the
  // property numbering.
  for (int p = BorderTopWidth; p <= BorderLeftWidth; ++p) EXPECT_EQ(bordered.Box(p), 3);
  for (int p = BorderTopStyle; p <= BorderLeftStyle; ++p) EXPECT_EQ(bordered.Box(p), bssOutset);
}

TEST(TableBlocks, MovesPastLeftFloats) {
  DocFixture f;
  f.Table(f.doc, "<table align=left width=100>", {{"|a"}});
  // On one line this text would need more than the 400 pixels of the page at 10 pixels a
  // character, so the table has to wrap it to fit the 300 beside the float.
  TTableBlock& next = f.Table(f.doc, "<table>", {{"|bb bb bb bb bb bb bb bb bb bb bb bb bb bb bb bb"}});
  f.Layout(400);
  EXPECT_EQ(next.TableIndent, 100);
  EXPECT_LE(next.Table->TableWidth, 300);
}

TEST(Preformatted, Lines) {
  struct Case {
    const char* name;
    std::u16string text;
    int32_t width;
    int32_t height, min, max;
  };
  // Each character, blanks included, is 10 pixels wide, so 14 characters make 140. Nothing wraps,
  // so the minimum equals the maximum until the limit: 700 characters give a maximum of 7000 and a
  // minimum of 6000. An empty block still takes one line of 16.
  const Case cases[] = {
      {"empty: one line", u"", 400, 16, 0, 0},
      {"no wrap at a narrow width", u"aaaa bbbb cccc", 50, 16, 140, 140},
      {"blanks kept", u"a    b", 400, 16, 60, 60},
      {"the minimum at most 6000", std::u16string(700, u'x'), 400, 16, 6000, 7000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DocFixture f;
    auto pre = std::make_unique<TPreFormated>(&f.doc, nullptr, f.Props("", "pre"), nullptr, &f.doc, true, nullptr);
    // The text is filled in while the test still owns the block; after AddSection it is reached
    // through ref.
    f.Fill(*pre, k.text);
    TPreFormated& ref = *pre;
    f.doc.AddSection(std::move(pre), 0);
    f.Layout(k.width);
    EXPECT_EQ(ref.SectionHeight, k.height);
    int32_t mn = 0, mx = 0;
    ref.GetMinMaxWidth(f.canvas, mn, mx);
    EXPECT_EQ(mn, k.min);
    EXPECT_EQ(mx, k.max);
  }
}
