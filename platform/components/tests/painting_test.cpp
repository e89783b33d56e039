// Controls painting into a 32-bit DIB section, checked by structure.
#include <gtest/gtest.h>

#include "platform/components/buttons.h"
#include "platform/components/ext_controls.h"
#include "platform/components/forms.h"
#include "platform/components/panels.h"

using namespace comp;

namespace {

// A COLORREF holds red in its lowest byte, a 32-bit DIB pixel holds blue there, so the two change
// places: RGB(255, 0, 0) is 0x0000FF and becomes 0xFF0000.
uint32_t dib(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Columns of a row that hold the colour.
std::pair<int, int> span(TBitmap& bmp, int y, uint32_t colour) {
  // Stays {-1, -1} when the row lacks the colour. Gaps are not noticed, so last - first measures a
  // width only for an unbroken run.
  int first = -1, last = -1;
  for (int x = 0; x < bmp.Width(); ++x)
    if (bmp.ScanLine(y)[x] == colour) {
      if (first < 0) first = x;
      last = x;
    }
  return {first, last};
}

class BitBtnProbe : public TBitBtn {
 public:
  using TBitBtn::TBitBtn;
  // Hands the control a draw request made by hand, with the bitmap's canvas in place of the
  // window's, so that the pixels can be read afterwards.
  void DrawInto(TBitmap& bmp) {
    DRAWITEMSTRUCT item{
        ODT_BUTTON, 0, 0, ODA_DRAWENTIRE, 0, Handle(), bmp.Canvas().Handle(), RECT{0, 0, bmp.Width(), bmp.Height()}, 0};
    Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  }
};

TEST(Painting, BitmapButtonPlacesItsGlyphByLayoutAndMargin) {
  TForm form(nullptr);
  auto* button = new BitBtnProbe(&form);
  button->SetParent(&form);
  button->Glyph().SetSize(8, 8);
  button->Glyph().Canvas().Brush().SetColor(clFuchsia);  // the see-through border
  button->Glyph().Canvas().FillRect(RECT{0, 0, 8, 8});
  button->Glyph().Canvas().Brush().SetColor(clRed);
  // A red square of 6 by 6 inside a border of one pixel, so the first red column is the glyph's
  // left edge plus 1.
  button->Glyph().Canvas().FillRect(RECT{1, 1, 7, 7});
  form.HandleNeeded();
  const uint32_t red = 0xFF0000, fuchsia = 0xFF00FF;
  struct Case {
    TButtonLayout layout;
    int margin;
    // The rows work out to 7, 47 and 27 on a button 60 pixels wide.
    int first_red;
  } cases[] = {
      {TButtonLayout::blGlyphLeft, 4, 2 + 4 + 1},  // inside the 2-pixel edge, then the margin
      {TButtonLayout::blGlyphRight, 4, 60 - 2 - 4 - 8 + 1},
      {TButtonLayout::blGlyphLeft, -1, (60 - 8) / 2 + 1},  // centred
  };
  for (const Case& c : cases) {
    TBitmap bmp(60, 24);
    button->SetLayout(c.layout);
    button->SetMargin(c.margin);
    button->DrawInto(bmp);
    // Row 12 is the middle of the 24-pixel height and crosses the red square.
    auto [first, last] = span(bmp, 12, red);
    EXPECT_EQ(first, c.first_red) << static_cast<int>(c.layout) << " " << c.margin;
    // Six columns of red, so the last is 5 after the first.
    EXPECT_EQ(last - first, 5);
    EXPECT_EQ(span(bmp, 12, fuchsia).first, -1);  // the transparent colour is not drawn
  }
}

TEST(Painting, PanelBevelsAndGraphicChildren) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(0, 0, 80, 40);
  panel->SetColor(clWhite);
  auto* image = new TImage(&form);
  image->SetParent(panel);
  image->SetBounds(20, 10, 10, 10);
  auto picture = std::make_unique<TBitmap>(5, 5);
  picture->Canvas().Brush().SetColor(clBlue);
  picture->Canvas().FillRect(RECT{0, 0, 5, 5});
  image->SetPicture(std::move(picture));
  // Makes the 5 by 5 picture fill the 10 by 10 control.
  image->SetStretch(true);
  int clicks = 0;
  image->OnClick = [&](TObject*) { ++clicks; };
  form.Show();

  TBitmap bmp(80, 40);
  // Has the panel paint into the bitmap, together with the image, which has no window of its own.
  SendMessageW(panel->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bmp.Canvas().Handle()), PRF_CLIENT);
  EXPECT_EQ(bmp.ScanLine(0)[0], dib(GetSysColor(COLOR_BTNHIGHLIGHT)));  // raised: light top-left
  EXPECT_EQ(bmp.ScanLine(39)[79], dib(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(bmp.ScanLine(5)[5], 0xFFFFFFu);
  // Unstretched, the picture would end at row 14, and row 15 would hold no blue.
  EXPECT_EQ(span(bmp, 15, 0x0000FF), std::make_pair(20, 29));  // the stretched picture

  // The panel hands the mouse to the graphic child under it.
  SendMessageW(panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 15));
  SendMessageW(panel->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(25, 15));
  // A second click at (5, 5), outside the image's columns 20 to 29, hits the bare panel and must
  // not count.
  SendMessageW(panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(panel->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
