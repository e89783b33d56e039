// Blocks, list markers, rules and table cells painted with GDI into a
// 32-bit DIB section with a window origin, read back by sampled pixels
// and ink boxes; and printed into metafile pages, read back by their
// text records.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "htmlengine/tests/dib_surface.h"
#include "htmlengine/tests/doc_fixture.h"
#include "htmlengine/tests/emf_page.h"
#include "htmlengine/tests/test_pictures.h"
#include "htmlengine/win32/gdi_canvas.h"
#include "htmlengine/win32/gdi_fonts.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
constexpr int kOriginX = -7, kOriginY = -11;  // window point (-7, -11) is pixel (0, 0)

struct Dib {
  explicit Dib(int w = 300, int h = 200, COLORREF fill = kWhite) : surface(w, h, fill) {
    SetWindowOrgEx(surface.DC(), kOriginX, kOriginY, nullptr);
  }
  TDibSurface surface;
  GdiTextCanvas measure{surface.DC()};
  TGdiCanvas paint{surface.DC()};
  TSectionCanvas pair{measure, paint};
  // Window coordinates.
  COLORREF At(int x, int y) const { return surface.At(x - kOriginX, y - kOriginY); }
  // Pixels of colour c in the rectangle (window coordinates, kept to the surface).
  int Count(COLORREF c, int x0, int y0, int x1, int y1) const {
    auto clamp = [](int v, int hi) { return std::max(0, std::min(v, hi)); };
    return surface.Count(c, clamp(x0 - kOriginX, surface.Width()), clamp(y0 - kOriginY, surface.Height()),
                         clamp(x1 - kOriginX, surface.Width()), clamp(y1 - kOriginY, surface.Height()));
  }
  int Area() const { return surface.Width() * surface.Height(); }
  // Pixels not of colour c outside the rectangle.
  int OtherOutside(COLORREF c, TRect r) const {
    int n = 0;
    for (int y = kOriginY; y < kOriginY + surface.Height(); ++y)
      for (int x = kOriginX; x < kOriginX + surface.Width(); ++x)
        if ((x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) && At(x, y) != c) ++n;
    return n;
  }
  // The box holding every pixel that is not c.
  TRect Ink(COLORREF c = kWhite) const {
    TRect box{100000, 100000, -100000, -100000};
    for (int y = kOriginY; y < kOriginY + surface.Height(); ++y)
      for (int x = kOriginX; x < kOriginX + surface.Width(); ++x)
        if (At(x, y) != c) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
          box.Right = std::max(box.Right, x + 1);
          box.Bottom = std::max(box.Bottom, y + 1);
        }
    return box;
  }
};

void Paint(DocFixture& f, Dib& d, TRect clip = {kOriginX, kOriginY, 1000, 1000}) {
  f.doc.Draw(d.pair, clip, clip.Width(), 0, 0, 0, 0);
}

// A picture the owner supplies for every name.
void Supply(DocFixture& f, Bytes picture) {
  f.doc.PictureHandlers.ImageRequest = [picture](const std::string&) {
    TPictureStream s;
    s.Kind = TPictureStream::Bytes;
    s.Data = picture;
    return s;
  };
}

}  // namespace

TEST(Win32Blocks, BackgroundBandsAndPlaces) {
  {  // A clip starting inside the block leaves the rows above it (less 2) alone.
    DocFixture f;
    f.Block(f.doc, "height:100px;background-color:#ff0000");
    f.Layout(200);
    Dib d;
    Paint(f, d, {kOriginX, 50, 1000, 1000});
    EXPECT_EQ(d.Count(kRed, kOriginX, kOriginY, 200, 48), 0);
    EXPECT_EQ(d.Count(kRed, 0, 48, 200, 100), 200 * 52);
    EXPECT_EQ(d.At(150, 100), kWhite);
  }
  {  // Hidden: nothing; relative top 30: 30 lower.
    DocFixture f;
    f.Block(f.doc, "height:20px;visibility:hidden;background-color:#ff0000");
    f.Block(f.doc, "height:10px;position:relative;top:30px;background-color:#0000ff");
    f.Layout(200);
    Dib d;
    Paint(f, d);
    EXPECT_EQ(d.Count(kRed, kOriginX, kOriginY, 300, 200), 0);
    EXPECT_EQ(d.Ink(), (TRect{0, 50, 200, 60}));
  }
}

TEST(Win32Blocks, OverflowHiddenLeavesNoInkOutside) {
  // The clip region must be made in device units: with the window origin
  // a region from window coordinates would clip the wrong place.
  DocFixture f;
  TBlock& b = f.Block(f.doc, "overflow:hidden;width:50px;height:20px;margin-left:20px;margin-top:15px");
  f.Text(*b.MyCell, u"wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww wwwwwwwwwwwwwwww wwwwwwwwwwww");
  f.Layout(280);
  Dib d;
  Paint(f, d);
  TRect content{20, 15, 70, 35};
  EXPECT_EQ(d.OtherOutside(kWhite, content), 0);
  EXPECT_GT(d.Count(RGB(0, 0, 0), content.Left, content.Top, content.Right, content.Bottom), 20);
}

TEST(Win32Blocks, BackgroundPictures) {
  {  // Masked tiles: where the picture is transparent the canvas stays.
    DocFixture f;
    // 2 x 2: red at the top left and bottom right, transparent elsewhere.
    GifFrameSpec frame = Frame(0, 0, 2, 2, {0, 1, 1, 0});
    frame.Transparent = 1;
    Supply(f, EncodeGif(2, 2, {0xFF0000, 0x00FF00}, {frame}));
    f.Block(f.doc, "height:40px;width:40px;background-image:url(checks.gif)");
    f.Layout(200);
    Dib d(300, 200, kBlue);
    Paint(f, d);
    int red = 0, kept = 0, other = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        COLORREF p = d.At(x, y);
        bool shown = (x % 2) == (y % 2);
        if (shown && p == kRed) ++red;
        else if (!shown && p == kBlue) ++kept;
        else ++other;
      }
    EXPECT_EQ(red, 800);
    EXPECT_EQ(kept, 800);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(d.OtherOutside(kBlue, {0, 0, 40, 40}), 0);
  }
  {  // A picture 1 pixel high covers the box, its columns down every row.
    DocFixture f;
    Supply(f, EncodeGif(3, 1, {0xFF0000, 0x00FF00, 0x0000FF}, {Frame(0, 0, 3, 1, {0, 1, 2})}));
    f.Block(f.doc, "height:20px;width:30px;background-image:url(strip.gif)");
    f.Layout(200);
    Dib d;
    Paint(f, d);
    const COLORREF colors[3] = {kRed, RGB(0, 255, 0), kBlue};
    int wrong = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) wrong += d.At(x, y) != colors[x % 3];
    EXPECT_EQ(wrong, 0);
  }
  {  // 50 % without repeat: centred in the padding box.
    DocFixture f;
    Supply(f, EncodeGif(10, 10, {0xFF0000}, {Frame(0, 0, 10, 10, std::vector<uint8_t>(100, 0))}));
    f.Block(f.doc,
            "height:30px;width:40px;background-image:url(square.gif);background-repeat:no-repeat;"
            "background-position:50% 50%;background-color:#0000ff");
    f.Layout(200);
    Dib d;
    Paint(f, d);
    EXPECT_EQ(d.Ink(), (TRect{0, 0, 40, 30}));
    EXPECT_EQ(d.Count(kRed, 0, 0, 40, 30), 100);
    EXPECT_EQ(d.Count(kRed, 15, 10, 25, 20), 100);
  }
}

TEST(Win32Blocks, ListMarkerBoxes) {
  struct Case {
    const char* name;
    int level;
    TRect box;  // ink relative to (X, baseline)
  };
  const Case cases[] = {
      {"circle", 2, {-16, -7, -9, 0}},
      {"disc", 1, {-15, -6, -10, -1}},
      {"square", 3, {-15, -6, -10, -1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DocFixture f;
    TAttributeList none;
    auto li = std::make_unique<TBlockLI>(&f.doc, &none, k.level, 1, 0, false, "UL", &f.doc,
                                         f.Props("margin-left:40px;color:#ff0000", "li"));
    TBlockLI& ref = *li;
    f.doc.AddSection(std::move(li), 0);
    f.Text(*ref.MyCell, u"x", "color:#ffffff");  // white: the marker is the only ink
    f.Layout(200);
    Dib d;
    int32_t y = ref.FirstLineHt;
    ASSERT_GT(y, 0);
    Paint(f, d);
    TRect ink = d.Ink();
    EXPECT_GE(ink.Left, 40 + k.box.Left);
    EXPECT_GE(ink.Top, y + k.box.Top);
    EXPECT_LE(ink.Right, 40 + k.box.Right);
    EXPECT_LE(ink.Bottom, y + k.box.Bottom);
    EXPECT_GT(d.Count(kRed, 40 + k.box.Left, y + k.box.Top, 40 + k.box.Right, y + k.box.Bottom), 4);
  }
}

TEST(Win32Blocks, Rules) {
  {  // NOSHADE: a black bevel all round the band.
    DocFixture f;
    TAttributeList a = TagAttributes("<hr noshade size=4>");
    f.doc.AddSection(THRBlock::Create(&f.doc, &a, &f.doc, f.Props("", "hr")), 0);
    f.Layout(100);
    Dib d;
    Paint(f, d);
    EXPECT_EQ(d.Ink(), (TRect{0, 0, 100, 4}));
    EXPECT_EQ(d.At(50, 0), RGB(0, 0, 0));
    EXPECT_EQ(d.At(50, 3), RGB(0, 0, 0));
    EXPECT_EQ(d.At(99, 2), RGB(0, 0, 0));
  }
  {  // COLOR: a solid band.
    DocFixture f;
    TAttributeList a = TagAttributes("<hr color=#ff0000 size=5 width=50 align=left>");
    f.doc.AddSection(THRBlock::Create(&f.doc, &a, &f.doc, f.Props("", "hr")), 0);
    f.Layout(100);
    Dib d;
    Paint(f, d);
    EXPECT_EQ(d.Count(kRed, 0, 0, 50, 5), 250);
    EXPECT_EQ(d.Ink(), (TRect{0, 0, 50, 5}));
  }
}

TEST(Win32Blocks, TableCells) {
  {  // A background inside a sunken frame in the system colours.
    DocFixture f;
    TTableBlock& t =
        f.Table(f.doc, "<table border=1 cellspacing=0 cellpadding=3>", {{"bgcolor=#00ff00 width=40 height=30|"}});
    f.Text(*t.Table->Rows[0]->Cells[0]->Cell, u"x");
    f.Layout(200);
    Dib d;
    Paint(f, d);
    TRect r = t.Table->Rows[0]->Cells[0]->Cell->CellRect;
    ASSERT_GT(r.Width(), 20);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(d.At(r.Left, r.Top + 5), shadow);                   // left edge dark
    EXPECT_EQ(d.At(r.Left + 5, r.Top), shadow);                   // top edge dark
    EXPECT_EQ(d.At(r.Right - 1, r.Top + 5), RGB(192, 192, 192));  // light edges in silver on white
    EXPECT_EQ(d.At(r.Left + 2, r.Bottom - 3), RGB(0, 255, 0));    // background inside
  }
  {  // A one-pixel CSS frame; content clipped to the cell.
    DocFixture f;
    std::string frame;
    for (const char* side : {"top", "right", "bottom", "left"})
      frame += std::string("border-") + side + "-width:1px;border-" + side + "-style:solid;border-" + side +
               "-color:#0000ff;";
    TTableBlock& t = f.Table(f.doc, "<table cellspacing=0 cellpadding=2>", {{"width=60 height=30|"}}, "", frame);
    TCellObj& cell = *t.Table->Rows[0]->Cells[0];
    f.Block(*cell.Cell, "margin-left:-20px;height:10px;background-color:#ff0000");
    f.Layout(200);
    Dib d;
    Paint(f, d);
    TRect r = cell.Cell->CellRect;
    EXPECT_EQ(d.At(r.Left, r.Top + 10), kBlue);
    EXPECT_EQ(d.At(r.Right - 1, r.Top + 10), kBlue);
    EXPECT_EQ(d.At(r.Left + 10, r.Bottom - 1), kBlue);
    EXPECT_EQ(d.Count(kRed, kOriginX, kOriginY, r.Left, 200), 0);
    EXPECT_GT(d.Count(kRed, r.Left, r.Top, r.Right, r.Bottom), 0);
  }
}

TEST(Win32Blocks, PrintedTableRows) {
  struct Case {
    const char* name;
    int32_t second;
    std::vector<std::vector<std::wstring>> pages;
  };
  const Case cases[] = {
      {"a 90 pixel row starts the next page", 90, {{L"a"}, {L"b"}, {L"c"}}},
      {"a 150 pixel row is cut", 150, {{L"a"}, {L"b"}, {L"c"}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DocFixture f;
    f.Table(f.doc, "<table cellpadding=0 cellspacing=0>",
            {{"height=60|a"}, {"height=" + std::to_string(k.second) + "|b"}, {"height=30|c"}});
    auto copy = TSectionList::CreateCopy(f.doc);
    copy->PrintingOn = true;
    int32_t sw = 0, pos = 0;
    int32_t height = copy->Layout(f.canvas, 0, 300, 0, 0, sw, pos);
    std::vector<std::vector<std::wstring>> pages;
    for (int32_t y = 0; y < height && pages.size() < 10;) {
      TEmfPage emf;
      {
        GdiTextCanvas measure(emf.DC());
        TGdiCanvas paint(emf.DC());
        TSectionCanvas pair{measure, paint};
        copy->SetScrollTop(y);
        copy->Draw(pair, {0, 0, 300, 100}, 300, 0, 0, 0, 0);
      }
      emf.Close();
      std::vector<std::wstring> texts;
      for (const TEmfText& t : emf.Texts) texts.push_back(t.text);
      pages.push_back(texts);
      int32_t next = copy->Pass.PageBottom;
      y = next > y ? next : y + 100;
    }
    EXPECT_EQ(pages, k.pages);
  }
}
