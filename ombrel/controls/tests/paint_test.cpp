// The controls' classic drawing as pixels on a DIB (this program has no
// manifest, so the system's visual styles never apply), and the themed
// drawing through a recording theme.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "host/testing/test_dib.h"
#include "host/testing/test_process.h"
#include "ombrel/controls/colored_grip.h"
#include "ombrel/controls/cust_btn_ctrl.h"
#include "ombrel/controls/flat_btn.h"
#include "ombrel/controls/hot_label.h"
#include "ombrel/controls/tests/controls_fixture.h"
#include "platform/components/tests/test_support.h"

using namespace OmbrelControls;
using controls_test::Host;
using controls_test::kThemeFill;
using controls_test::OnHost;
using controls_test::TFakeTheme;
using controls_test::ThemeScope;

namespace {

COLORREF Sys(int index) { return GetSysColor(index); }

// Every pixel of the grip's corner: diagonal k = (R - x) + (B - y) is a
// stroke's (LineTo leaves out the end point, on the bar's right edge) or
// the bar's colour.
void ExpectClassicGrip(const TestDib& dib, int right, int bottom, COLORREF background) {
  // A bar lower than 15 pixels has no rows above 0, so the start is held there to keep the reads
  // inside the bitmap.
  for (int y = std::max(0, bottom - 15); y < bottom; ++y)
    for (int x = right - 15; x < right; ++x) {
      // The corner pixel (right - 1, bottom - 1) has k = 1 + 1 = 2 and is a highlight; its left
      // neighbour has k = 3 and is shadow, and the next, k = 4, is background.
      int k = (right - x) + (bottom - y);
      COLORREF expected = (k == 2 || k == 5 || k == 9 || k == 13) ? Sys(COLOR_BTNHIGHLIGHT)
                          : (k == 3 || k == 7 || k == 11)         ? Sys(COLOR_BTNSHADOW)
                                                                  : background;
      // ASSERT leaves only this helper, at the first wrong pixel, so one shifted stroke doesn't
      // print hundreds of failures. The calling test carries on.
      ASSERT_EQ(dib.at(x, y), expected) << "at " << x << "," << y << " (diagonal " << k << ")";
    }
}

// Both setters are called with values the grip must not take, and the getters then show the fixed
// ones. A bar at the bottom of the host also has to end exactly at the host's client height.
TEST(ColoredGrip, ClassicStrokesInTheBarsColourAndFixedPlace) {
  auto grip = OnHost<TColoredGrip>();
  grip->SetAlign(comp::TAlign::alTop);
  grip->SetSimplePanel(false);
  EXPECT_EQ(grip->Align(), comp::TAlign::alBottom) << "always at the bottom";
  EXPECT_TRUE(grip->SimplePanel()) << "always one simple panel";
  EXPECT_EQ(grip->Height(), GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_EQ(grip->Top() + grip->Height(), Host().ClientHeight());
  EXPECT_FALSE(grip->Themed());

  TestDib dib(grip->Width(), grip->Height());
  grip->PaintTo(dib.dc());
  ExpectClassicGrip(dib, grip->Width(), grip->Height(), Sys(COLOR_BTNFACE));
  EXPECT_EQ(dib.at(grip->Width() / 2, grip->Height() / 2), Sys(COLOR_BTNFACE));

  // Only the background follows the bar's colour; the strokes are still expected in the system's
  // highlight and shadow colours.
  grip->SetColor(comp::clYellow);
  grip->PaintTo(dib.dc());
  ExpectClassicGrip(dib, grip->Width(), grip->Height(), RGB(255, 255, 0));
}

TEST(ColoredGrip, ThemedOnlyInTheButtonFace) {
  TFakeTheme theme;
  // The order of declarations matters: locals go in reverse, so the scope puts the previous theme
  // back before the fake one is destroyed, and a grip made after both is gone before either.
  ThemeScope scope(&theme);
  auto grip = OnHost<TColoredGrip>();
  grip->SetColor(comp::clYellow);
  grip->HandleNeeded();
  EXPECT_FALSE(grip->Themed()) << "a bar of its own colour draws the classic grip";
  TestDib dib(grip->Width(), grip->Height());
  // Forgets what was recorded while the grip was set up, so an empty list after PaintTo speaks for
  // this painting alone.
  theme.draws.clear();
  grip->PaintTo(dib.dc());
  ExpectClassicGrip(dib, grip->Width(), grip->Height(), RGB(255, 255, 0));
  EXPECT_TRUE(theme.draws.empty());

  grip->SetColor(comp::clBtnFace);
  ASSERT_TRUE(grip->Themed());
  EXPECT_EQ(theme.opened.back(), L"STATUS");
  theme.draws.clear();
  grip->PaintTo(dib.dc());
  ASSERT_EQ(theme.draws.size(), 1u);
  int r = grip->Width(), b = grip->Height();
  EXPECT_EQ(theme.draws[0].part, 3);
  EXPECT_EQ(theme.draws[0].state, 0);
  // The grip square is as wide as the bar is high and sits at the right end; the fake theme's
  // ContentRect then takes 3 off each side. A bar of 400 x 17 would give 386, 3, 397, 14.
  RECT square_content{r - b + 3, 3, r - 3, b - 3};  // the grip square, less the theme's content margins
  EXPECT_TRUE(EqualRect(&theme.draws[0].rect, &square_content));
  EXPECT_EQ(dib.at(r - b / 2, b / 2), kThemeFill);
  grip.reset();
}

// Uses a form of its own because it gets maximised, which would resize the shared host under the
// other tests' controls.
TEST(ColoredGrip, NoGripWhileTheFormIsMaximised) {
  comp::TForm form(nullptr);
  form.SetBounds(50, 50, 300, 200);
  auto* grip = new TColoredGrip(&form);
  grip->SetParent(&form);
  form.Show();
  test_support::Pump();
  // The size is read on each call, since maximising and restoring change it. WM_NCHITTEST carries
  // screen coordinates, hence the conversion from the grip's client area. HTBOTTOMRIGHT is the
  // answer that lets Windows size the form from this corner.
  auto corner_hit = [&] {
    POINT p{grip->Width() - 3, grip->Height() - 3};
    ClientToScreen(grip->Handle(), &p);
    return SendMessageW(grip->Handle(), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
  };
  auto paint = [&](TestDib& dib) {
    // Starts from a colour the checks don't look for, so a pixel the grip failed to paint can't
    // pass as a painted one.
    dib.fill(RGB(1, 2, 3));
    grip->PaintTo(dib.dc());
  };
  {
    TestDib dib(grip->Width(), grip->Height());
    paint(dib);
    ExpectClassicGrip(dib, grip->Width(), grip->Height(), Sys(COLOR_BTNFACE));
    EXPECT_EQ(corner_hit(), HTBOTTOMRIGHT);
  }
  ShowWindow(form.Handle(), SW_MAXIMIZE);
  test_support::Pump();
  {
    // A new bitmap for each state, because the grip's width has changed with the form and the
    // corner is found from that width.
    TestDib dib(grip->Width(), grip->Height());
    paint(dib);
    EXPECT_EQ(dib.count(Sys(COLOR_BTNHIGHLIGHT)), 0) << "no grip";
    EXPECT_NE(corner_hit(), HTBOTTOMRIGHT);
  }
  ShowWindow(form.Handle(), SW_RESTORE);
  test_support::Pump();
  {
    TestDib dib(grip->Width(), grip->Height());
    paint(dib);
    ExpectClassicGrip(dib, grip->Width(), grip->Height(), Sys(COLOR_BTNFACE));
    EXPECT_EQ(corner_hit(), HTBOTTOMRIGHT);
  }
}

// ---- check box

struct MarkCase {
  const char* name;
  TCheckBoxState state;
  bool enabled;
  COLORREF mark;  // at the mark's points
  COLORREF fill;  // inside the box, off the mark
};

TEST(CustCheckBox, ClassicBoxAndMarkPixels) {
  auto box = OnHost<TCustCheckBox>(10, 10, 97, 17);
  box->SetAlignment(TLeftRight::taRightJustify);  // the glyph at the left edge
  box->SetAllowGrayed(true);
  box->HandleNeeded();
  ASSERT_FALSE(box->Themed());
  RECT glyph = box->GlyphRect();
  EXPECT_EQ(glyph.right - glyph.left, 13);
  // The classic box spends 2 pixels per side on its frames, so the 13-pixel glyph leaves a 9 x 9
  // interior. The mark's points are relative to this interior.
  RECT inner{glyph.left + 2, glyph.top + 2, glyph.right - 2, glyph.bottom - 2};
  // Points of the polyline's segments (its last point is left out).
  const std::vector<POINT> on_mark{{1, 3}, {2, 4}, {3, 5}, {5, 3}, {7, 1}, {5, 4}, {3, 6}, {1, 5}, {3, 7}, {7, 3}};
  const std::vector<MarkCase> cases = {
      {"checked", TCheckBoxState::cbChecked, true, Sys(COLOR_WINDOWTEXT), Sys(COLOR_WINDOW)},
      {"grey", TCheckBoxState::cbGrayed, true, Sys(COLOR_GRAYTEXT), Sys(COLOR_WINDOW)},
      {"unchecked", TCheckBoxState::cbUnchecked, true, Sys(COLOR_WINDOW), Sys(COLOR_WINDOW)},
      {"checked, disabled", TCheckBoxState::cbChecked, false, Sys(COLOR_GRAYTEXT), Sys(COLOR_BTNFACE)},
  };
  for (const MarkCase& c : cases) {
    box->SetState(c.state);
    box->SetEnabled(c.enabled);
    TestDib dib(97, 17);
    // WM_PRINTCLIENT makes the control draw its client area into the DC passed as wParam, so the
    // result doesn't depend on what covers the window on the screen.
    SendMessageW(box->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
    // The unchecked row expects the window colour at these same points, which is how the absence
    // of a mark is tested.
    for (POINT p : on_mark)
      EXPECT_EQ(dib.at(inner.left + p.x, inner.top + p.y), c.mark) << c.name << " " << p.x << "," << p.y;
    EXPECT_EQ(dib.at(inner.left + 6, inner.top + 7), c.fill) << c.name;
    EXPECT_EQ(dib.at(inner.left, inner.top), c.fill) << c.name;
    // The 3-D look: two sunken frames.
    EXPECT_EQ(dib.at(glyph.left, glyph.top + 5), Sys(COLOR_BTNSHADOW)) << c.name;
    // From the outside in, the left edge reads shadow and then dark shadow, while the outermost
    // column on the right is the highlight. That light direction is what makes the box look
    // sunken.
    EXPECT_EQ(dib.at(glyph.left + 1, glyph.top + 5), Sys(COLOR_3DDKSHADOW)) << c.name;
    EXPECT_EQ(dib.at(glyph.right - 1, glyph.top + 5), Sys(COLOR_BTNHIGHLIGHT)) << c.name;
  }
  // A flat look frames the box in the font colour.
  box->SetEnabled(true);
  // The last row left the box disabled, so it was enabled again first; the frame is expected in
  // the normal text colour. Without the 3-D look both sides have the same colour.
  box->SetCtl3D(false);
  TestDib dib(97, 17);
  SendMessageW(box->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
  EXPECT_EQ(dib.at(glyph.left, glyph.top + 5), Sys(COLOR_WINDOWTEXT));
  EXPECT_EQ(dib.at(glyph.right - 1, glyph.top + 5), Sys(COLOR_WINDOWTEXT));
}

TEST(CustCheckBox, FocusFrameAroundTheCaptionOnlyWhileFocused) {
  auto box = OnHost<TCustCheckBox>(10, 10, 97, 17);
  box->SetAlignment(TLeftRight::taRightJustify);
  box->SetCaption(L"Check");
  box->HandleNeeded();
  RECT focus = box->FocusRect();
  // Counts the pixels still in the button face colour along the top row of the focus rectangle, on
  // a new bitmap each time. Unfocused, the whole row must match; a dotted frame takes some of them
  // away.
  auto frame_pixels = [&] {
    TestDib dib(97, 17);
    SendMessageW(box->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
    // The frame's top edge lies between the control's top and the caption.
    return dib.count(Sys(COLOR_BTNFACE), focus.left, focus.top, focus.right, focus.top + 1);
  };
  int unfocused = frame_pixels();
  EXPECT_EQ(unfocused, focus.right - focus.left) << "no frame";
  SetForegroundWindow(Host().Handle());
  box->SetFocus();
  // Focus is reached through messages, so the queue is pumped until the control reports it.
  // Painting earlier could still show the unfocused look.
  ASSERT_TRUE(test_support::PumpUntil([&] { return box->Focused(); }));
  EXPECT_LT(frame_pixels(), unfocused) << "the dotted frame inverts every other pixel";
}

TEST(CustCheckBox, ThemedGlyphTakesThePartSizeAndState) {
  TFakeTheme theme;
  ThemeScope scope(&theme);
  auto box = OnHost<TCustCheckBox>(10, 10, 97, 20);
  box->HandleNeeded();
  ASSERT_TRUE(box->Themed());
  EXPECT_EQ(theme.opened.back(), L"BUTTON");
  EXPECT_EQ(box->MinimumWidth(), 16) << "the theme's part size, no caption";
  box->SetChecked(true);
  TestDib dib(97, 20);
  SendMessageW(box->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
  ASSERT_FALSE(theme.draws.empty());
  EXPECT_EQ(theme.draws.back().part, 3);
  EXPECT_EQ(theme.draws.back().state, 5);
  // The fake theme's part size is 16 x 16, so the left edge is 97 - 16 = 81 and the top (20 - 16)
  // / 2 = 2. State 5 above is a checked box that is neither hot, pressed nor disabled.
  RECT expected{81, 2, 97, 18};  // 16 x 16 at the right edge, centred
  EXPECT_TRUE(EqualRect(&theme.draws.back().rect, &expected));
  EXPECT_EQ(dib.at(88, 10), kThemeFill);

  // Off the button face: classic again, and the theme is closed.
  box->SetColor(comp::clYellow);
  EXPECT_FALSE(box->Themed());
  EXPECT_FALSE(theme.themed[box->Handle()]);
}

// ---- hot label

TEST(HotLabel, ClassicTextInTheFontOrGreyOnItsOwnOrTheParentsColour) {
  auto label = OnHost<THotLabel>(10, 100, 100, 20);
  label->SetCaption(L"Hi there");
  label->SetColor(comp::clYellow);
  label->HandleNeeded();
  struct Case {
    // The absent colour is the one a wrong choice would leave behind: the other text colour in the
    // first two rows, the label's own yellow in the transparent one. The first two rows need a
    // system scheme in which the window text and grey text colours differ.
    const char* name;
    bool enabled, transparent;
    COLORREF background, text, absent;
  };
  const std::vector<Case> cases = {
      {"opaque", true, false, RGB(255, 255, 0), Sys(COLOR_WINDOWTEXT), Sys(COLOR_GRAYTEXT)},
      {"disabled", false, false, RGB(255, 255, 0), Sys(COLOR_GRAYTEXT), Sys(COLOR_WINDOWTEXT)},
      {"transparent: the parent's colour", true, true, Sys(COLOR_BTNFACE), Sys(COLOR_WINDOWTEXT), RGB(255, 255, 0)},
  };
  for (const Case& c : cases) {
    label->SetEnabled(c.enabled);
    label->SetTransparent(c.transparent);
    TestDib dib(100, 20);
    SendMessageW(label->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
    // A point near the top right corner, beyond the end of the short caption, so it shows the
    // background alone.
    EXPECT_EQ(dib.at(98, 1), c.background) << c.name;
    // A few exact matches prove that text was drawn without tying the test to the letter shapes of
    // one font.
    EXPECT_GT(dib.count(c.text), 5) << c.name;
    EXPECT_EQ(dib.count(c.absent), 0) << c.name;
  }
}

// ---- flat button

struct FrameCase {
  const char* name;
  TToolBarStyle style;
  bool touched;
  bool btn_down;
  UINT item_state;
  int top_left, bottom_right;  // system colour indexes; -1: the button's own colour
};

// Hands the button the drawing request directly, without a WM_DRAWITEM passing through the parent.
// The item rectangle is fixed at 75 x 33, so the bitmap must be at least that large; the state is
// the only part of the request that callers vary.
void DrawFlat(TFlatBtn& btn, TestDib& dib, UINT state) {
  DRAWITEMSTRUCT item{ODT_BUTTON, 0, 0, ODA_DRAWENTIRE, state, btn.Handle(), dib.dc(), {0, 0, 75, 33}, 0};
  btn.Perform(comp::CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
}

TEST(FlatBtn, ClassicFramesByStyleAndState) {
  auto btn = OnHost<TFlatBtn>(10, 60, 75, 33);
  btn->HandleNeeded();
  ASSERT_FALSE(btn->Themed());
  const int own = -1;
  const std::vector<FrameCase> cases = {
      {"flat until hovered", TToolBarStyle::tbsNone, false, false, 0, own, own},
      {"hovered", TToolBarStyle::tbsNone, true, false, 0, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
      {"pressed", TToolBarStyle::tbsNone, true, false, ODS_SELECTED, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
      {"push look, flat", TToolBarStyle::tbsPushButton, false, false, 0, own, own},
      {"toolbar up", TToolBarStyle::tbsToolbarButton, false, false, 0, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
      {"toolbar down", TToolBarStyle::tbsToolbarButton, false, true, 0, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
  };
  for (const FrameCase& c : cases) {
    btn->SetToolbarStyle(c.style);
    btn->SetBtnDown(c.btn_down);
    // Hovering is simulated by the enter and leave messages, not by the real mouse. Every row
    // sends one of them and sets style and down state too, so nothing carries over from the row
    // before.
    btn->Perform(c.touched ? comp::CM_MOUSEENTER : comp::CM_MOUSELEAVE);
    TestDib dib(75, 33);
    DrawFlat(*btn, dib, c.item_state);
    COLORREF tl = c.top_left == own ? Sys(COLOR_BTNFACE) : Sys(c.top_left);
    COLORREF br = c.bottom_right == own ? Sys(COLOR_BTNFACE) : Sys(c.bottom_right);
    // One point in the middle of each edge, then the centre: in 75 x 33 the last column is 74 and
    // the last row 32. Top and left share one colour and bottom and right the other, so swapping
    // the pair turns a raised frame into a sunken one.
    EXPECT_EQ(dib.at(37, 0), tl) << c.name;
    EXPECT_EQ(dib.at(0, 16), tl) << c.name;
    EXPECT_EQ(dib.at(37, 32), br) << c.name;
    EXPECT_EQ(dib.at(74, 16), br) << c.name;
    EXPECT_EQ(dib.at(37, 16), Sys(COLOR_BTNFACE)) << c.name;
  }
}

// Scan line pixels are 0xRRGGBB while a COLORREF keeps red in the low byte, so 0xFF0000 here is
// what the tests compare with RGB(255, 0, 0).
void RedGlyph(comp::TBitmap& glyph) {
  glyph.SetSize(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) glyph.ScanLine(y)[x] = 0xFF0000;
  glyph.ScanLine(7)[0] = 0x00FF00;  // the transparent colour (bottom-left)
  // A second pixel in the transparent colour, at the top left, gives the tests a point inside the
  // glyph where the button must show through.
  glyph.ScanLine(0)[0] = 0x00FF00;
}

TEST(FlatBtn, GlyphCentredGreyWhenDisabledAndMovedWhilePressed) {
  auto btn = OnHost<TFlatBtn>(10, 60, 75, 33);
  RedGlyph(btn->Glyph());
  btn->HandleNeeded();
  // Layout area: the item less 4 pixels each side (67 x 25); the glyph centred in it.
  const int gx = 4 + (67 - 8) / 2, gy = 4 + (25 - 8) / 2;
  struct Case {
    const char* name;
    UINT state;
    int shift;
    COLORREF glyph;
  };
  const std::vector<Case> cases = {
      {"enabled", 0, 0, RGB(255, 0, 0)},
      {"disabled: (r + g + b) / 6 + 128", ODS_DISABLED, 0, RGB(170, 170, 170)},
      {"pressed: one pixel right and down", ODS_SELECTED, 1, RGB(255, 0, 0)},
  };
  for (const Case& c : cases) {
    TestDib dib(75, 33);
    DrawFlat(*btn, dib, c.state);
    // Here gx = 4 + 59 / 2 = 33 and gy = 4 + 17 / 2 = 12, so the unpressed glyph covers columns 33
    // to 40. The checks read red at (34, 13) and (40, 19), the see-through corner at (33, 12), and
    // the button face on either side at columns 32 and 41.
    int x = gx + c.shift, y = gy + c.shift;
    EXPECT_EQ(dib.at(x + 1, y + 1), c.glyph) << c.name;
    EXPECT_EQ(dib.at(x + 7, y + 7), c.glyph) << c.name;
    EXPECT_EQ(dib.at(x, y), Sys(COLOR_BTNFACE)) << c.name << ": transparent pixel";
    EXPECT_EQ(dib.at(x - 1, y + 1), Sys(COLOR_BTNFACE)) << c.name;
    EXPECT_EQ(dib.at(x + 8, y + 1), Sys(COLOR_BTNFACE)) << c.name;
  }
}

TEST(FlatBtn, AcceleratorOnlyCaptionShowsTheGlyphAlone) {
  // Three buttons with the same glyph differ only in caption, and the one without a caption is the
  // reference for the other two.
  auto with_accel = std::make_unique<TFlatBtn>(&Host());
  auto without = std::make_unique<TFlatBtn>(&Host());
  auto with_text = std::make_unique<TFlatBtn>(&Host());
  for (TFlatBtn* b : {with_accel.get(), without.get(), with_text.get()}) {
    b->SetParent(&Host());
    RedGlyph(b->Glyph());
    b->HandleNeeded();
  }
  with_accel->SetCaption(L"&X");
  with_text->SetCaption(L"&Xy");
  TestDib a(75, 33), b(75, 33), t(75, 33);
  DrawFlat(*with_accel, a, 0);
  DrawFlat(*without, b, 0);
  DrawFlat(*with_text, t, 0);
  int differ_accel = 0, differ_text = 0;
  // Compares whole bitmaps pixel by pixel. Zero differences for "&X" mean that the letter isn't
  // drawn and also that no room is kept for it, since a shifted glyph would count as well.
  for (int y = 0; y < 33; ++y)
    for (int x = 0; x < 75; ++x) differ_accel += a.at(x, y) != b.at(x, y), differ_text += t.at(x, y) != b.at(x, y);
  EXPECT_EQ(differ_accel, 0);
  EXPECT_GT(differ_text, 0) << "a real caption is drawn beside the glyph";
}

TEST(FlatBtn, ThemedStatesAndTheClassFollowingTheStyle) {
  TFakeTheme theme;
  ThemeScope scope(&theme);
  auto btn = OnHost<TFlatBtn>(10, 60, 75, 33);
  btn->HandleNeeded();
  ASSERT_TRUE(btn->Themed());
  EXPECT_EQ(theme.opened.back(), L"BUTTON");
  TestDib dib(75, 33);
  // A focused button in the default style, neither hot nor pressed, gets state 5, as
  // FlatButtonThemeState gives for tbsNone.
  DrawFlat(*btn, dib, ODS_FOCUS);
  ASSERT_FALSE(theme.draws.empty());
  EXPECT_EQ(theme.draws.back().part, 1);
  EXPECT_EQ(theme.draws.back().state, 5);
  EXPECT_EQ(dib.at(37, 16), kThemeFill);
  EXPECT_NE(dib.at(37, 0), Sys(COLOR_BTNHIGHLIGHT)) << "no classic frame";

  btn->SetToolbarStyle(TToolBarStyle::tbsPushButton);
  // The theme class may be reopened only once messages have been handled, so this waits for it.
  // Its result isn't used, because the next line makes the check and prints the class actually
  // found.
  test_support::PumpUntil([&] { return theme.opened.back() == L"TOOLBAR"; });
  EXPECT_EQ(theme.opened.back(), L"TOOLBAR");
  btn->Perform(comp::CM_MOUSEENTER);
  DrawFlat(*btn, dib, 0);
  // Hot gives 6 for the push style but 2 for tbsNone, so this also shows that the new style
  // reached the state calculation and not just the class name.
  EXPECT_EQ(theme.draws.back().state, 6);
  btn->Perform(comp::CM_MOUSELEAVE);
}

}  // namespace

namespace {

// Visual styles are chosen per process through the manifest, so the real themed drawing runs in a
// separate program that reports through a text file. The exit code is asserted first, so a failed
// run isn't reported as a text difference. The comparison is exact: a reworded or reordered line
// in the probe's report has to be changed here too.
TEST(ThemedControls, DrawThemedUnderTheSystemsVisualStyles) {
  TempFolder temp("themed");
  std::string out = temp.file("probe.txt");
  DWORD code = run_child("\"" + bin_path("themed_controls_probe.exe") + "\" \"" + out + "\"", 60000);
  ASSERT_EQ(code, 0u);
  EXPECT_EQ(read_whole_file(out),
            "grip themed=1\n"
            "check themed=1 drawn=1\n"
            "radio themed=1 drawn=1\n"
            "button themed=1 drawn=1\n"
            "button themed=1 drawn=1\n"
            "group themed=1\n"
            "tip showing=1\n");
}

}  // namespace
