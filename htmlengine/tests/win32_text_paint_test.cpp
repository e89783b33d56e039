// Text sections painted with GDI into a 32-bit DIB section that has a
// window origin, read back by structure: ink near the clip rectangle, the
// selection's colours, sub- and superscript baselines from the font's
// metrics, the caret and focus rectangles, clipped preformatted lines,
// justified words where the caret goes, link underlines; and printed
// through metafile pages.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "htmlengine/tests/dib_surface.h"
#include "htmlengine/tests/emf_page.h"
#include "htmlengine/tests/text_fixture.h"
#include "htmlengine/win32/gdi_canvas.h"
#include "htmlengine/win32/gdi_fonts.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kOriginX = 7, kOriginY = 11;  // document point (7, 11) is pixel (0, 0)

// A DIB to paint on, measuring on its own context.
struct Dib {
  explicit Dib(int w = 400, int h = 200) : surface(w, h) { SetWindowOrgEx(surface.DC(), kOriginX, kOriginY, nullptr); }
  TDibSurface surface;
  GdiTextCanvas measure{surface.DC()};
  TGdiCanvas paint{surface.DC()};
  TSectionCanvas pair{measure, paint};
  // Pixels in document coordinates.
  COLORREF At(int x, int y) const { return surface.At(x - kOriginX, y - kOriginY); }
  int Ink(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (x - kOriginX >= 0 && y - kOriginY >= 0 && x - kOriginX < surface.Width() && y - kOriginY < surface.Height())
          n += At(x, y) != kWhite;
    return n;
  }
  // The lowest row holding ink in the columns, -1 when none.
  int LowestInk(int x0, int x1, int y0, int y1) const {
    for (int y = y1 - 1; y >= y0; --y)
      if (Ink(x0, y, x1, y + 1) > 0) return y;
    return -1;
  }
  int FirstInkColumn(int x0, int x1, int y0, int y1) const {
    for (int x = x0; x < x1; ++x)
      if (Ink(x, y0, x + 1, y1) > 0) return x;
    return -1;
  }
};

void Paint(TextFixture& f, Dib& d, int32_t x, TRect clip) { f.cell.Draw(d.pair, clip, 0, x, 0, 0, 0); }

TEXTMETRICW Metrics(TMyFont& font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontHandle(font.Realised()));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm;
}

}  // namespace

TEST(WineTextPaint, InkJustOutsideTheClip) {
  for (int gap : {39, 41}) {
    SCOPED_TRACE(gap);
    TextFixture f;
    f.Add(u"WWW");
    f.Layout(300, 20);
    int32_t bottom = f.cell.Items(0)->DrawBottom;
    Dib d;
    Paint(f, d, 10, {0, bottom + gap, 400, 400});
    EXPECT_EQ(d.Ink(10, 20, 100, bottom) > 0, gap == 39);
  }
}

TEST(WineTextPaint, SelectedCharactersInTheirColours) {
  struct Case {
    uint32_t color;
    COLORREF text, back;
  };
  const Case cases[] = {
      {0x0000FF, RGB(0, 255, 255), RGB(255, 0, 0)},
      {kSystemColorBit | COLOR_WINDOWTEXT, GetSysColor(COLOR_WINDOWTEXT) ^ 0xFFFFFF, GetSysColor(COLOR_WINDOWTEXT)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.color);
    TextFixture f;
    TFontFacts n = f.Facts(0);
    TSection& s = f.Add(u"WWWWWW");
    s.Fonts[0].TheFont.Color = k.color;
    f.Layout(300, 20);
    f.doc.selStart = 2;
    f.doc.selEnd = 4;
    Dib d;
    Paint(f, d, 10, {0, 0, 400, 400});
    int32_t top = 20, bottom = 20 + n.Height;
    int32_t selLeft = 10 + 2 * n.Advance, selRight = 10 + 4 * n.Advance;
    // The selected cells: background in the text colour, letters in the
    // inverse, nothing else.
    int back = 0, text = 0, other = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = selLeft; x < selRight; ++x) {
        COLORREF c = d.At(x, y);
        if (c == k.back) ++back;
        else if (c == k.text) ++text;
        else ++other;
      }
    EXPECT_GT(back, text);
    EXPECT_GT(text, 10);
    EXPECT_EQ(other, 0);
    // Unselected letters stay on white.
    EXPECT_EQ(d.At(10, top), kWhite);
    EXPECT_EQ(d.At(selRight + 2, top), kWhite);
  }
}

TEST(WineTextPaint, SubAndSuperscriptBaselinesFromTheMetrics) {
  TextFixture f;
  auto sub = f.FontProperties(0, "vertical-align:sub");
  auto super = f.FontProperties(0, "vertical-align:super");
  auto s = f.Make(u"x");
  s->ChangeFont(*sub);
  s->AddChar(u'x', 1);
  s->ChangeFont(*super);
  s->AddChar(u'x', 2);
  TSection& section = f.Add(std::move(s));
  f.Layout(300, 40);
  Dib d;
  Paint(f, d, 10, {0, 0, 400, 400});
  TEXTMETRICW tm = Metrics(section.Fonts[0].TheFont);
  int32_t a = f.Facts(0).Advance;
  int base = d.LowestInk(10, 10 + a, 0, 200);
  ASSERT_GT(base, 0);
  EXPECT_EQ(d.LowestInk(10 + a, 10 + 2 * a, 0, 200), base + tm.tmDescent / 2 + 1);
  EXPECT_EQ(d.LowestInk(10 + 2 * a, 10 + 3 * a, 0, 200), base - tm.tmHeight / 3);
  // "x" stands on the baseline: text bottom less the descent.
  EXPECT_EQ(base, 40 + f.Facts(0).Height - tm.tmDescent - 1);
}

TEST(WineTextPaint, CaretAndLinkFocusRectangles) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  TSection& s = f.Add(u"ab [cd] ef");
  s.Fonts[0].TheFont.Color = 0x0000FF;
  f.Layout(300, 20);
  s.Fonts[1].Active = true;
  f.doc.dummyCaret = true;
  f.doc.selStart = f.doc.selEnd = 1;
  Dib d;
  Paint(f, d, 10, {0, 0, 400, 400});
  // The caret: a red column one pixel wide, as high as the font.
  int32_t cx = 10 + n.Advance;
  int red = 0;
  for (int y = 20; y < 20 + n.Height; ++y) red += d.At(cx, y) == RGB(255, 0, 0);
  EXPECT_EQ(red, n.Height);
  // The focused link: the dotted frame round "cd" marks its corners' rows.
  int32_t left = 10 + 3 * n.Advance, right = 10 + 5 * n.Advance;
  EXPECT_GT(d.Ink(left, 20, right, 21), 0);
  EXPECT_GT(d.Ink(left, 20 + n.Height - 1, right, 20 + n.Height), 0);
  EXPECT_EQ(d.Ink(right + 1, 20, right + 2, 21), 0);
}

// A preformatted line is clipped to its box; the same text as a plain
// line spills out of it.
TEST(WineTextPaint, PreformattedInkStaysInItsLineBox) {
  for (bool pre : {true, false}) {
    SCOPED_TRACE(pre);
    TextFixture f;
    auto p = f.FontProperties(0, "line-height:6px");
    auto s = pre ? std::make_unique<PreformattedTestSection>(&f.doc, nullptr, *p, nullptr, &f.cell, true)
                 : std::make_unique<TSection>(&f.doc, nullptr, *p, nullptr, &f.cell, true);
    for (char16_t c : std::u16string(u"HgHgHg")) s->AddChar(c, 0);
    TSection& section = f.Add(std::move(s));
    f.Layout(300, 50);
    ASSERT_EQ(section.SectionHeight, 6);
    Dib d;
    Paint(f, d, 10, {0, 0, 400, 400});
    int outside = d.Ink(0, 0, 400, 50) + d.Ink(0, 56, 400, 200);
    int inside = d.Ink(0, 50, 400, 56);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside == 0, pre);
  }
}

// Justified through explicit advances: every word's ink starts the same
// way from where the caret says the word starts.
TEST(WineTextPaint, JustifiedWordsWhereTheCaretGoes) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  auto p = f.FontProperties(0, "text-align:justify");
  TSection& s = f.Add(f.Make(u"H HH HHH HH H HHHHHHHHHHHHHHHH", p.get()));
  int32_t width = 17 * n.Advance + 7;
  f.Layout(width, 20);
  Dib d;
  Paint(f, d, 10, {0, 0, 400, 400});
  ASSERT_EQ(TextFixture::Lines(s)[0], u"H HH HHH HH H ");
  ASSERT_GT(s.Lines[0].Justify.Extra, 0);
  int32_t offset = -1000;
  for (int32_t pos : {0, 2, 5, 9, 12}) {
    int32_t x = 0, y = 0;
    ASSERT_TRUE(s.CursorToXY(&d.pair, pos, x, y));
    int ink = d.FirstInkColumn(x - 3, x + n.Advance, 20, 20 + n.Height);
    ASSERT_GE(ink, 0) << pos;
    if (offset == -1000) offset = ink - x;
    EXPECT_EQ(ink - x, offset) << pos;
  }
  // The last word of the line ends at the right edge.
  int32_t x = 0, y = 0;
  s.CursorToXY(&d.pair, 12, x, y);
  EXPECT_EQ(x + n.Advance, 10 + width);
}

TEST(WineTextPaint, LinksAreUnderlined) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  auto p = f.FontProperties(0, "text-decoration:underline");
  auto s = f.Make(u"ab ");
  TUrlTarget link;
  link.URL = "http://u/";
  link.ID = 1;
  s->ChangeLink(HrefSy, *p, &link);
  for (char16_t c : std::u16string(u"cccc")) s->AddChar(c, 0);
  s->ChangeLink(AEndSy, *f.narrow, nullptr);
  s->AddChar(u'd', 0);
  f.Add(std::move(s));
  f.Layout(300, 20);
  Dib d;
  Paint(f, d, 10, {0, 0, 400, 400});
  // A row below the baseline inked all across the link, and not under
  // the text before it.
  int32_t left = 10 + 3 * n.Advance, right = 10 + 7 * n.Advance;
  int32_t baseline = 20 + n.Height - n.Descent;
  bool underlined = false;
  for (int y = baseline; y < 20 + n.Height && !underlined; ++y)
    underlined = d.Ink(left, y, right, y + 1) == right - left && d.Ink(10, y, 10 + 2 * n.Advance, y + 1) == 0;
  EXPECT_TRUE(underlined);
}

// Printing onto metafile pages: the line that would be cut goes to the
// next page, a line taller than the page prints anyway, and the link
// handler hears where the link was printed.
TEST(WineTextPrint, PagesAndLinks) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  f.Add(u"aa bb [cc]");
  f.Layout(3 * n.Advance);
  f.doc.printing = f.doc.copy = true;
  std::vector<std::string> told;
  f.doc.linkDrawn = [&](int32_t page, const std::string& url, const std::string& target, const TRect& r) {
    told.push_back(std::to_string(page) + " " + url + " " + target + " " + std::to_string(r.Top));
  };
  struct Page {
    int32_t top, bottom;
    std::vector<std::wstring> texts;
    int32_t nextTop;
  };
  const Page pages[] = {
      {0, 2 * n.Height + 3, {L"aa", L"bb"}, 2 * n.Height},
      {2 * n.Height, 4 * n.Height, {L"cc"}, 4 * n.Height},
      {0, n.Height - 4, {L"aa", L"bb", L"cc"}, n.Height - 4},  // every line taller than the page
  };
  int32_t page = 1;
  for (const Page& k : pages) {
    SCOPED_TRACE(k.top);
    TEmfPage emf;
    GdiTextCanvas measure(emf.DC());
    TGdiCanvas paint(emf.DC());
    TSectionCanvas pair{measure, paint};
    f.doc.scrollTop = k.top;
    f.doc.pass.PageBottom = k.bottom;
    f.doc.pass.PageShortened = false;
    f.doc.linkPage = page++;
    f.cell.Draw(pair, {0, 0, 500, k.bottom - k.top}, 0, 0, 0, 0, 0);
    emf.Close();
    std::vector<std::wstring> texts;
    for (const TEmfText& t : emf.Texts) texts.push_back(t.text);
    EXPECT_EQ(texts, k.texts);
    EXPECT_EQ(f.doc.pass.PageBottom, k.nextTop);
  }
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0], "2 http://link/ frame " + std::to_string(0));
}
