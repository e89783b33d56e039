// Painting text sections onto a recording canvas: what is painted near
// the clip rectangle, the selection's colours, printing colours, sub- and
// superscript baselines, the caret, link focus, clipped preformatted and
// Windows 95 runs, the page-break rule of printed lines and the boxes of
// bordered inline elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlengine/block.h"
#include "htmlengine/picture_platform.h"
#include "htmlengine/recording_canvas.h"
#include "htmlengine/tests/control_fakes.h"
#include "htmlengine/tests/platform_fakes.h"
#include "htmlengine/tests/text_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;
using Op = TRecordingCanvas::Op;

namespace {

TRecordingCanvas& Recorded(TextFixture& f) { return dynamic_cast<TRecordingCanvas&>(f.canvas.Paint); }

std::vector<TRecordingCanvas::Call> Runs(TextFixture& f) { return Recorded(f).Of(Op::TextRun); }

std::u16string RunTexts(TextFixture& f) {
  std::u16string out;
  for (const auto& c : Runs(f)) out += (out.empty() ? u"" : u"/") + c.text;
  return out;
}

}  // namespace

TEST(SectionPaint, SectionsJustOutsideTheClipArePainted) {
  struct Case {
    TRect clip;
    bool painted;
  };
  // The section lies at 100 ... 100 + height.
  TextFixture probe;
  int32_t h = probe.Facts(0).Height;
  const Case cases[] = {
      {{0, 100 + h + 39, 500, 1000}, true},
      {{0, 100 + h + 41, 500, 1000}, false},
      {{0, 0, 500, 100 - 39}, true},
      {{0, 0, 500, 100 - 41}, false},
      {{0, 0, 500, 1000}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.clip.Top) + ".." + std::to_string(k.clip.Bottom));
    TextFixture f;
    f.Add(u"abc");
    f.Layout(500, 100);
    f.Draw(0, k.clip);
    EXPECT_EQ(!Runs(f).empty(), k.painted);
  }
}

TEST(SectionPaint, SelectionColoursTable) {
  const uint32_t sys8 = GraphicsPlatform().colors->SysColor(8);
  struct Case {
    uint32_t color, background;
    bool selected;
    int bits;  // of the screen
    uint32_t drawnColor, drawnBackground;
  };
  const Case cases[] = {
      {0x0000FF, kNoColor, true, 32, 0xFFFF00, 0x0000FF},
      {0x0000FF, 0x00FF00, true, 32, 0x00FF00, 0x0000FF},
      {0x0000FF, 0x00FF00, false, 32, 0x0000FF, 0x00FF00},
      {0x0000FF, kNoColor, false, 32, 0x0000FF, kNoColor},
      // A system colour is looked up before it is inverted.
      {kSystemColorBit | 8, kNoColor, true, 32, sys8 ^ 0xFFFFFF, sys8},
      // The palette-relative flag is no colour bit: it is not flipped.
      {0x020000FF, kNoColor, true, 8, 0x02FFFF00, 0x020000FF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.color) + (k.selected ? " selected" : ""));
    FakeScreen screen;
    screen.bits = k.bits;
    ScopedPlatform platform(nullptr, &screen);
    TextFixture f;
    TSection& s = f.Add(u"abcd");
    s.Fonts[0].TheFont.Color = k.color;
    s.Fonts[0].TheFont.bgColor = k.background;
    f.Layout(500);
    f.doc.selStart = k.selected ? 1 : 10;
    f.doc.selEnd = k.selected ? 3 : 10;
    f.Draw();
    auto runs = Runs(f);
    ASSERT_EQ(runs.size(), k.selected ? 3u : 1u);
    const auto& run = runs[k.selected ? 1 : 0];
    EXPECT_EQ(run.text, k.selected ? u"bc" : u"abcd");
    EXPECT_EQ(run.color, k.drawnColor);
    EXPECT_EQ(run.background, k.drawnBackground);
  }
}

TEST(SectionPaint, PrintingColoursTable) {
  struct Case {
    bool printing, monochrome, black, tableBackground;
    uint32_t color, drawn;
  };
  const Case cases[] = {
      {true, true, true, true, 0x123456, 0x000000},
      {true, true, true, true, 0xFFFFFF, 0xFFFFFF},
      {true, false, true, true, 0x123456, 0x123456},
      {true, true, false, true, 0x123456, 0x123456},
      {true, false, true, false, 0xF0F0F0, 0x02A0A0A0},
      {true, false, true, false, 0x00E0E0, 0x02A0A0A0},
      {true, false, true, false, 0xE0D0E0, 0xE0D0E0},
      {true, false, true, false, kSystemColorBit | 5, 0x02A0A0A0},  // window white, looked up first
      {false, true, true, false, 0xF0F0F0, 0xF0F0F0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.color));
    TextFixture f;
    TSection& s = f.Add(u"ab");
    s.Fonts[0].TheFont.Color = k.color;
    f.Layout(500);
    f.doc.printing = k.printing;
    f.doc.pass.PageBottom = 100000;
    f.doc.monochromeBlack = k.black;
    f.doc.printTableBackground = k.tableBackground;
    Recorded(f).MonochromeDevice = k.monochrome;
    f.Draw();
    ASSERT_EQ(Runs(f).size(), 1u);
    EXPECT_EQ(Runs(f)[0].color, k.drawn);
  }
}

TEST(SectionPaint, SubscriptAndSuperscriptBaselines) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  auto sub = f.FontProperties(0, "vertical-align:sub");
  auto super = f.FontProperties(0, "vertical-align:super");
  auto s = f.Make(u"a");
  s->ChangeFont(*sub);
  s->AddChar(u'b', 1);
  s->ChangeFont(*super);
  s->AddChar(u'c', 2);
  f.Add(std::move(s));
  f.Layout(500, 50);
  f.doc.scrollTop = 20;
  f.Draw();
  auto runs = Runs(f);
  ASSERT_EQ(runs.size(), 3u);
  int32_t base = 50 + n.Height - n.Descent - 20;
  EXPECT_EQ(runs[0].points[0].Y, base);
  EXPECT_EQ(runs[1].points[0].Y, base + n.Descent / 2 + 1);
  EXPECT_EQ(runs[2].points[0].Y, base - n.Height / 3);
  EXPECT_EQ(runs[2].text, u"c");  // the trailing blank is not drawn
}

TEST(SectionPaint, DummyCaretAtTheSelectionStartAndAtTheEnd) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  TSection& s = f.Add(u"abcd");
  s.Fonts[0].TheFont.Color = 0x0000FF;
  f.Layout(500);
  f.doc.dummyCaret = true;
  f.doc.selStart = f.doc.selEnd = 2;
  f.Draw(10);
  auto carets = Recorded(f).Of(Op::Rectangle);
  ASSERT_EQ(carets.size(), 1u);
  int32_t base = n.Height - n.Descent;
  EXPECT_EQ(carets[0].rect,
            (TRect{10 + 2 * n.Advance, base - (n.Height - n.Descent), 11 + 2 * n.Advance, base + n.Descent}));
  EXPECT_EQ(carets[0].color, 0x0000FFu);
  EXPECT_EQ(carets[0].fill, 0xFFFFFFu);

  Recorded(f).Calls.clear();
  f.doc.selStart = f.doc.selEnd = s.Len;  // the document's end
  f.Draw(10);
  carets = Recorded(f).Of(Op::Rectangle);
  ASSERT_EQ(carets.size(), 1u);
  EXPECT_EQ(carets[0].rect.Left, 10 + s.Len * n.Advance);

  Recorded(f).Calls.clear();
  f.doc.copy = true;  // a print copy shows no caret
  f.Draw(10);
  EXPECT_TRUE(Recorded(f).Of(Op::Rectangle).empty());
}

TEST(SectionPaint, FocusedLinkAndPrintedLinks) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  TSection& s = f.Add(u"ab [cd] e");
  f.Layout(500);
  s.Fonts[1].Active = true;
  f.Draw();
  auto focus = Recorded(f).Of(Op::FocusRect);
  ASSERT_EQ(focus.size(), 1u);
  int32_t base = n.Height - n.Descent;
  EXPECT_EQ(focus[0].rect, (TRect{3 * n.Advance, base - (n.Height - n.Descent), 5 * n.Advance, base + n.Descent}));

  std::vector<std::string> told;
  f.doc.linkDrawn = [&](int32_t page, const std::string& url, const std::string& target, const TRect& r) {
    told.push_back(std::to_string(page) + " " + url + " " + target + " " + std::to_string(r.Left) + "," +
                   std::to_string(r.Right));
  };
  f.doc.linkPage = 3;
  f.doc.printing = f.doc.copy = true;
  f.doc.pass.PageBottom = 100000;
  f.Draw();
  EXPECT_EQ(told, (std::vector<std::string>{"3 http://link/ frame " + std::to_string(3 * n.Advance) + "," +
                                            std::to_string(5 * n.Advance)}));
}

TEST(SectionPaint, SoftHyphenLineDrawsItsHyphen) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  f.Add(u"aaa^bbb");
  f.Layout(5 * n.Advance);
  f.Draw();
  EXPECT_EQ(RunTexts(f), u"aaa-/bbb");
  EXPECT_EQ(Runs(f)[0].dx.size(), 4u);
}

TEST(SectionPaint, PreformattedAndWindows95RunsAreClipped) {
  {
    TextFixture f;
    TFontFacts n = f.Facts(0);
    auto s = std::make_unique<PreformattedTestSection>(&f.doc, nullptr, *f.narrow, nullptr, &f.cell, true);
    s->AddChar(u'a', 0);
    s->AddChar(u'b', 1);
    f.Add(std::move(s));
    f.Layout(500, 30);
    f.doc.scrollTop = 10;
    f.Draw(5);
    auto runs = Runs(f);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].clipped);
    EXPECT_EQ(runs[0].clip, (TRect{5, 20, 505, 20 + n.Height}));  // the line box, in window coordinates
  }
  {
    FakeScreen screen;
    screen.win95 = true;
    ScopedPlatform platform(nullptr, &screen);
    TextFixture f;
    TFontFacts n = f.Facts(0);
    f.Add(u"xy <cd>e aaa^bbb");
    f.Layout(5 * n.Advance);
    f.Draw();
    // Lines "xy ", "cde ", "aaa" (at the soft hyphen), "bbb ".
    EXPECT_EQ(RunTexts(f), u"xy/cd/e/aaa/bbb");  // no hyphen drawn
    auto runs = Runs(f);
    ASSERT_EQ(runs.size(), 5u);
    int32_t w = f.Facts(1).Advance;
    for (const auto& r : runs) EXPECT_TRUE(r.clipped);
    EXPECT_EQ(runs[1].clip.Left, 0);
    EXPECT_EQ(runs[1].clip.Right, 2 * w);
    EXPECT_EQ(runs[2].clip.Left, 2 * w);           // each run to its own width
    EXPECT_EQ(runs[2].clip.Right, 5 * n.Advance);  // "e " would pass the line box
    EXPECT_EQ(runs[2].clip.Top, n.Height);
    EXPECT_EQ(runs[2].clip.Bottom, n.Height + f.Facts(1).Height);
  }
}

// Printed lines: one that would be cut moves the page bottom to its top,
// unless it is taller than the page, the page was shortened already or
// its block is absolutely positioned; lines above the page are skipped.
TEST(SectionPaint, PrintedLinesAndThePageBottom) {
  struct Case {
    int32_t scrollTop, clipBottom, pageBottom;
    bool shortened, absolute;
    std::u16string printed;
    int32_t newBottom;
  };
  TextFixture probe;
  const int32_t h = probe.Facts(0).Height;  // each line h high: at 0, h, 2h
  const Case cases[] = {
      {0, 1000, 2 * h + 5, false, false, u"aa/bb", 2 * h},
      {0, 1000, 2 * h + 5, true, false, u"aa/bb/cc", 2 * h + 5},
      {0, 1000, 2 * h + 5, false, true, u"aa/bb/cc", 2 * h + 5},
      {0, h - 2, h - 2, false, false, u"aa/bb/cc", h - 2},  // each line is taller than the page
      {h + 1, 1000, 10000, false, false, u"bb/cc", 10000},  // the first line ends above the page
      {h - 1, 1000, 10000, false, false, u"bb/cc", 10000},  // 1 pixel is not enough
      {h - 2, 1000, 10000, false, false, u"aa/bb/cc", 10000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.scrollTop) + " " + std::to_string(k.pageBottom));
    TextFixture f;
    TFontFacts n = f.Facts(0);
    TBlock owner(&f.doc, &f.cell);
    owner.Positioning = k.absolute ? posAbsolute : posStatic;
    TSection& s = f.Add(u"aa bb cc");
    s.OwnerBlock = &owner;
    f.Layout(3 * n.Advance);
    f.doc.printing = f.doc.copy = true;
    f.doc.scrollTop = k.scrollTop;
    f.doc.pass.PageBottom = k.pageBottom;
    f.doc.pass.PageShortened = k.shortened;
    f.Draw(0, {0, 0, 1000, k.clipBottom});
    EXPECT_EQ(RunTexts(f), k.printed);
    EXPECT_EQ(f.doc.pass.PageBottom, k.newBottom);
    EXPECT_EQ(f.doc.pass.PageShortened, k.shortened);
  }
}

// A bordered inline element across a line end: each line has its part,
// open where it goes on.
TEST(SectionPaint, InlineBordersPerLine) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  auto box = f.FontProperties(0,
                              "border-left-style:solid;border-right-style:solid;border-top-style:solid;"
                              "border-bottom-style:solid;border-left-width:2px;border-right-width:2px;"
                              "border-top-width:1px;border-bottom-width:1px;background-color:#ffff00");
  f.doc.MarkInlineBorder(3, *box, true);  // "bb cc" of "aa bb cc dd"
  f.doc.MarkInlineBorder(8, *box, false);
  TSection& s = f.Add(u"aa bb cc dd");
  f.Layout(6 * n.Advance);
  f.Draw(4);
  ASSERT_EQ(TextFixture::Lines(s), (std::vector<std::u16string>{u"aa bb ", u"cc dd "}));
  ASSERT_TRUE(s.Lines[0].BorderList && s.Lines[1].BorderList);
  ASSERT_EQ(s.Lines[0].BorderList->size(), 1u);
  const BorderRec& first = (*s.Lines[0].BorderList)[0];
  const BorderRec& second = (*s.Lines[1].BorderList)[0];
  EXPECT_FALSE(first.OpenStart);
  EXPECT_TRUE(first.OpenEnd);
  EXPECT_TRUE(second.OpenStart);
  EXPECT_FALSE(second.OpenEnd);
  EXPECT_EQ(first.BRect.Left, 4 + 3 * n.Advance);
  EXPECT_EQ(first.BRect.Right, 4 + 6 * n.Advance);
  EXPECT_EQ(second.BRect.Left, 4);
  EXPECT_EQ(second.BRect.Right, 4 + 2 * n.Advance);
  // Top and bottom from the font on the line's text bottom.
  int32_t bottom1 = n.Height;
  EXPECT_EQ(first.BRect.Top, bottom1 - n.Height - n.Descent + 1);
  EXPECT_EQ(first.BRect.Bottom, bottom1 - n.Descent);
  // The background fills each part, painted before the text.
  auto fills = Recorded(f).Of(Op::FillRect);
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].rect, first.BRect);
  EXPECT_EQ(fills[0].color, 0x00FFFFu);
  // Painted again elsewhere, the boxes move with the text.
  Recorded(f).Calls.clear();
  f.Draw(14);
  fills = Recorded(f).Of(Op::FillRect);
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[1].rect.Left, 14);
}

TEST(SectionPaint, NoOutputPaintsNoText) {
  TextFixture f;
  f.Add(u"abc");
  f.Layout(500);
  f.doc.noOutput = true;
  f.Draw();
  EXPECT_TRUE(Runs(f).empty());
  EXPECT_EQ(f.cell.Items(0)->Draw(f.canvas, {0, 0, 500, 500}, *f.cell.IMgr, 0, 0, 0), f.cell.Items(0)->SectionHeight);
}

// Controls in a line are shown and moved to their place; radios stand 2
// pixels lower and check boxes 1, take the cell's or the document's
// background, and get a focus rectangle whose size follows the screen's
// resolution.
TEST(SectionPaint, ControlsPlacedInTheirLines) {
  struct Case {
    int dpi;
    bool cellBackground;
  };
  for (const Case& k : {Case{96, false}, Case{120, true}}) {
    SCOPED_TRACE(k.dpi);
    FakeScreen screen;
    screen.dpi = k.dpi;
    ScopedPlatform platform(nullptr, &screen);
    TextFixture f;
    TFontFacts n = f.Facts(0);
    if (k.cellBackground) f.cell.BackgroundColor = 0x00FF00;
    f.doc.background = 0xABCDEF;
    auto s = f.Make(u"x");
    auto* radio = dynamic_cast<TRadioButtonFormControlObj*>(
        s->AddFormControl(InputSy, *f.narrow, 1, &f.cell, TagAttributes("<input type=radio>")));
    s->AddChar(u'y', 2);
    auto* check = dynamic_cast<TCheckBoxFormControlObj*>(
        s->AddFormControl(InputSy, *f.narrow, 3, &f.cell, TagAttributes("<input type=checkbox>")));
    ASSERT_TRUE(radio && check);
    radio->FormAlign = ABottom;
    check->FormAlign = ABaseline;
    f.Add(std::move(s));
    f.Layout(500);
    IControlWindow* rw = radio->GetControl();
    IControlWindow* cw = check->GetControl();
    rw->SetVisible(false);
    rw->SetFocus();
    f.doc.scrollTop = 3;
    f.Draw(10);
    const LineRec& line = dynamic_cast<TSection*>(f.cell.Items(0))->Lines.at(0);
    int32_t textBottom = line.SpaceBefore + line.LineHt;
    EXPECT_TRUE(rw->Visible());
    EXPECT_TRUE(radio->ShowIt);
    EXPECT_EQ(rw->Left(), 10 + n.Advance);
    EXPECT_EQ(rw->Top(), textBottom - rw->Height() - radio->VSpaceB - 3 + 2);
    EXPECT_EQ(cw->Left(), 10 + 2 * n.Advance + rw->Width());
    EXPECT_EQ(cw->Top(), textBottom - cw->Height() - check->VSpaceB - line.Descent - 3 + 1);  // on the baseline
    EXPECT_EQ(dynamic_cast<FakeCheck*>(rw)->color, k.cellBackground ? 0x00FF00u : 0xABCDEFu);
    auto focus = Recorded(f).Of(Op::FocusRect);
    ASSERT_EQ(focus.size(), 1u);
    int32_t l = k.dpi > 100 ? 2 : 3, r = k.dpi > 100 ? 18 : 16;
    EXPECT_EQ(focus[0].rect, (TRect{rw->Left() - l, rw->Top() - 2, rw->Left() + r, rw->Top() + r}));
  }
}
