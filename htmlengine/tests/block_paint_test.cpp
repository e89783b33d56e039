// Painting blocks and tables on a recording canvas: the painting order of
// positioned content, hidden and displaced blocks, overflow clipping,
// background bands, the tiles a background picture makes, and where
// printed pages end.
#include <gtest/gtest.h>

#include "htmlengine/background_tiles.h"
#include "htmlengine/recording_canvas.h"
#include "htmlengine/tests/doc_fixture.h"
#include "htmlengine/tests/platform_fakes.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

TRecordingCanvas& Recorded(DocFixture& f) { return dynamic_cast<TRecordingCanvas&>(f.canvas.Paint); }

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

std::vector<std::string> TextsDrawn(DocFixture& f) {
  std::vector<std::string> out;
  for (const auto& c : Recorded(f).Of(TRecordingCanvas::Op::TextRun)) out.push_back(Narrow(c.text));
  return out;
}

// The pages of a print copy of the document: where each starts.
std::vector<int32_t> PageStarts(DocFixture& f, int32_t width, int32_t pageHeight,
                                std::vector<std::vector<std::string>>* texts = nullptr) {
  auto copy = TSectionList::CreateCopy(f.doc);
  copy->PrintingOn = true;
  int32_t sw = 0, pos = 0;
  int32_t height = copy->Layout(f.canvas, 0, width, 0, 0, sw, pos);
  std::vector<int32_t> starts;
  for (int32_t y = 0; y < height && starts.size() < 50;) {
    starts.push_back(y);
    copy->SetScrollTop(y);
    Recorded(f).Calls.clear();
    copy->Draw(f.canvas, {0, 0, width, pageHeight}, width, 0, 0, 0, 0);
    if (texts) texts->push_back(TextsDrawn(f));
    int32_t next = copy->Pass.PageBottom;
    y = next > y ? next : y + pageHeight;
  }
  return starts;
}

// A bitmap of w x h in one colour (0xAARRGGBB).
TPictureBitmap Plain(int w, int h, uint32_t pixel) { return TPictureBitmap(w, h, pixel); }

}  // namespace

TEST(BlockPaint, ContentInZOrder) {
  DocFixture f;
  TBlock& outer = f.Block(f.doc);
  const char* styles[] = {"position:relative;z-index:5", "position:relative;z-index:-1", "",
                          "position:relative;z-index:2", ""};
  const char16_t* texts[] = {u"five", u"minus", u"zero", u"two", u"nil"};
  for (int i = 0; i < 5; ++i) {
    TBlock& b = f.Block(*outer.MyCell, styles[i]);
    f.Text(*b.MyCell, texts[i]);
  }
  f.Layout(400);
  f.Draw();
  EXPECT_EQ(TextsDrawn(f), (std::vector<std::string>{"minus", "zero", "nil", "two", "five"}));
}

TEST(BlockPaint, HiddenAndDisplaced) {
  DocFixture f;
  TBlock& hidden = f.Block(f.doc, "visibility:hidden;background-color:red");
  f.Text(*hidden.MyCell, u"hidden");
  TBlock& moved = f.Block(f.doc, "position:relative;top:30px;background-color:blue");
  f.Text(*moved.MyCell, u"moved");
  TBlock& none = f.Block(f.doc, "display:none");
  f.Text(*none.MyCell, u"none");
  TBlock& after = f.Block(f.doc);
  f.Text(*after.MyCell, u"after");
  f.Layout(400);
  f.Draw();
  // The hidden block keeps its place (16) and paints nothing; the
  // relative one paints 30 lower than its place; display none takes no
  // room and its Y is where it stands.
  EXPECT_EQ(TextsDrawn(f), (std::vector<std::string>{"moved", "after"}));
  auto fills = Recorded(f).Of(TRecordingCanvas::Op::FillRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rect, (TRect{0, 16 + 30, 400, 32 + 30}));
  auto runs = Recorded(f).Of(TRecordingCanvas::Op::TextRun);
  EXPECT_EQ(runs[0].points[0].Y, 16 + 30 + 12);
  EXPECT_EQ(none.Draw(f.canvas, {0, 0, 400, 400}, *f.doc.IMgr, 0, 0, 0), none.DrawY);
  EXPECT_EQ(none.DrawY, 32);
  EXPECT_EQ(after.DrawY, 32);
}

TEST(BlockPaint, OverflowHiddenClipsToTheContentBox) {
  DocFixture f;
  std::string box = "overflow:hidden;width:50px;height:20px";
  for (const char* side : {"top", "right", "bottom", "left"})
    box += std::string(";padding-") + side + ":5px;border-" + side + "-width:2px;border-" + side + "-style:solid";
  TBlock& b = f.Block(f.doc, box);
  f.Text(*b.MyCell, u"a long line of words");
  f.Layout(400);
  f.Draw();
  auto clips = Recorded(f).Of(TRecordingCanvas::Op::PushClip);
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].rect, (TRect{7, 7, 57, 27}));
  // Painted within the clip, then the clip goes, then the border.
  auto& calls = Recorded(f).Calls;
  auto pop =
      std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.op == TRecordingCanvas::Op::PopClip; });
  ASSERT_NE(pop, calls.end());
  EXPECT_TRUE(std::any_of(pop, calls.end(), [](const auto& c) {
    return c.op == TRecordingCanvas::Op::FillPolygon || c.op == TRecordingCanvas::Op::Line;
  }));
}

TEST(BlockPaint, BackgroundBandFollowsTheClip) {
  DocFixture f;
  TBlock& b = f.Block(f.doc, "height:300px;background-color:#00ff00");
  f.Layout(400);
  Recorded(f).Calls.clear();
  f.Draw({0, 100, 400, 150});
  auto fills = Recorded(f).Of(TRecordingCanvas::Op::FillRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rect, (TRect{0, 98, 400, 150}));
  // Scrolled: window coordinates.
  f.doc.SetScrollTop(250);
  Recorded(f).Calls.clear();
  f.Draw({0, 0, 400, 100});
  fills = Recorded(f).Of(TRecordingCanvas::Op::FillRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rect, (TRect{0, -2, 400, 50}));  // from 2 above the clip
  EXPECT_EQ(b.DrawnBorderBox, (TRect{0, -250, 400, 50}));
}

TEST(BackgroundTiles, PixelsOfTheTiles) {
  constexpr uint32_t red = 0xFFFF0000, black = 0xFF000000;
  PositionRecArray repeat{};
  repeat[0].repeat = repeat[1].repeat = true;
  {  // A picture 1 pixel high repeats down and across the whole width.
    TPictureBitmap strip = Plain(1, 1, red);
    TBackgroundTiles t;
    t.Prepare(strip, nullptr, 40, 10, repeat);
    TTileDrawing d;
    d.Dest = {0, 0, 40, 10};
    ASSERT_TRUE(t.Band(0, 10, d));
    EXPECT_TRUE(t.NoMask());
    EXPECT_EQ(d.Mask, nullptr);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(d.Tiles->Pixel(x, y), red);
  }
  {  // 50 % without repeat: centred; the rest black under a white mask.
    PositionRecArray centred{};
    centred[0].kind = centred[1].kind = PositionRec::Percent;
    centred[0].value = centred[1].value = 50;
    TPictureBitmap square = Plain(10, 10, red);
    TBackgroundTiles t;
    t.Prepare(square, nullptr, 40, 30, centred);
    TTileDrawing d;
    d.Dest = {0, 0, 40, 30};
    ASSERT_TRUE(t.Band(0, 30, d));
    ASSERT_NE(d.Mask, nullptr);
    int shown = 0, kept = 0, other = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        bool transparent = d.Mask->Transparent(x, y);
        uint32_t p = d.Tiles->Pixel(x, y);
        if (!transparent && p == red) ++shown;
        else if (transparent && p == black) ++kept;
        else ++other;
      }
    EXPECT_EQ(shown, 100);
    EXPECT_EQ(kept, 40 * 30 - 100);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(d.Mask->Transparent(15, 10));
    EXPECT_FALSE(d.Mask->Transparent(24, 19));
    EXPECT_TRUE(d.Mask->Transparent(14, 10));
    EXPECT_TRUE(d.Mask->Transparent(25, 19));
  }
  {  // A band below the top takes its rows from the picture's rows there.
    TPictureBitmap stripes(1, 2);
    stripes.SetPixel(0, 0, red);
    stripes.SetPixel(0, 1, black | 0x0000FF);
    TBackgroundTiles t;
    t.Prepare(stripes, nullptr, 5, 20, repeat);
    TTileDrawing d;
    d.Dest = {0, 100, 5, 104};
    ASSERT_TRUE(t.Band(7, 4, d));
    EXPECT_EQ(d.Tiles->Pixel(0, d.SrcY), black | 0x0000FF);
    EXPECT_EQ(d.Tiles->Pixel(0, d.SrcY + 1), red);
    EXPECT_EQ(d.Dest, (TRect{0, 100, 5, 104}));
  }
  {  // A box taller than a screenful keeps only the rows around the band.
    TPictureBitmap square = Plain(8, 8, red);
    TBackgroundTiles t;
    t.Prepare(square, nullptr, 3000, 100000, repeat);
    TTileDrawing d;
    d.Dest = {0, 0, 3000, 500};
    ASSERT_TRUE(t.Band(90000, 500, d));
    EXPECT_LE(d.Tiles->Height(), 2048);
    EXPECT_EQ(d.Tiles->Pixel(2999, d.SrcY + 499), red);
  }
  // Start kept within -picture ... box.
  PositionRec px;
  px.kind = PositionRec::Pixels;
  px.value = -500;
  EXPECT_EQ(HTMLUn2::BackgroundStart(px, 100, 20), -20);
  px.value = 500;
  EXPECT_EQ(HTMLUn2::BackgroundStart(px, 100, 20), 100);
  px.kind = PositionRec::Center;
  EXPECT_EQ(HTMLUn2::BackgroundStart(px, 101, 21), 40);
  px.kind = PositionRec::Right;
  EXPECT_EQ(HTMLUn2::BackgroundStart(px, 100, 20), 80);
}

TEST(PrintedPages, BlockBreaks) {
  struct Case {
    const char* name;
    const char* style;  // of the third of four 20-pixel blocks (at 40)
    std::vector<int32_t> starts;
  };
  const Case cases[] = {
      {"no rule: one page", "", {0}},
      {"break before, further down: the page ends above", "page-break-before:always", {0, 40}},
      {"avoid inside, taller than a page: printed across", "page-break-inside:avoid;height:150px", {0, 100, 190}},
      {"avoid inside, fits a page: moves", "page-break-inside:avoid;height:70px", {0, 40}},
      {"break after", "page-break-after:always", {0, 60}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DocFixture f;
    for (int i = 0; i < 4; ++i) {
      TBlock& b = f.Block(f.doc, i == 2 ? std::string("height:20px;") + k.style : "height:20px");
      f.Text(*b.MyCell, u"x");
    }
    EXPECT_EQ(PageStarts(f, 400, 100), k.starts);
  }
  // A break before the first thing on a page prints there.
  DocFixture f;
  TBlock& first = f.Block(f.doc, "height:40px;page-break-before:always");
  f.Text(*first.MyCell, u"x");
  EXPECT_EQ(PageStarts(f, 400, 100), (std::vector<int32_t>{0}));
}

TEST(PrintedPages, TableRows) {
  struct Case {
    const char* name;
    int32_t second;  // height of the row that crosses the page end
    std::vector<int32_t> starts;
  };
  const Case cases[] = {
      {"a 90 pixel row starts the next page", 90, {0, 60, 150}},
      {"a 150 pixel row is cut", 150, {0, 100, 200}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DocFixture f;
    f.Table(f.doc, "<table cellpadding=0 cellspacing=0>",
            {{"height=60|a"}, {"height=" + std::to_string(k.second) + "|b"}, {"height=30|c"}});
    EXPECT_EQ(PageStarts(f, 400, 100), k.starts);
  }
  // A table without head rows in the lower third that fits on a page
  // moves to the next one; starting higher, it is split.
  for (int32_t before : {70, 40}) {
    SCOPED_TRACE(before);
    DocFixture f;
    TBlock& b = f.Block(f.doc, "height:" + std::to_string(before) + "px");
    f.Text(*b.MyCell, u"x");
    f.Table(f.doc, "<table cellpadding=0 cellspacing=0>", {{"height=25|a"}, {"height=25|b"}, {"height=25|c"}});
    std::vector<int32_t> starts = PageStarts(f, 400, 100);
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[1], before == 70 ? 70 : 90);
  }
}

TEST(PrintedPages, PageBreakSections) {
  for (int32_t at : {3, 60}) {
    SCOPED_TRACE(at);
    DocFixture f;
    f.Block(f.doc, "height:" + std::to_string(at) + "px");
    f.doc.AddSection(std::make_unique<TPage>(&f.doc), 0);
    TBlock& c = f.Block(f.doc, "height:150px");
    f.Text(*c.MyCell, u"y");
    std::vector<int32_t> starts = PageStarts(f, 400, 100);
    ASSERT_GE(starts.size(), 2u);
    // Within 5 pixels of the page top a break is ignored.
    EXPECT_EQ(starts[1], at == 3 ? 100 : 60);
  }
}

TEST(PrintedPages, HeadAndFootRowsHandTheViewerTheirParts) {
  // Head, six body rows of 30 and a foot, on pages of 100: the first page
  // keeps room for the foot, then hands over the foot part, then the head.
  DocFixture f;
  TTableBlock& b = f.Table(f.doc, "<table cellpadding=0 cellspacing=0>",
                           {{"height=20|head"},
                            {"height=30|1"},
                            {"height=30|2"},
                            {"height=30|3"},
                            {"height=30|4"},
                            {"height=30|5"},
                            {"height=30|6"},
                            {"height=20|foot"}});
  b.Table->Rows.front()->RowType = rpHead;
  b.Table->Rows.back()->RowType = rpFoot;
  auto copy = TSectionList::CreateCopy(f.doc);
  copy->PrintingOn = true;
  int32_t sw = 0, pos = 0;
  copy->Layout(f.canvas, 0, 400, 0, 0, sw, pos);
  auto* table = dynamic_cast<TTableBlock&>(*copy->Items(0)).Table;
  ASSERT_TRUE(table->HeadOrFoot());
  EXPECT_EQ(table->HeaderHeight, 20);
  EXPECT_EQ(table->FootHeight, 20);
  EXPECT_EQ(table->FootOffset, 200);
  copy->SetScrollTop(0);
  copy->Draw(f.canvas, {0, 0, 400, 100}, 400, 0, 0, 0, 0);
  // Room for the foot: 20 + 0 + 0 + 5 below the body; the body row that
  // would cross that moves to the next page.
  EXPECT_EQ(copy->Pass.PageBottom, 50);
  EXPECT_EQ(table->TablePartRec.TablePart, TTablePart::DoFoot);
  EXPECT_EQ(table->TablePartRec.PartStart, 200);
  EXPECT_EQ(table->TablePartRec.PartHeight, 20 + 1);
  EXPECT_EQ(copy->Pass.PrintingTable, table);
  copy->Draw(f.canvas, {0, 0, 400, 100}, 400, 0, 0, 0, 0);
  EXPECT_EQ(table->TablePartRec.TablePart, TTablePart::DoHead);
  EXPECT_EQ(table->TablePartRec.PartHeight, 20);
}

TEST(PrintedPages, Windows95ClipBounds) {
  // The clip of a cell far down a long page keeps within what Windows 95
  // takes, through the platform's version.
  for (bool win95 : {false, true}) {
    SCOPED_TRACE(win95);
    FakeScreen screen;
    screen.win95 = win95;
    ScopedPlatform platform(nullptr, &screen);
    DocFixture f;
    f.Table(f.doc, "<table cellpadding=0 cellspacing=0>", {{"height=50000|a"}});
    f.Layout(400);
    Recorded(f).Calls.clear();
    f.Draw({0, 0, 400, 600});
    auto clips = Recorded(f).Of(TRecordingCanvas::Op::PushClip);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].rect.Bottom, win95 ? 32000 : 50000);
  }
}
