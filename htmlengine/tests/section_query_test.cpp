// What laid-out and painted text sections answer: the caret under the
// mouse, links and titles, text searches forward and backward, the
// selected text, and caret places on justified lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlengine/recording_canvas.h"
#include "htmlengine/sel_text.h"
#include "htmlengine/tests/text_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

TEST(SectionCursor, HitTestTable) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  const int32_t a = n.Advance, x0 = 10;
  // Two lines: "abcd efgh " and "ij\U0001F600k " (a surrogate pair: two
  // positions, one character).
  TSection& s = f.Add(u"abcd efgh ij\U0001F600k");
  f.Layout(10 * a);
  f.Draw(x0);
  ASSERT_EQ(TextFixture::Lines(s), (std::vector<std::u16string>{u"abcd efgh ", u"ij\U0001F600k "}));
  struct Case {
    int32_t x, line, pos, atX;
    bool inside;
  };
  int32_t second = 10;  // start of the second line
  // clang-format off
  const Case cases[] = {
      {x0 - 5, 0, 0, x0, false},       // left of the line: its start
      {x0 - 11, 0, -1, 0, false},      // too far left: nothing
      {x0 + 2, 0, 0, x0, true},        // left half of "a"
      {x0 + a - 2, 0, 1, x0 + a, true},  // right half of "a": after it
      {x0 + 3 * a + 1, 0, 3, x0 + 3 * a, true},
      {x0 + 10 * a - 1, 0, 9, x0 + 9 * a, false},  // the trailing blank: before it
      {x0 + 10 * a + 1, 0, -1, 0, false},          // beyond the available width
      // In the pair (advances 2 and 3 of the second line), never between its halves.
      {x0 + 2 * a + 2, 1, second + 2, x0 + 2 * a, true},
      {x0 + 3 * a + 2, 1, second + 4, x0 + 4 * a, true},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.x) + " line " + std::to_string(k.line));
    int32_t atX = -1, atY = -1, height = -1;
    bool inside = !k.inside;
    int32_t y = k.line * n.Height + 1;
    int32_t pos = s.FindCursorAt(f.canvas, k.x, y, atX, atY, height, inside);
    EXPECT_EQ(pos, k.pos);
    if (k.pos < 0) continue;
    EXPECT_EQ(atX, k.atX);
    EXPECT_EQ(inside, k.inside);
    EXPECT_EQ(atY, k.line * n.Height);
    EXPECT_EQ(height, n.Height);
  }
  int32_t atX, atY, height;
  bool inside;
  EXPECT_EQ(s.FindCursorAt(f.canvas, x0, 2 * n.Height, atX, atY, height, inside), -1);  // below the lines
}

TEST(SectionCursor, CursorToXYWalksTheLines) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  TSection& s = f.Add(u"abcd efgh ij");
  f.Layout(10 * n.Advance, 100);
  f.Draw(10);
  struct Case {
    int32_t pos;
    bool found;
    int32_t x, y;
  };
  const Case cases[] = {
      {0, true, 10, 100}, {3, true, 10 + 3 * n.Advance, 100}, {11, true, 10 + n.Advance, 100 + n.Height},
      {13, false, 0, 0},  // past the last line
      {-1, false, 0, 0},
  };
  for (const Case& k : cases) {
    int32_t x = 0, y = 0;
    EXPECT_EQ(s.CursorToXY(&f.canvas, k.pos, x, y), k.found) << k.pos;
    if (!k.found) continue;
    EXPECT_EQ(x, k.x) << k.pos;
    EXPECT_EQ(y, k.y) << k.pos;
  }
  int32_t x = 0, y = 0;
  ASSERT_TRUE(s.CursorToXY(nullptr, 3, x, y));  // without a canvas: the line's place
  EXPECT_EQ(x, 10);
}

TEST(SectionUrl, LinksTitlesAndServerSideMaps) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  const int32_t a = n.Advance;
  TSection& s = f.Add(u"ab [cd] [#I30x20 ismap#]");
  s.Fonts[1].SetTitle("link title");
  f.Layout(100 * a);
  f.Draw(0);
  int32_t textY = s.Lines[0].DrawY + 1;
  std::unique_ptr<TUrlTarget> link;
  TFormControlObj* control = nullptr;
  std::string title;
  EXPECT_EQ(s.GetURLAt(f.canvas, a / 2, textY, link, control, title), 0u);  // plain text
  EXPECT_EQ(s.GetURLAt(f.canvas, 3 * a + 1, textY, link, control, title), guUrl | guTitle);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->URL, "http://link/");
  EXPECT_EQ(link->Target, "frame");
  EXPECT_EQ(title, "link title");
  EXPECT_EQ(f.doc.hoverLink, &s.Fonts[1]);
  EXPECT_EQ(s.GetURLAt(f.canvas, 3 * a + 1, s.Lines[0].DrawY, link, control, title), 0u);  // above the text

  // The picture of the second link is a server-side map: the point in it.
  TImageObj* picture = dynamic_cast<TImageObj*>(s.Images.Items(0));
  ASSERT_NE(picture, nullptr);
  link.reset();
  uint32_t found = s.GetURLAt(f.canvas, picture->DrawXX + 7, picture->DrawYY + 5, link, control, title);
  EXPECT_TRUE(found & guUrl);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->URL, "http://link/?7,5");
  EXPECT_EQ(f.doc.hoverImage, picture);
}

TEST(SectionFind, ForwardAndBackwardTable) {
  TextFixture f;
  TSection& s = f.Add(u"Hello hello \u00c9T\u00c9");  // "Hello hello ÉTÉ "
  f.Layout(1000);
  struct Case {
    const char16_t* text;
    bool backward, matchCase;
    int32_t from, found;
  };
  const Case cases[] = {
      {u"hello", false, false, 0, 0},
      {u"hello", false, true, 0, 6},
      {u"hello", false, false, 1, 6},
      {u"\u00e9t\u00e9", false, false, 0, 12},  // lower-cased one for one
      {u"hello", false, false, 16, -1},         // from the end
      {u"hello", true, false, 16, 6},
      {u"hello", true, false, 6, 0},
      {u"hello", true, true, 6, -1},
      {u"hello", true, false, 4, -1},                           // longer than what lies before
      {u"Hello hello \u00c9T\u00c9  x", true, false, 100, -1},  // longer than the section
      {u"", false, false, 0, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.from) + (k.backward ? " back" : " forward"));
    int32_t found =
        k.backward ? s.FindTextBackward(k.from, k.text, k.matchCase) : s.FindText(k.from, k.text, k.matchCase);
    EXPECT_EQ(found, k.found);
  }
}

TEST(SectionCopy, SelectedTextAcrossLinesAndRuns) {
  struct Case {
    int32_t start, end;
    std::u16string text;
  };
  // "aa bb cc " in lines "aa " "bb " "cc " and a second section after it.
  // clang-format off
  const Case cases[] = {
      {0, 9, u"aa bb cc"},           // the trailing blank stays behind
      {0, 12, u"aa bb cc\r\nxy"},     // on into the next section
      {1, 7, u"a bb c"},
      {4, 5, u"b"},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.start) + ".." + std::to_string(k.end));
    TextFixture f;
    int32_t a = f.Facts(0).Advance;
    f.Add(u"aa <bb> cc");
    f.Add(u"xy");
    f.Layout(3 * a);
    f.doc.selStart = k.start;
    f.doc.selEnd = k.end;
    char16_t buffer[64] = {};
    SelTextBuf copy(buffer, 64);
    f.doc.visitor = &copy;
    f.cell.CopySelectedText();
    int copied = copy.Terminate() - 1;
    EXPECT_EQ(std::u16string(buffer), k.text);
    SelTextCount count(nullptr, 0);
    f.doc.visitor = &count;
    f.cell.CopySelectedText();
    EXPECT_EQ(count.Terminate(), copied);  // what the length asks for is what is copied
  }
}

// Justified lines: the extra pixels go to the blanks, one more each to
// the first of them, and the caret finds every word where it is drawn.
TEST(SectionJustify, WordsStartWhereTheCaretGoes) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  auto p = f.FontProperties(0, "text-align:justify");
  TSection& s = f.Add(f.Make(u"a bb ccc d~e ffff gg", p.get()));
  int32_t width = 14 * n.Advance + 5;
  f.Layout(width);
  f.Draw(7);
  ASSERT_GE(s.Lines.size(), 2u);
  const LineRec& first = s.Lines[0];
  ASSERT_EQ(TextFixture::Lines(s)[0], u"a bb ccc d~e ");
  // "a bb ccc d~e" is 12 wide: 2 advances and 5 pixels over 4 blanks.
  EXPECT_EQ(first.Justify.Count, 4);
  EXPECT_EQ(first.Justify.Extra, 2 * n.Advance + 5);
  EXPECT_EQ(s.Lines.back().Justify.Count, 0);  // the last line is not justified

  auto* rec = dynamic_cast<TRecordingCanvas*>(&f.canvas.Paint);
  ASSERT_NE(rec, nullptr);
  // Every character drawn, by its X from the runs' advances.
  std::vector<int32_t> inkX;
  for (const auto& c : rec->Of(TRecordingCanvas::Op::TextRun)) {
    int32_t x = c.points[0].X;
    for (int32_t d : c.dx) {
      inkX.push_back(x);
      x += d;
    }
  }
  for (int32_t pos : {0, 2, 5, 9, 10, 11}) {
    int32_t x = 0, y = 0;
    ASSERT_TRUE(s.CursorToXY(&f.canvas, pos, x, y));
    EXPECT_EQ(inkX[static_cast<std::size_t>(pos)], x) << pos;
  }
  // The last word ends at the right edge.
  int32_t x = 0, y = 0;
  s.CursorToXY(&f.canvas, 11, x, y);
  EXPECT_EQ(x + n.Advance, 7 + width);
  // And the caret under the mouse agrees.
  int32_t atX, atY, height;
  bool inside;
  EXPECT_EQ(s.FindCursorAt(f.canvas, inkX[9] + 1, 1, atX, atY, height, inside), 9);
  EXPECT_EQ(atX, inkX[9]);
}

TEST(Justification, ExtraPixelsSpreadOverTheBlanks) {
  struct Case {
    int32_t extra, count;
    std::vector<int32_t> each;
  };
  // clang-format off
  const Case cases[] = {
      {10, 4, {3, 3, 2, 2}},
      {8, 4, {2, 2, 2, 2}},
      {3, 4, {1, 1, 1, 0}},
      {-5, 2, {-3, -2}},
      {7, 0, {}},
  };
  // clang-format on
  for (const Case& k : cases) {
    TJustification j{k.extra, k.count};
    std::vector<int32_t> got;
    for (int32_t i = 0; i < k.count; ++i) got.push_back(j.ForBlank(i));
    EXPECT_EQ(got, k.each) << k.extra << "/" << k.count;
    EXPECT_EQ(j.ForBlank(k.count), 0);
  }
}
