// The controls' arithmetic: tooltip placement, draw and theme states, the
// check button's rectangles, the hot label's text area and rules, and the
// spin edit's range handling.
#include "ombrel/controls/control_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OmbrelControls;

namespace {

// A centred tip starts at the middle of its target less half of 112 x 30: in the parent (100..500,
// 100..300) that is 300 - 56 = 244 and 200 - 15 = 185. The two modes below a target put the top 2
// pixels under its bottom edge, 300 to 302 and 120 to 122.
TEST(ToolTipPlacement, StaysInTheWorkAreaAndFollowsTheCentreMode) {
  using C = TCenterToolTip;
  // Text 100 x 20 with margin 3 makes a window of 112 x 30.
  struct Case {
    const char* name;
    C center;
    bool fixed;
    bool keep;
    int text_width;
    TPointI mouse;
    TPointI expected;
  };
  // A tip that would cross the right or bottom edge is moved back: at mouse (990, 790) the corner
  // becomes 1000 - 112 = 888 and 800 - 30 = 770. One of 1212 pixels can't fit into 1000, so its x
  // is 0.
  const std::vector<Case> cases = {
      {"system position kept, only sized", C::cttNot, false, false, 100, {0, 0}, {300, 200}},
      {"fixed: the parent's client origin", C::cttNot, true, false, 100, {0, 0}, {50, 60}},
      {"wider than the work area: its left edge", C::cttNot, false, false, 1200, {0, 0}, {0, 200}},
      {"wider, fixed: its left edge too", C::cttNot, true, false, 1200, {0, 0}, {0, 60}},
      {"centred on the mouse, top above the pointer", C::cttSubMouse, false, false, 100, {400, 300}, {344, 296}},
      {"mouse at the corner: moved back inside", C::cttSubMouse, false, false, 100, {990, 790}, {888, 770}},
      {"in the parent", C::cttInParent, false, false, 100, {0, 0}, {244, 185}},
      {"below the parent", C::cttSubParent, false, false, 100, {0, 0}, {244, 302}},
      {"in the tool rectangle", C::cttInToolRect, false, false, 100, {0, 0}, {194, 95}},
      {"below the tool rectangle", C::cttSubToolRect, false, false, 100, {0, 0}, {194, 122}},
      {"kept where it is", C::cttSubMouse, false, true, 100, {400, 300}, {123, 45}},
      {"tracking: the parent's client origin", C::cttTrack, false, false, 100, {0, 0}, {50, 60}},
  };
  for (const Case& c : cases) {
    TTipPlacement p;
    p.work_area = {0, 0, 1000, 800};
    p.window = {300, 200, 310, 210};
    p.text_width = c.text_width;
    p.text_height = 20;
    p.margin = 3;
    p.fixed_pos = c.fixed;
    p.center = c.center;
    p.keep_position = c.keep;
    p.current = {123, 45};
    p.mouse = c.mouse;
    p.parent_window = {100, 100, 500, 300};
    p.tool_area = {200, 100, 300, 120};
    p.parent_client_origin = {50, 60};
    TRectI r = PlaceToolTip(p);
    EXPECT_EQ((TPointI{r.left, r.top}), c.expected) << c.name;
    EXPECT_EQ(r.width(), c.text_width + 12) << c.name;
    EXPECT_EQ(r.height(), 30) << c.name;
  }
}

// No text size is set here, and the window's own 50 x 20 comes back. The handler gets the point by
// reference, so its change counts: (50, 60) ends as (49, 59).
TEST(ToolTipPlacement, OriginHandlerMovesThePointBeforeTheLastClamp) {
  TTipPlacement p;
  p.work_area = {0, 0, 1000, 800};
  p.window = {0, 0, 50, 20};
  p.fixed_pos = true;
  p.parent_client_origin = {50, 60};
  auto up_left = [](TPointI& at) { at.x -= 1, at.y -= 1; };
  TRectI r = PlaceToolTip(p, up_left);
  EXPECT_EQ((TPointI{r.left, r.top}), (TPointI{49, 59}));
  // Coordinates below 0 become 0; a keep-size window keeps its size.
  p.parent_client_origin = {0, 0};
  r = PlaceToolTip(p, up_left);
  EXPECT_EQ(r, (TRectI{0, 0, 50, 20}));
}

TEST(ToolTipStyle, DrawFlagsAndRichWrapWidth) {
  struct Case {
    TToolTipStyle style;
    bool wrap;
    uint32_t flags;
  };
  const std::vector<Case> cases = {
      {TToolTipStyle::ttsLiteralPrefix, false, 0x805},
      {TToolTipStyle::ttsCenterText, true, 0x815},
      {TToolTipStyle::ttsUnderscore, false, 0x005},
      {TToolTipStyle::ttsUnderscore, true, 0x015},
  };
  for (const Case& c : cases) EXPECT_EQ(ToolTipDrawStyle(c.style, c.wrap), c.flags) << static_cast<int>(c.style);
  // A width of 0 or below falls back to the second argument, 400. At margin 3 both cases then lose
  // 12, the amount PlaceToolTip adds to the text width, so 400 gives 388 and 250 gives 238.
  EXPECT_EQ(RichWrapWidth(0, 400, 3), 388);
  EXPECT_EQ(RichWrapWidth(-1, 400, 3), 388);
  EXPECT_EQ(RichWrapWidth(250, 400, 3), 238);
}

// Rows run from the strongest condition to the weakest, and the first three also set weaker flags
// to show that they lose. The style decides what else counts: down changes the result for the
// toolbar style alone, and that style ignores is_default.
TEST(FlatButton, ThemeStateByStyleInTheOrderOfTheConditions) {
  using S = TToolBarStyle;
  struct Case {
    const char* name;
    // The rows fill this by position, so reordering the fields of TFlatButtonState would silently
    // change what each row means.
    TFlatButtonState state;
    int none, push, toolbar;
  };
  // Fields: disabled, pressed, hot, focused, is_default, down.
  const std::vector<Case> cases = {
      {"disabled beats everything", {true, true, true, true, true, true}, 4, 4, 4},
      {"pressed beats hot", {false, true, true, false, false, false}, 3, 3, 3},
      {"hot, up", {false, false, true, true, false, false}, 2, 6, 2},
      {"hot, down", {false, false, true, false, false, true}, 2, 6, 6},
      {"focused, up", {false, false, false, true, false, false}, 5, 2, 2},
      {"focused, down", {false, false, false, true, false, true}, 5, 2, 6},
      {"default counts for two styles", {false, false, false, false, true, false}, 5, 2, 1},
      {"default, down", {false, false, false, false, true, true}, 5, 2, 5},
      {"otherwise, down", {false, false, false, false, false, true}, 1, 1, 5},
      {"otherwise", {}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FlatButtonThemeState(S::tbsNone, c.state), c.none) << c.name;
    EXPECT_EQ(FlatButtonThemeState(S::tbsPushButton, c.state), c.push) << c.name;
    EXPECT_EQ(FlatButtonThemeState(S::tbsToolbarButton, c.state), c.toolbar) << c.name;
  }
}

TEST(FlatButton, GreyGlyphAndAcceleratorOnlyCaption) {
  EXPECT_EQ(GreyGlyphPixel(0xFF0000), 0xAAAAAAu);  // 255 / 6 = 42, + 128
  // 765 / 6 is 127 after truncation, and 127 + 128 = 255, so white gives the largest result and
  // still fits a byte.
  EXPECT_EQ(GreyGlyphPixel(0xFFFFFF), 0xFFFFFFu);
  EXPECT_EQ(GreyGlyphPixel(0x000000), 0x808080u);
  EXPECT_EQ(GreyGlyphPixel(0x102030), 0x909090u);  // (16 + 32 + 48) / 6 = 16, + 128
  EXPECT_TRUE(IsShortCutOnly(u"&X"));
  EXPECT_FALSE(IsShortCutOnly(u"&&"));
  EXPECT_FALSE(IsShortCutOnly(u"&Xy"));
  EXPECT_FALSE(IsShortCutOnly(u"X"));
}

TEST(CheckButton, GlyphCaptionAndFocusRectangles) {
  const TRectI client{0, 0, 97, 17};
  // Caption left of the glyph: the glyph at the right edge.
  EXPECT_EQ(CheckGlyphRect(client, 13, 13, TLeftRight::taLeftJustify), (TRectI{84, 2, 97, 15}));
  // The caption keeps 4 pixels from the glyph and 4 from the far edge, so it runs from 4 to 84 - 4
  // = 80. Its top is (17 - 13) / 2 = 2.
  TRectI caption = CheckCaptionRect(client, 13, TLeftRight::taLeftJustify, 13);
  EXPECT_EQ(caption, (TRectI{4, 2, 80, 15}));
  // The frame follows the text and not the whole caption area: 2 pixels beyond a 30-pixel text
  // that starts at 4 gives 2 to 36.
  EXPECT_EQ(CheckFocusRect(caption, 30, 13), (TRectI{2, 0, 36, 17}));
  // Caption right of the glyph.
  EXPECT_EQ(CheckGlyphRect(client, 13, 13, TLeftRight::taRightJustify), (TRectI{0, 2, 13, 15}));
  EXPECT_EQ(CheckCaptionRect(client, 13, TLeftRight::taRightJustify, 13), (TRectI{17, 2, 93, 15}));
  // A taller control centres both.
  EXPECT_EQ(CheckGlyphRect({0, 0, 97, 40}, 13, 13, TLeftRight::taRightJustify), (TRectI{0, 13, 13, 26}));
  EXPECT_EQ(CheckCaptionRect({0, 0, 97, 40}, 13, TLeftRight::taRightJustify, 13).top, 13);

  // Without a caption the text width of 40 is ignored; with one the sum is 13 + 34 + 8 = 55.
  EXPECT_EQ(CheckMinimumWidth(13, false, 40), 13);
  EXPECT_EQ(CheckMinimumWidth(13, true, 34), 55);
}

// Each check state has four consecutive numbers, from 1, 5 and 9, and the offset is 0 normal, 1
// hot, 2 pressed, 3 disabled. Later rows leave the weaker flags set, so a disabled, pressed and
// hot cbChecked must give 5 + 3 = 8.
TEST(CheckButton, ThemeStatesAndTheGreyCycle) {
  using B = TCheckBoxState;
  struct Case {
    bool disabled, pressed, hot;
    int unchecked, checked, grayed;
  };
  const std::vector<Case> cases = {
      {false, false, false, 1, 5, 9},
      {false, false, true, 2, 6, 10},
      {false, true, true, 3, 7, 11},
      {true, true, true, 4, 8, 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckBoxThemeState(B::cbUnchecked, c.disabled, c.pressed, c.hot), c.unchecked);
    EXPECT_EQ(CheckBoxThemeState(B::cbChecked, c.disabled, c.pressed, c.hot), c.checked);
    EXPECT_EQ(CheckBoxThemeState(B::cbGrayed, c.disabled, c.pressed, c.hot), c.grayed);
  }
  B s = B::cbUnchecked;
  std::vector<B> seen;
  for (int i = 0; i < 3; ++i) seen.push_back(s = NextGrayedState(s));
  EXPECT_EQ(seen, (std::vector<B>{B::cbGrayed, B::cbChecked, B::cbUnchecked}));
}

TEST(HotLabel, TextRectangleByAlignment) {
  // A label of 100 x 20 with a text of 40 x 14.
  EXPECT_EQ(HotLabelTextRect(100, 20, 40, 14, THorzAlign::left, TVertAlign::top), (TRectI{0, 0, 40, 14}));
  EXPECT_EQ(HotLabelTextRect(100, 20, 40, 14, THorzAlign::right, TVertAlign::bottom), (TRectI{60, 6, 100, 20}));
  // Centring starts at (100 - 40) / 2 = 30 and (20 - 14) / 2 = 3, and the far edges are 69 and 16,
  // one less than 30 + 40 and 3 + 14. The two rows above keep the full 40 x 14.
  EXPECT_EQ(HotLabelTextRect(100, 20, 40, 14, THorzAlign::center, TVertAlign::center), (TRectI{30, 3, 69, 16}));
}

TEST(HotLabel, MarginAndWidthRules) {
  EXPECT_TRUE(HotLabelAcceptsMargin(49, 100));
  EXPECT_TRUE(HotLabelAcceptsMargin(-10, 100));  // taken as 10
  EXPECT_FALSE(HotLabelAcceptsMargin(50, 100));
  // Twice the margin may equal the width here, so 20 passes and 19 doesn't, whereas a margin of 50
  // in a width of 100 is refused above. With the last argument false the margin isn't weighed.
  EXPECT_FALSE(HotLabelAcceptsWidth(19, 10, true));
  EXPECT_TRUE(HotLabelAcceptsWidth(20, 10, true));
  EXPECT_TRUE(HotLabelAcceptsWidth(5, 10, false));
}

TEST(SpinEdit, MaxLengthCountsTheLongerBound) {
  // The minus sign counts as a character, so -100 needs 4 and -5 needs as many as 10 does.
  EXPECT_EQ(SpinMaxLength(10, 1000), 4);
  EXPECT_EQ(SpinMaxLength(-5, 10), 2);
  EXPECT_EQ(SpinMaxLength(-100, 5), 4);
  EXPECT_EQ(SpinMaxLength(0, 0), 1);
}

TEST(SpinEdit, TextBroughtIntoTheRange) {
  // The position is the value held before the edit. It comes back when the text isn't a number,
  // while a number outside min..max goes to the nearer bound.
  struct Case {
    std::u16string text;
    int position, min, max;
    int expected;
    bool beep;
    std::u16string rewritten;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {u"123", 50, 10, 1000, 123, false, u"123"},  {u"5000", 50, 10, 1000, 1000, true, u"1000"},
      {u"5", 50, 10, 1000, 10, true, u"10"},       {u"abc", 50, 10, 1000, 50, true, u"50"},
      {u"", 50, 10, 1000, 50, true, u"50"},        {u"12a", 50, 10, 1000, 50, true, u"50"},
      {u"-3", 0, -5, 10, -3, false, u"-3"},        {u"+7", 0, -5, 10, 7, false, u"7"},
      {u"-", 4, -5, 10, 4, true, u"4"},            {u"99999999999", 50, 10, 1000, 50, true, u"50"},
      {u"-2147483648", 0, -5, 10, -5, true, u"-5"}, {u"$20", 50, 10, 1000, 32, false, u"32"},  // hex, as the string layer reads
  };
  // clang-format on
  for (const Case& c : cases) {
    // The beep marks a refused or clamped text, not a rewritten one: +7 becomes 7 and $20 becomes
    // 32 in silence. -2147483648 still fits an int and is clamped to -5, while 99999999999 doesn't
    // fit, counts as no number and leaves 50.
    TSpinChange r = SpinTextChanged(c.text, c.position, c.min, c.max);
    std::string name(c.text.begin(), c.text.end());
    EXPECT_EQ(r.position, c.expected) << name;
    EXPECT_EQ(r.beep, c.beep) << name;
    EXPECT_EQ(r.text, c.rewritten) << name;
  }
}

TEST(SpinEdit, DigitOverwritesInsideTheText) {
  TDigitOverwrite r;
  ASSERT_TRUE(SpinOverwriteDigit(u"123", 0, 0, u'9', r));
  EXPECT_EQ(r.text, u"923");
  EXPECT_EQ(r.sel_start, 1);
  EXPECT_EQ(r.sel_length, 0);
  // With "23" selected only the 2 is overwritten. The 3 stays in the text and remains selected,
  // hence start 2 and length 1.
  ASSERT_TRUE(SpinOverwriteDigit(u"123", 1, 2, u'5', r));
  EXPECT_EQ(r.text, u"153");
  EXPECT_EQ(r.sel_start, 2);
  EXPECT_EQ(r.sel_length, 1);
  EXPECT_FALSE(SpinOverwriteDigit(u"123", 3, 0, u'5', r)) << "at the end: typed as usual";
}

}  // namespace
