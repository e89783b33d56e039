/*
 * Draws on bitmaps in memory and reads single pixels back to check the canvas, the colours, bitmap
 * files and metafiles, so no window is needed. Each test builds its own bitmap and fills it with a
 * known colour before drawing where the background matters. Pixels read through ScanLine are
 * compared with the local rgb(), and those read through Pixel with the Windows RGB macro, because
 * the two hold red and blue at opposite ends.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/components/graphic.h"
#include "host/testing/temp_folder.h"

using namespace comp;

namespace {

// Red goes to bits 16 to 23: rgb(255, 0, 0) is 0xFF0000, while the RGB macro gives 0x0000FF for
// the same red.
uint32_t rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }  // DIB pixel order

TEST(Canvas, RectanglesAndLinesLandOnTheExpectedPixels) {
  TBitmap bmp(64, 48);
  TCanvas& c = bmp.Canvas();
  c.Brush().SetColor(clWhite);
  c.FillRect(RECT{0, 0, 64, 48});
  c.Brush().SetColor(clRed);
  c.FillRect(RECT{10, 5, 30, 20});
  c.Brush().SetColor(clBlue);
  c.FrameRect(RECT{40, 10, 50, 40});
  c.Pen().SetColor(clLime);
  c.MoveTo(0, 45);
  c.LineTo(64, 45);
  // The line leaves out its end point and colours x 0 to 63, yet the pen moves on to 64, one past
  // the bitmap's last column.
  EXPECT_EQ(c.PenPos().x, 64);

  EXPECT_EQ(bmp.ScanLine(5)[10], rgb(255, 0, 0));
  EXPECT_EQ(bmp.ScanLine(19)[29], rgb(255, 0, 0));
  EXPECT_EQ(bmp.ScanLine(20)[29], rgb(255, 255, 255));  // right and bottom edges are exclusive
  EXPECT_EQ(bmp.ScanLine(4)[10], rgb(255, 255, 255));
  EXPECT_EQ(bmp.ScanLine(10)[40], rgb(0, 0, 255));
  EXPECT_EQ(bmp.ScanLine(39)[49], rgb(0, 0, 255));
  EXPECT_EQ(bmp.ScanLine(20)[45], rgb(255, 255, 255));  // a frame, not a fill
  EXPECT_EQ(bmp.ScanLine(45)[32], rgb(0, 255, 0));
  EXPECT_EQ(c.Pixel(12, 7), RGB(255, 0, 0));
  c.SetPixel(1, 1, clYellow);
  EXPECT_EQ(bmp.ScanLine(1)[1], rgb(255, 255, 0));
}

TEST(Colors, SystemColoursResolveThroughTheSystem) {
  // A system colour is its COLOR_ index with the top bit set, so it has to go through ColorToRGB
  // before it is a real colour.
  EXPECT_EQ(static_cast<uint32_t>(clBtnFace), 0x80000000u | COLOR_BTNFACE);
  EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ColorToRGB(clInfoBk), GetSysColor(COLOR_INFOBK));
  EXPECT_EQ(ColorToRGB(clRed), RGB(255, 0, 0));
  TBitmap bmp(2, 2);
  bmp.Canvas().Brush().SetColor(clWindow);
  bmp.Canvas().FillRect(RECT{0, 0, 2, 2});
  EXPECT_EQ(bmp.Canvas().Pixel(1, 1), GetSysColor(COLOR_WINDOW));
}

TEST(Canvas, TextExtentMatchesTheSystemAndTextStaysInside) {
  TBitmap bmp(200, 40);
  TCanvas& c = bmp.Canvas();
  c.Brush().SetColor(clWhite);
  c.FillRect(RECT{0, 0, 200, 40});
  c.Font().SetName(L"Arial");
  c.Font().SetSize(12);
  c.Font().SetColor(clBlack);
  const std::wstring text = L"Hello, Wörld";
  SIZE extent = c.TextExtent(text);
  SIZE system{};
  GetTextExtentPoint32W(c.Handle(), text.c_str(), static_cast<int>(text.size()), &system);
  EXPECT_EQ(extent.cx, system.cx);
  EXPECT_EQ(extent.cy, system.cy);
  EXPECT_GT(extent.cx, 40);

  c.Brush().SetStyle(TBrushStyle::bsClear);
  c.TextOut(5, 5, text);
  int dark_inside = 0, dark_outside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) {
      // Looks at the blue byte alone: white paper has 255 there and black ink 0, so less than 128
      // counts as ink.
      bool dark = (bmp.ScanLine(y)[x] & 0xFF) < 128;
      bool inside = x >= 5 && x < 5 + extent.cx && y >= 5 && y < 5 + extent.cy;
      (inside ? dark_inside : dark_outside) += dark;
    }
  EXPECT_GT(dark_inside, 20);
  EXPECT_EQ(dark_outside, 0);
  // A changed font gives a new handle to the same canvas.
  c.Font().SetSize(24);
  EXPECT_GT(c.TextExtent(text).cy, extent.cy);
}

TEST(Bitmap, SavesAndLoadsA32BitBmpAndDrawsTransparently) {
  TBitmap glyph(4, 4);
  glyph.Canvas().Brush().SetColor(clFuchsia);  // the bottom-left pixel: the transparent colour
  glyph.Canvas().FillRect(RECT{0, 0, 4, 4});
  glyph.Canvas().Brush().SetColor(clNavy);
  glyph.Canvas().FillRect(RECT{1, 1, 3, 3});
  TempFolder folder{"components"};
  const std::filesystem::path path = folder.file("glyph.bmp");
  ASSERT_TRUE(glyph.SaveToFile(path));
  TBitmap loaded;
  ASSERT_TRUE(loaded.LoadFromFile(path));
  // Removed now so that the last check meets a missing file; the drawing below uses the pixels
  // already loaded.
  std::filesystem::remove(path);
  ASSERT_EQ(loaded.Width(), 4);
  EXPECT_EQ(loaded.ScanLine(2)[2], rgb(0, 0, 128));
  EXPECT_EQ(loaded.TransparentColor(), clFuchsia);

  TBitmap target(8, 8);
  target.Canvas().Brush().SetColor(clWhite);
  target.Canvas().FillRect(RECT{0, 0, 8, 8});
  loaded.SetTransparent(true);
  target.Canvas().Draw(2, 2, loaded);
  // The navy square covers 1 to 2 in the glyph, so drawn at (2, 2) it lands on 3 to 4, and the
  // target's (2, 2) falls on a fuchsia pixel that is skipped.
  EXPECT_EQ(target.ScanLine(2)[2], rgb(255, 255, 255));  // see-through corner
  EXPECT_EQ(target.ScanLine(3)[3], rgb(0, 0, 128));
  EXPECT_FALSE(loaded.LoadFromFile(path));  // gone: reported, not thrown
}

TEST(Metafile, RecordsAndPlaysBackIntoABitmap) {
  TMetafile emf;
  {
    // The block ends the canvas before the metafile is used, since an enhanced metafile gets its
    // handle only when recording is closed.
    TMetafileCanvas mc(emf, nullptr, 100, 100);
    mc.Brush().SetColor(clGreen);
    mc.FillRect(RECT{0, 0, 100, 100});
  }
  ASSERT_NE(emf.Handle(), nullptr);
  TBitmap target(50, 50);
  target.Canvas().StretchDraw(RECT{0, 0, 50, 50}, emf);
  EXPECT_EQ(target.ScanLine(25)[25], rgb(0, 128, 0));
}

}  // namespace
