// The drawing tools painted into a 32-bit DIB section and read back.
#include "base/draw_tools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/testing/test_dib.h"

namespace {

// Green occurs in none of the gradients below, so a pixel still green was not painted and
// count(GREEN) measures what was left alone.
constexpr COLORREF GREEN = RGB(0, 160, 0);

// Red in row k when the change is spread over steps rows: start plus change / steps * k, worked in
// floating point and cut to an integer only at the end. From 0 with a change of 250 over 50 rows,
// row 49 gives 245.
int channel_at(COLORREF a, COLORREF b, int red_of_b_minus_a, int steps, int k) {
  return static_cast<int>(GetRValue(a) + static_cast<double>(red_of_b_minus_a) / steps * k);
}

TEST(DrawTools, VerticalGradientRows) {
  TestDib dib(12, 50);
  dib.fill(GREEN);
  const COLORREF top = RGB(0, 10, 200), bottom = RGB(250, 10, 0);
  const RECT r{0, 0, 12, 50};
  fill_gradient_v(dib.dc(), &r, top, bottom, 0);
  EXPECT_EQ(dib.at(0, 0), top);
  EXPECT_EQ(dib.at(11, 0), top);
  for (int y = 0; y < 50; ++y) EXPECT_EQ(GetRValue(dib.at(5, y)), channel_at(top, bottom, 250, 50, y)) << y;
  // Blue falls by 200 / 50 = 4 a row, so 49 steps leave 200 - 196 = 4. The divisor is the height,
  // not the height less one.
  EXPECT_EQ(dib.at(5, 49), RGB(245, 10, 4));  // one step short of the bottom colour
  EXPECT_EQ(dib.count(GREEN), 0);
}

TEST(DrawTools, VerticalGradientShortenedRows) {
  TestDib dib(12, 20);
  dib.fill(GREEN);
  const COLORREF top = RGB(0, 0, 0), bottom = RGB(180, 180, 180);
  const RECT r{0, 0, 12, 20};
  fill_gradient_v(dib.dc(), &r, top, bottom, GRADIENT_SHORT_TOP | GRADIENT_SHORT_BOTTOM);
  // The top row runs from left + 1 and stops short of the right edge.
  EXPECT_EQ(dib.at(0, 0), GREEN);
  EXPECT_EQ(dib.at(1, 0), top);
  EXPECT_EQ(dib.at(9, 0), top);
  EXPECT_EQ(dib.at(11, 0), GREEN);
  // The gradient starts again in the top colour one row lower.
  EXPECT_EQ(dib.at(0, 1), top);
  EXPECT_EQ(dib.at(11, 1), top);
  // The last row is shortened too, in the colour the gradient reached.
  EXPECT_EQ(dib.at(0, 19), GREEN);
  EXPECT_EQ(dib.at(11, 19), GREEN);
  EXPECT_EQ(dib.at(5, 19), bottom);
  // Row 18 must still be darker, so the gradient does not run out before the last row.
  EXPECT_LT(GetRValue(dib.at(5, 18)), GetRValue(bottom));
}

TEST(DrawTools, DirectedGradients) {
  const COLORREF a = RGB(200, 0, 0), b = RGB(0, 0, 200);
  struct Row {
    int direction;
    POINT first, last;  // where colour a lies, and the far end
  } rows[] = {
      {GRADIENT_DOWN, {3, 0}, {3, 29}},
      {GRADIENT_UP, {3, 29}, {3, 0}},
      {GRADIENT_RIGHT, {0, 3}, {19, 3}},
      {GRADIENT_LEFT, {19, 3}, {0, 3}},
  };
  for (const Row& row : rows) {
    TestDib dib(20, 30);
    dib.fill(GREEN);
    const RECT r{0, 0, 20, 30};
    fill_gradient_dir(dib.dc(), &r, a, b, row.direction);
    EXPECT_EQ(dib.at(row.first.x, row.first.y), a) << row.direction;
    EXPECT_GT(GetBValue(dib.at(row.last.x, row.last.y)), 150) << row.direction;
    EXPECT_EQ(dib.count(GREEN), 0) << row.direction;
  }
  TestDib dib(20, 30);
  dib.fill(GREEN);
  const RECT whole{0, 0, 20, 30};
  fill_gradient_dir(dib.dc(), &whole, a, b, 4);  // no such direction: nothing
  EXPECT_EQ(dib.count(GREEN), 20 * 30);
  // One row leaves no length to blend over, so its 20 pixels come out in the start colour.
  const RECT one_row{0, 5, 20, 6};
  fill_gradient_dir(dib.dc(), &one_row, a, b, GRADIENT_DOWN);
  EXPECT_EQ(dib.count(a, 0, 5, 20, 6), 20);
}

TEST(DrawTools, StyledFills) {
  const COLORREF first = RGB(0, 0, 0), second = RGB(240, 240, 0);
  {
    // With a height of 90 the blend takes rows 0 to 29 and the other 60 rows are solid. Row 29
    // still belongs to the blend and has not reached the second colour.
    TestDib dib(30, 90);
    const RECT r{0, 0, 30, 90};
    fill_styled_rect(dib.dc(), &r, STYLED_TOP_THIRD, first, second);
    EXPECT_EQ(dib.at(10, 0), first);
    EXPECT_NE(dib.at(10, 29), second);
    EXPECT_GT(GetRValue(dib.at(10, 29)), GetRValue(dib.at(10, 15)));
    EXPECT_EQ(dib.count(second, 0, 30, 30, 90), 30 * 60);
  }
  {
    TestDib dib(90, 10);
    const RECT r{0, 0, 90, 10};
    // Here the left third, columns 0 to 29, is solid and the blend covers columns 30 to 89.
    fill_styled_rect(dib.dc(), &r, STYLED_RIGHT_TWO_THIRDS, first, second);
    EXPECT_EQ(dib.count(second, 0, 0, 30, 10), 30 * 10);
    EXPECT_EQ(dib.at(89, 5), first);  // leftwards from the right edge
    EXPECT_NE(dib.at(30, 5), second);
  }
  {
    TestDib dib(20, 20);
    const RECT r{0, 0, 20, 20};
    fill_styled_rect(dib.dc(), &r, 300, first, second);  // any other code: the first colour
    EXPECT_EQ(dib.count(first), 400);
    // Painting upwards puts the first colour in row 19; at one step a row the top would reach 240
    // / 20 * 19 = 228, above the bound of 200.
    fill_styled_rect(dib.dc(), &r, STYLED_UP, first, second);
    EXPECT_EQ(dib.at(5, 19), first);
    EXPECT_GT(GetRValue(dib.at(5, 0)), 200);
  }
}

// A 4 x 4 bitmap: magenta key colour with a red cross through it.
HBITMAP keyed_bitmap(COLORREF key) {
  TestDib pattern(4, 4);
  pattern.fill(key);
  // Row 1 and column 1 share a pixel, so the cross has 4 + 4 - 1 = 7 red pixels, and the corner
  // (0, 0) keeps the key colour.
  for (int i = 0; i < 4; ++i) {
    SetPixel(pattern.dc(), i, 1, RGB(255, 0, 0));
    SetPixel(pattern.dc(), 1, i, RGB(255, 0, 0));
  }
  HDC screen = GetDC(nullptr);
  // Made from the screen DC: a fresh memory DC holds a monochrome bitmap, and one compatible with
  // that would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
  HDC copy = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, 4, 4, pattern.dc(), 0, 0, SRCCOPY);
  // A bitmap can be selected into one DC at a time, so it is taken out here before the caller has
  // it drawn. The caller owns it and must delete it.
  SelectObject(copy, old);
  DeleteDC(copy);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

COLORREF bitmap_pixel(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}

TEST(DrawTools, TransparentBitmapKeepsTheDestinationUnderTheKey) {
  const COLORREF magenta = RGB(255, 0, 255), red = RGB(255, 0, 0);
  HBITMAP bitmap = keyed_bitmap(magenta);
  TestDib dib(20, 20);
  dib.fill(GREEN);
  // Sizes of 0 mean the bitmap's own size. Drawn at (2, 2), its pixel (1, 0) lands on (3, 2).
  EXPECT_EQ(draw_transparent_bitmap(dib.dc(), 2, 2, 0, 0, bitmap, 0), 1);  // key from the top-left pixel
  EXPECT_EQ(dib.at(2, 2), GREEN);
  EXPECT_EQ(dib.at(3, 2), red);
  EXPECT_EQ(dib.at(2, 3), red);
  EXPECT_EQ(dib.at(5, 5), GREEN);
  EXPECT_EQ(dib.count(red), 7);
  // Stretched to twice the size, with the key given.
  dib.fill(GREEN);
  EXPECT_EQ(draw_transparent_bitmap(dib.dc(), 10, 10, 8, 8, bitmap, magenta), 1);
  // Doubling turns each of the 7 red pixels into a 2 x 2 block, 28 in all; a leftover rim of the
  // key colour would show in the next count.
  EXPECT_EQ(dib.count(red), 28);
  EXPECT_EQ(dib.count(magenta), 0);
  // The bitmap itself is as it was.
  EXPECT_EQ(bitmap_pixel(bitmap, 0, 0), magenta);
  EXPECT_EQ(bitmap_pixel(bitmap, 1, 0), red);
  EXPECT_EQ(draw_transparent_bitmap(dib.dc(), 0, 0, 0, 0, nullptr, 0), 0);
  DeleteObject(bitmap);
}

TEST(DrawTools, ItemBackgrounds) {
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  // The default stripe is the window colour with 10 taken off each channel. Values of 10 or below
  // stay as they are, which keeps them from going under zero; 255 gives 245.
  auto less10 = [](int c) { return c > 10 ? c - 10 : c; };
  const COLORREF stripe = RGB(less10(GetRValue(window)), less10(GetGValue(window)), less10(GetBValue(window)));
  ListNode node{};
  // States 1 and 2 set the colours by themselves here; with state 0 they come from the node's
  // flags, its position and the item flags.
  struct Row {
    int state;
    uint16_t node_flags;
    int32_t position;
    int flags;
    COLORREF back, text;
  } rows[] = {
      {1, 0, 1, 0, GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)},
      {2, 0, 1, 0, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)},
      {0, 0x40, 1, 0, GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)},  // drop target
      {0, 0x40, 2, ITEM_NO_DROP_MARK, window, GetSysColor(COLOR_WINDOWTEXT)},
      {0, 0, 2, ITEM_TOOLTIP_COLOURS, GetSysColor(COLOR_INFOBK), GetSysColor(COLOR_INFOTEXT)},
      {0, 0, 1, ITEM_STRIPES, stripe, GetSysColor(COLOR_WINDOWTEXT)},  // odd rows
      {0, 0, 2, ITEM_STRIPES, window, GetSysColor(COLOR_WINDOWTEXT)},
      {0, 0, 2, ITEM_STRIPES | ITEM_STRIPE_ALL, stripe, GetSysColor(COLOR_WINDOWTEXT)},
      {0, 0, 2, ITEM_STRIPES | ITEM_STRIPE_PAIRS, window, GetSysColor(COLOR_WINDOWTEXT)},  // rows 3, 4, 7, 8 ...
      {0, 0, 3, ITEM_STRIPES | ITEM_STRIPE_PAIRS, stripe, GetSysColor(COLOR_WINDOWTEXT)},
      {0, 0, 4, ITEM_STRIPES | ITEM_STRIPE_PAIRS, stripe, GetSysColor(COLOR_WINDOWTEXT)},
      {0, 0, 5, ITEM_STRIPES | ITEM_STRIPE_PAIRS, window, GetSysColor(COLOR_WINDOWTEXT)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.state << " " << row.node_flags << " " << row.position << " " << row.flags);
    TestDib dib(10, 10);
    dib.fill(GREEN);
    node.flags = row.node_flags;
    node.position = row.position;
    // A marker colour: getting it back shows that the call returns the previous background colour,
    // while the DC is left with the new colours for text drawn afterwards.
    SetBkColor(dib.dc(), RGB(1, 2, 3));
    const RECT r{0, 0, 10, 5};
    EXPECT_EQ(fill_item_background(dib.dc(), &r, row.state, &node, row.flags, 0), RGB(1, 2, 3));
    EXPECT_EQ(dib.at(5, 2), row.back);
    EXPECT_EQ(dib.at(5, 7), GREEN);
    EXPECT_EQ(GetBkColor(dib.dc()), row.back);
    EXPECT_EQ(GetTextColor(dib.dc()), row.text);
  }
  // A stripe colour of the caller's own.
  TestDib dib(10, 10);
  node.flags = 0;
  node.position = 1;
  const RECT r{0, 0, 10, 10};
  fill_item_background(dib.dc(), &r, 0, &node, ITEM_STRIPES, RGB(200, 220, 255));
  EXPECT_EQ(dib.at(5, 5), RGB(200, 220, 255));
  fill_item_rect(dib.dc(), &r, 0);
  EXPECT_EQ(dib.at(5, 5), window);
}

TEST(DrawTools, TextItemWithFocusMark) {
  TestDib dib(120, 20);
  dib.fill(GREEN);
  char text[] = "Row text";
  ListNode node{};
  node.data = text;
  const RECT r{0, 0, 120, 20};
  draw_text_item(&node, dib.dc(), &r, 1);
  const COLORREF back = GetSysColor(COLOR_HIGHLIGHT), ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
  EXPECT_EQ(dib.at(1, 10), back);
  EXPECT_GT(dib.count(ink, 2, 0, 60, 20), 10);
  EXPECT_EQ(dib.count(GREEN), 0);
  // The reference for the focus check: the same row is painted again with the mark, which must
  // take away some background pixels.
  const int without_focus = dib.count(back, 0, 0, 120, 1);
  node.flags = LIST_NODE_FOCUS;
  draw_text_item(&node, dib.dc(), &r, 1);
  EXPECT_LT(dib.count(back, 0, 0, 120, 1), without_focus);  // the dotted rectangle along the top
}

TEST(DrawTools, EllipsisMeasuredInTheContextsFont) {
  TestDib dib(10, 10);
  const char* text = "abcdefghij";
  SIZE whole{}, dots{};
  GetTextExtentPoint32A(dib.dc(), text, 10, &whole);
  GetTextExtentPoint32A(dib.dc(), "...", 3, &dots);
  char out[32];
  const RECT wide{0, 0, whole.cx + dots.cx + 40, 10};
  EXPECT_STREQ(fit_text_end(out, text, &wide, dib.dc()), "abcdefghij...");  // fits, still marked
  const RECT narrow{0, 0, dots.cx + whole.cx / 2, 10};
  fit_text_end(out, text, &narrow, dib.dc());
  const std::string cut = out;
  // With fewer than three characters the unsigned subtractions below would wrap round.
  ASSERT_GT(cut.size(), 3u);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  SIZE head{};
  GetTextExtentPoint32A(dib.dc(), text, static_cast<int>(cut.size() - 3), &head);
  EXPECT_LE(head.cx, narrow.right - dots.cx);
  SIZE one_more{};
  // cut.size() - 3 characters of the text were kept, so - 2 measures one more. That must not fit,
  // which shows the cut is the longest one that does.
  GetTextExtentPoint32A(dib.dc(), text, static_cast<int>(cut.size() - 2), &one_more);
  EXPECT_GT(one_more.cx, narrow.right - dots.cx);
  // With 3 given, the three characters of the drive root stay ahead of the dots.
  fit_text_middle(out, "c:\\a\\long\\path\\name.txt", &narrow, dib.dc(), 3, 0);
  EXPECT_EQ(std::string(out).substr(0, 6), "c:\\...");
  // The bounded form with a small buffer.
  char small[5];
  // Five bytes hold four characters and the terminator, so the dots are lost here although the
  // rectangle is wide enough.
  EXPECT_STREQ(fit_text_end_n(small, sizeof small, text, &wide, dib.dc()), "abcd");
}

TEST(DrawTools, FontFromSpec) {
  FontSpec spec{};
  spec.height = -13;
  spec.flags = FONTSPEC_BOLD | FONTSPEC_ITALIC;
  HFONT font = create_font_from_spec(&spec);
  ASSERT_NE(font, nullptr);
  LOGFONTA description{};
  GetObjectA(font, sizeof description, &description);
  EXPECT_STREQ(description.lfFaceName, "System");  // an empty face
  EXPECT_EQ(description.lfHeight, -13);
  EXPECT_EQ(description.lfWeight, FW_BOLD);
  EXPECT_TRUE(description.lfItalic);
  EXPECT_EQ(description.lfCharSet, ANSI_CHARSET);
  DeleteObject(font);
  std::strcpy(spec.face, "Courier New");
  // Assigned, not added, so bold and italic are gone and the weight returns to normal.
  spec.flags = FONTSPEC_FIXED | FONTSPEC_OEM;
  font = create_font_from_spec(&spec);
  GetObjectA(font, sizeof description, &description);
  EXPECT_STREQ(description.lfFaceName, "Courier New");
  EXPECT_EQ(description.lfWeight, FW_NORMAL);
  EXPECT_EQ(description.lfCharSet, OEM_CHARSET);
  // The low two bits hold the pitch and the upper ones the font family, which is masked off.
  EXPECT_EQ(description.lfPitchAndFamily & 3, FIXED_PITCH);
  DeleteObject(font);
}

}  // namespace
