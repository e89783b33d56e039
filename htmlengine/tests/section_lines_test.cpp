// Breaking text sections into lines: one table of cases, run natively
// with the fake fonts and under Wine with "Courier New" through GDI; the
// widths are counted in the narrow font's advance, so both give the same
// lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlengine/tests/text_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

std::string Narrow(const std::u16string& s) { return TextFixture::Narrow(s); }

struct LineCase {
  const char16_t* markup;
  int32_t advances;  // the cell's width in advances of the narrow font...
  int32_t extra;     // ...plus these pixels
  std::vector<std::u16string> lines;
  const char* style = "";  // of the section's properties
  bool anyFont = true;     // false: the case needs the fake fonts (CJK widths)
};

// Pictures and controls are counted in pixels; the widths leave the
// narrow font's advance (10 pixels natively and in Courier New 12 pt) as
// the unit.
const LineCase kLines[] = {
    {u"aaa bbb ccc", 8, 0, {u"aaa bbb ", u"ccc "}},
    {u"aaa bbb ccc", 7, 9, {u"aaa bbb ", u"ccc "}},
    {u"aaa bbb  ccc", 4, 0, {u"aaa ", u"bbb ", u"ccc "}},
    {u"aaa-bbb-ccc", 6, 0, {u"aaa-", u"bbb-", u"ccc "}},
    {u"aaa?bbb ccc", 6, 0, {u"aaa?", u"bbb ", u"ccc "}},
    {u"\u4e00\u4e01\u4e02\u4e03", 2, 5, {u"\u4e00\u4e01", u"\u4e02\u4e03 "}, "", false},
    {u"ab\u4e00\u4e01", 3, 0, {u"ab\u4e00", u"\u4e01 "}, "", false},
    // NOBR: not even at its blanks; the line takes the whole run.
    {u"{aaa bbb ccc}", 5, 0, {u"aaa bbb ccc "}},
    {u"xx {aaa bbb} cc", 6, 0, {u"xx ", u"aaa bbb ", u"cc "}},
    // A word longer than the line goes whole, or breaks with break-word.
    {u"aa bbbbbbbbbb cc", 5, 0, {u"aa ", u"bbbbbbbbbb ", u"cc "}},
    {u"aaaaaaaaaa", 4, 0, {u"aaaa", u"aaaa", u"aa "}, "word-wrap:break-word"},
    {u"aa|bb", 10, 0, {u"aa|", u"bb "}},
    {u"aa||bb", 10, 0, {u"aa|", u"|", u"bb "}},
    {u"aa bb|cc", 3, 0, {u"aa ", u"bb|", u"cc "}},
    // A soft hyphen: the line may break after the character before it.
    {u"aaa^bbb", 5, 0, {u"aaa", u"bbb "}},
    {u"aaa^bbb", 8, 0, {u"aaabbb "}},
    {u"aa~bb cc", 5, 0, {u"aa~bb ", u"cc "}},
    // Pictures and controls: a line ends before one that does not fit.
    {u"aa#I30x10#bb", 4, 5, {u"aa", u"#", u"bb "}},
    {u"aa#I30x10#bb", 6, 0, {u"aa#", u"bb "}},
    {u"aa @60@ bb", 10, 0, {u"aa @ ", u"bb "}},
    {u"aaaa@60@", 7, 0, {u"aaaa", u"@ "}},
};

}  // namespace

TEST(SectionLines, BreakPointsTable) {
  for (const LineCase& k : kLines) {
    SCOPED_TRACE(Narrow(k.markup));
    TextFixture f;
    if (!k.anyFont && !f.Native()) continue;
    int32_t a = f.Facts(0).Advance;
    auto p = f.FontProperties(0, k.style);
    TSection& s = f.Add(f.Make(k.markup, p.get()));
    f.Layout(k.advances * a + k.extra);
    EXPECT_EQ(TextFixture::Lines(s), k.lines);
  }
}

TEST(SectionLines, LongWordWidensTheScrollWidth) {
  TextFixture f;
  int32_t a = f.Facts(0).Advance;
  f.Add(u"aa bbbbbbbbbb cc");
  f.Layout(5 * a);
  EXPECT_EQ(f.scrollWidth, 10 * a);
  TextFixture g;
  g.Add(u"aa bb cc");
  g.Layout(5 * a);
  EXPECT_EQ(g.scrollWidth, 5 * a);  // the available width
}

// Text beside a left float starts after it and is as wide as the room
// beside it; the float's width is not part of the line.
TEST(SectionLines, TextFlowsBesideALeftFloat) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  TSection& s = f.Add(u"#L40x30#aaa bbb ccc");
  f.Layout(40 + 4 * n.Advance);
  ASSERT_EQ(TextFixture::Lines(s), (std::vector<std::u16string>{u"#aaa ", u"bbb ", u"ccc "}));
  // Beside the float while it lasts (30 pixels), then at the left edge.
  EXPECT_EQ(s.Lines[0].LineIndent, 40);
  EXPECT_EQ(s.Lines[1].LineIndent, n.Height < 30 ? 40 : 0);
  EXPECT_EQ(s.Lines[0].AvailWid, 4 * n.Advance);
  EXPECT_EQ(s.Lines[0].LineImgHt, 30);  // the float's height is the line's reach
}

// A float met after text goes below the line it is met on.
TEST(SectionLines, FloatAfterTextGoesBelowTheLine) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  TSection& s = f.Add(u"aaa #L40x30#bbb");
  f.Layout(20 * n.Advance);
  ASSERT_EQ(s.Lines.size(), 1u);
  EXPECT_EQ(s.Lines[0].LineIndent, 0);
  EXPECT_EQ(f.cell.IMgr->LeftIndent(n.Height - 1), 0);
  EXPECT_EQ(f.cell.IMgr->LeftIndent(n.Height), 40);
  EXPECT_EQ(s.Lines[0].LineImgHt, n.Height + 30);
  EXPECT_EQ(s.DrawHeight, n.Height + 30);
}

// A float that does not fit beside an earlier one waits for the room
// below it; a clearing section starts below the floats.
TEST(SectionLines, FloatsWaitForRoomAndClearMovesBelow) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  f.Add(u"#L100x30#");
  TSection& second = f.Add(u"#L80x20#x");
  TAttributeList clear = TagAttributes("<br clear=left>");
  TSection& third = f.Add(f.Make(u"y", nullptr, &clear));
  f.Layout(150);
  ASSERT_EQ(TextFixture::Lines(second), (std::vector<std::u16string>{u"", u"#x "}));
  EXPECT_EQ(second.Lines[0].Height(), 30);
  EXPECT_EQ(f.cell.IMgr->LeftIndent(35), 80);
  // The second float ends at 50; the clearing text starts there.
  ASSERT_EQ(TextFixture::Lines(third), (std::vector<std::u16string>{u"", u"y "}));
  EXPECT_EQ(third.ContentTop + third.Lines[0].Height(), 50);
  EXPECT_EQ(third.SectionHeight, 50 - third.ContentTop + n.Height);
}

// Lines of text aligned right and centred leave the trailing blank out of
// their width, and count the "-" of a line ending at a soft hyphen.
TEST(SectionLines, AlignedLinesMeasureWithoutTrailingBlanks) {
  struct Case {
    const char16_t* markup;
    const char* style;
    int32_t units;  // width in advances
    std::vector<int32_t> indents;  // in advances
  };
  const Case cases[] = {
      {u"aa bb", "text-align:right", 10, {5}},
      {u"aa bbb", "text-align:center", 10, {2}},
      {u"aaa^bbb", "text-align:right", 5, {1, 2}},
      {u"aaa bbb", "text-align:left", 5, {0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Narrow(k.markup) + " " + k.style);
    TextFixture f;
    int32_t a = f.Facts(0).Advance;
    auto p = f.FontProperties(0, k.style);
    TSection& s = f.Add(f.Make(k.markup, p.get()));
    f.Layout(k.units * a);
    ASSERT_EQ(s.Lines.size(), k.indents.size());
    for (std::size_t i = 0; i < k.indents.size(); ++i) EXPECT_EQ(s.Lines[i].LineIndent, k.indents[i] * a);
  }
}

// A section that starts in the narrow font and holds a wide run is never
// taken whole because its first font's characters would fit: every line
// fits its width.
TEST(SectionLines, WideRunInANarrowSectionIsMeasured) {
  TextFixture f;
  int32_t a = f.Facts(0).Advance, w = f.Facts(1).Advance;
  TSection& s = f.Add(u"aaaa <bbbb> cccc");
  int32_t width = static_cast<int32_t>(s.Len) * a + 5;
  f.Layout(width);
  ASSERT_GT(s.Lines.size(), 1u);
  for (const LineRec& l : s.Lines) {
    int32_t measured = 0;
    for (int32_t i = l.Start; i < l.Start + l.Ln; ++i) {
      if (i == l.Start + l.Ln - 1 && s.Buff[i] == u' ') break;
      int index;
      s.Fonts.GetFontAt(i, index);
      measured += index == 1 ? w : a;  // the second run is the wide one
    }
    EXPECT_LE(measured, l.AvailWid);
  }
}

// The tallest font of a line sets its height; the text height and descent
// come from the fonts.
TEST(SectionLines, LineHeightsFromTheFonts) {
  TextFixture f;
  TFontFacts n = f.Facts(0), w = f.Facts(1);
  TSection& s = f.Add(u"aa <bb> cc|dd");
  f.Layout(100 * n.Advance);
  ASSERT_EQ(s.Lines.size(), 2u);
  EXPECT_EQ(s.Lines[0].LineHt, w.Height);
  EXPECT_EQ(s.Lines[0].Descent, w.Descent);
  EXPECT_EQ(s.Lines[1].LineHt, n.Height);
  EXPECT_EQ(s.SectionHeight, w.Height + n.Height);
  EXPECT_EQ(s.ContentBottom, s.SectionHeight);
}
