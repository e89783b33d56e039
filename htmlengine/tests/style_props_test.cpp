// Style values: colours, lengths, font sizes, storing, inheritance,
// queries and box conversions.
#include <gtest/gtest.h>

#include <climits>

#include "htmlengine/colors.h"
#include "htmlengine/tests/platform_fakes.h"
#include "htmlengine/style_convert.h"
#include "htmlengine/style_props.h"

using namespace htmlengine;
using namespace htmlengine::testing;
using V = TStyleValue;

// Results hold red in the low byte, so "#AABBCC" becomes 0xCCBBAA. Parts of rgb() are clamped to
// 0..255: (300, -5, 12) gives 255, 0 and 12, hence 0x0C00FF. Percentages are of 255, so 20% is 51,
// or 0x33. A part that is no number counts as 0, but a missing closing bracket fails the whole
// colour.
TEST(ParseColor, Table) {
  // clang-format off
  struct Row {
    const char* text;
    bool hashRequired;
    bool ok;
    uint32_t color;
  } rows[] = {
      {"#abc", true, true, 0xCCBBAA},      {"#AABBCC", true, true, 0xCCBBAA},
      {"abc", false, true, 0xCCBBAA},      {"abc", true, false, 0},
      {"#12", true, true, 0x221100},       // "12" doubles to "1122"
      {"12", false, true, 0x221100},       {"rgb(100%, 0%, 20%)", true, true, 0x3300FF},
      {"rgb(300, -5, 12)", true, true, 0x0C00FF}, {"RGB( 1 ,2, x )", true, true, 0x000201},
      {"rgb(1,2", true, false, 0},         {"TRANSPARENT", true, true, kNoColor},
      {"highlighttext", true, true, 0x8000000E}, {"AppWorkspace", true, true, 0x8000000C},
      {"red", true, true, 0x0000FF},       {"  Navy ", true, true, 0x800000},
      {"grey", true, true, 0x808080},      {"yellowgreen", true, true, 0x32CD9A},
      {"", false, false, 0},               {"#xyz", true, false, 0},
      {"#", true, false, 0},               {"#ff0000 ", true, true, 0x0000FF},
      {"inherit", false, false, 0},
  };
  // clang-format on
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    // The preset value shows that a failed parse leaves the caller's variable untouched.
    uint32_t c = 0xDEADBEEF;
    EXPECT_EQ(StyleUn::ParseColor(r.text, r.hashRequired, c), r.ok);
    EXPECT_EQ(c, r.ok ? r.color : 0xDEADBEEF);
  }
}

TEST(ParseColor, MemoryKeepsTheHashRequirement) {
  uint32_t c;
  // The same text is parsed twice with a different flag. A result remembered from the first call
  // must not let the second one succeed without its "#".
  ASSERT_TRUE(StyleUn::ParseColor("00ff00", false, c));
  EXPECT_FALSE(StyleUn::ParseColor("00ff00", true, c));
}

TEST(ParseColor, PaletteFlagOnlyForHexOnSmallScreens) {
  FakeScreen screen;
  // The fake screen is declared before the ScopedPlatform that gets its address, so it is
  // destroyed after it. At 8 bits a hex colour carries 0x02 in its top byte, while names and rgb()
  // stay plain.
  screen.bits = 8;
  ScopedPlatform p(nullptr, &screen);
  uint32_t c;
  ASSERT_TRUE(StyleUn::ParseColor("#ff0000", true, c));
  EXPECT_EQ(c, 0x020000FFu);
  ASSERT_TRUE(StyleUn::ParseColor("red", true, c));
  EXPECT_EQ(c, 0x0000FFu);
  ASSERT_TRUE(StyleUn::ParseColor("rgb(255,0,0)", true, c));
  EXPECT_EQ(c, 0x0000FFu);
  EXPECT_EQ(ScreenFacts().colorBits, 8);
  EXPECT_TRUE(ScreenFacts().usePalette);
}

TEST(ScreenFacts, ColourBits) {
  struct Row {
    int bpp, planes, bits;
  } rows[] = {{1, 1, 4}, {4, 1, 4}, {1, 4, 4}, {8, 1, 8}, {16, 1, 24}, {32, 1, 24}};
  // Bits and planes count together: 1 bit on 4 planes gives 4, as does 4 bits on one plane. A
  // single bit is raised to 4, and both 16 and 32 come out as 24.
  for (const auto& r : rows) EXPECT_EQ(ColorBitsFor(r.bpp, r.planes), r.bits);
  FakeScreen screen;  // 32 bits, 1 plane as Wine reports
  ScopedPlatform p(nullptr, &screen);
  EXPECT_EQ(ScreenFacts().colorBits, 24);
  EXPECT_EQ(ScreenFacts().paletteFlag, 0u);
  EXPECT_FALSE(ScreenFacts().usePalette);
}

// Lengths use 96 pixels to the inch, so 12pt is 12 * 96 / 72 = 16. The call passes 16 as the em
// size and 8 as the ex size, making 3ex 24.
TEST(Conversions, LengthToPixels) {
  // clang-format off
  struct Row {
    const char* text;
    bool relative;
    // The base serves percentages, and also bare numbers when relative is set: "12" with base 3 is
    // then 36, otherwise 12. Text that is no length gives def, but an empty string gives 0 even
    // where def is 5.
    int base, def, expect;
  } rows[] = {
      {"12pt", false, 0, 0, 16},  {"1in", false, 0, 0, 96},      {"2.54cm", false, 0, 0, 96},
      {"25.4mm", false, 0, 0, 96}, {"1pc", false, 0, 0, 16},     {"10px", false, 0, 0, 10},
      {"2em", false, 0, 0, 32},   {"3ex", false, 0, 0, 24},      {"1.5em", false, 0, 0, 24},
      {"50%", false, 200, 0, 100}, {"auto", false, 0, -7, -7},   {"thin", false, 0, 4, 4},
      {"12", false, 3, 0, 12},    {"12", true, 3, 0, 36},        {" 7 px ", false, 0, 0, 7},
      {"-4px", false, 0, 0, -4},  {".5em", false, 0, 0, 8},      {"", false, 0, 5, 0},
      // Huge numbers saturate instead of overflowing.
      {"99999999999px", false, 0, 0, INT_MAX}, {"-99999999999px", false, 0, 0, INT_MIN},
      {"99999999999", true, 1000, 0, INT_MAX}, {"1e30px", false, 0, -1, -1},
  };
  // clang-format on
  for (const auto& r : rows)
    EXPECT_EQ(StyleUn::LengthToPixels(r.text, r.relative, r.base, 16, 8, r.def), r.expect) << r.text;
}

TEST(Conversions, FontSizeToPoints) {
  // The default size is set without an object, so it outlives this test; setting it here keeps the
  // expected sizes independent of which tests ran before.
  StyleUn::SetDefaultFontSize(12);
  // clang-format off
  struct Row {
    const char* text;
    // Relative sizes work from previous: with 10, "2em" is 20 and "50%" is 5. A bare number is
    // taken as pixels, so "16" is 16 * 72 / 96 = 12 points. Unknown text gives 12 and not the
    // previous 10.
    double previous, points;
  } rows[] = {
      {"larger", 12, 15},  {"smaller", 12, 9},  {"medium", 10, 14.4}, {"16px", 10, 12},
      {"16", 10, 12},      {"12pt", 10, 12},    {"1in", 10, 72},      {"2.54cm", 10, 72},
      {"1pc", 10, 12},     {"2em", 10, 20},     {"1ex", 10, 5},       {"50%", 10, 5},
      {"xx-small", 10, 8}, {"x-small", 10, 10}, {"small", 10, 12},    {"large", 10, 18},
      {"x-large", 10, 24}, {"xx-large", 10, 36}, {"bogus", 10, 12},
  };
  // clang-format on
  for (const auto& r : rows) EXPECT_NEAR(StyleUn::FontSizeToPoints(r.text, r.previous), r.points, 1e-9) << r.text;
}

TEST(Properties, StoreValue) {
  struct Row {
    const char* name;
    const char* value;
    int index;
    // V() stands for a slot that stays empty. What a bad colour leaves depends on the property:
    // nothing for color, kNoColor for the background and IntNull for a border side. Five hex
    // digits are filled with a zero in front, so "#12345" reads as 01, 23, 45.
    V expect;
  } rows[] = {
      {"color", "red", Color, V::Int(0x0000FF)},
      {"color", "inherit", Color, V()},  // no colour: color stays unset
      {"color", "#12345", Color, V::Int(0x452301)},
      {"background-color", "bogus", BackgroundColor, V::Int(kNoColor)},
      {"border-top-color", "bogus", BorderTopColor, V::Int(IntNull)},
      {"visibility", "hidden", Visibility, V::Int(1)},
      {"visibility", "collapse", Visibility, V()},
      {"text-transform", "uppercase", TextTransform, V::Int(1)},
      {"text-transform", "capitalize", TextTransform, V::Int(0)},
      {"word-wrap", "anything", WordWrap, V::Text("normal")},
      {"word-wrap", "break-word", WordWrap, V::Text("break-word")},
      {"font-variant", "italic", FontVariant, V()},
      {"font-variant", "small-caps", FontVariant, V::Text("small-caps")},
      {"font-size", "12pt", FontSize, V::Text("12pt")},
      {"no-such-property", "1", FontSize, V()},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.name) + ": " + r.value);
    TProperties p;
    p.StoreValueByName(r.name, r.value);
    EXPECT_EQ(p.Props[r.index], r.expect);
  }
  TProperties p;
  // The shorthand fills its own slot and those of the four sides. The steps below go on with the
  // same object, so their order matters.
  p.StoreValueByName("border-color", "red");
  for (int i : {BorderColor, BorderTopColor, BorderRightColor, BorderBottomColor, BorderLeftColor})
    EXPECT_EQ(p.Props[i], V::Int(0x0000FF));
  p.StoreValueByName("border-style", "solid");
  for (int i : {BorderStyle, BorderTopStyle, BorderRightStyle, BorderBottomStyle, BorderLeftStyle})
    EXPECT_EQ(p.Props[i], V::Text("solid"));
  // Setting one side to "none" leaves the common BorderStyle alone, whereas "dashed" on the left
  // side below replaces it.
  p.StoreValueByName("border-top-style", "none");
  EXPECT_EQ(p.Props[BorderTopStyle], V::Text("none"));
  EXPECT_EQ(p.Props[BorderStyle], V::Text("solid"));
  p.StoreValueByName("border-left-style", "dashed");
  EXPECT_EQ(p.Props[BorderStyle], V::Text("dashed"));
}

TEST(Properties, TaggedValuesStayApart) {
  // The kind of a value is part of comparing it, so a stored 0 is not mistaken for an unset
  // property.
  EXPECT_NE(V::Int(0), V());
  EXPECT_NE(V::Real(12.0), V::Text("12"));
  EXPECT_EQ(V::Real(12.5).ToText(), "12.5");
  EXPECT_EQ(V::Int(-3).ToText(), "-3");
}

TEST(Properties, GetClearAnswersOnce) {
  TProperties p;
  p.StoreValue(Clear, "both");
  int c = -1;
  // Reading the clear value uses it up: the first call returns true with the code 3 for "both",
  // the second returns false. A caller must keep the result if it needs it again.
  EXPECT_TRUE(p.GetClear(c));
  EXPECT_EQ(c, 3);
  EXPECT_FALSE(p.GetClear(c));
}

TEST(Properties, Inherit) {
  TProperties parent;
  // What is handed down depends on the tags of parent and child, so the test changes PropTag on
  // one parent and inherits from it again with new children.
  parent.PropTag = "span";
  parent.StoreValue(MarginLeft, "5px");
  parent.StoreValue(PaddingTop, "3px");
  parent.StoreValue(BorderStyle, "solid");
  parent.StoreValue(BackgroundColor, "red");
  parent.StoreValue(Color, "blue");
  parent.StoreValue(WordWrap, "break-word");
  parent.EmSize = 17;
  TProperties child;
  child.Inherit("b", parent);
  EXPECT_EQ(child.Props[MarginLeft], V::Text("5px"));
  EXPECT_EQ(child.Props[PaddingTop], V::Text("3px"));
  EXPECT_EQ(child.Props[BackgroundColor], V::Int(0x0000FF));
  EXPECT_EQ(child.Props[BorderTopStyle], V::Text("solid"));
  EXPECT_TRUE(child.Props[BorderStyle].IsEmpty());  // not from a span
  EXPECT_EQ(child.EmSize, 17);
  // The ex size is half the em size, rounded down: 17 / 2 gives 8.
  EXPECT_EQ(child.ExSize, 8);

  parent.PropTag = "tbody";
  // The Originals mark is handed down along with the value for a tr in a tbody, but not for the
  // table in a div further down, although the parent's mark is still set there.
  parent.Originals[Color] = true;
  TProperties row;
  row.Inherit("tr", parent);
  EXPECT_EQ(row.Props[BorderStyle], V::Text("solid"));
  EXPECT_EQ(row.Props[MarginLeft], V::Text("5px"));
  EXPECT_TRUE(row.Originals[Color]);
  EXPECT_FALSE(row.Originals[MarginLeft]);

  parent.PropTag = "div";
  TProperties table;
  // A table starts afresh for word wrap, margins, background and border style, yet still takes the
  // text colour. The paragraph below, from the same parent, keeps "break-word", so the reset
  // belongs to the table and not to the div.
  table.Inherit("table", parent);
  EXPECT_EQ(table.Props[WordWrap], V::Text("normal"));
  EXPECT_EQ(table.Props[MarginLeft], V::Int(IntNull));
  EXPECT_TRUE(table.Props[BackgroundColor].IsEmpty());
  EXPECT_TRUE(table.Props[BorderStyle].IsEmpty());
  EXPECT_EQ(table.Props[Color], V::Int(0xFF0000));
  EXPECT_FALSE(table.Originals[Color]);
  TProperties p;
  p.Inherit("p", parent);
  EXPECT_EQ(p.Props[WordWrap], V::Text("break-word"));
}

TEST(Properties, Queries) {
  TProperties p;
  int a = -1;
  EXPECT_FALSE(p.GetVertAlign(a));
  p.StoreValue(VerticalAlign, "super");
  EXPECT_TRUE(p.GetVertAlign(a));
  EXPECT_EQ(a, 9);
  p.StoreValue(Float, "right");
  EXPECT_TRUE(p.GetFloat(a));
  EXPECT_EQ(a, 6);
  p.StoreValue(ListStyleType, "upper-roman");
  EXPECT_EQ(p.GetListStyleType(), 9);
  p.StoreValue(Position, "relative");
  EXPECT_EQ(p.GetPosition(), 2);
  EXPECT_EQ(p.GetVisibility(), 2);
  p.StoreValue(ZIndex, " 7 ");
  EXPECT_EQ(p.GetZIndex(), 7);
  p.StoreValue(LineHeight, "1.5");
  // A bare number multiplies the font height passed in, 1.5 * 10 = 15, while a length such as 20px
  // is used as it is.
  EXPECT_EQ(p.GetLineHeight(10), 15);
  p.StoreValue(LineHeight, "20px");
  EXPECT_EQ(p.GetLineHeight(10), 20);
  p.StoreValue(TextIndent, "10%");
  bool percent = false;
  // A percentage comes back unresolved as 10 with the flag set, so the caller has to apply it to a
  // width itself.
  EXPECT_EQ(p.GetTextIndent(percent), 10);
  EXPECT_TRUE(percent);
  p.StoreValue(TextIndent, "2em");
  // The em size may be set after the value is stored, because the text is converted when it is
  // read: 2 * 10 = 20. The flag is also cleared again here.
  p.EmSize = 10;
  EXPECT_EQ(p.GetTextIndent(percent), 20);
  EXPECT_FALSE(percent);
  p.StoreValue(BackgroundImage, "url('pic.gif')");
  std::string url;
  EXPECT_TRUE(p.GetBackgroundImage(url));
  EXPECT_EQ(url, "pic.gif");
  p.StoreValue(BackgroundImage, "none");
  // "none" counts as a given background, so the result is true with an empty URL. Callers have to
  // check the string as well as the result.
  EXPECT_TRUE(p.GetBackgroundImage(url));
  EXPECT_EQ(url, "");
  EXPECT_EQ(StyleUn::UrlFromValue(V::Text("url(\"a b.gif\")")), "a b.gif");
  EXPECT_EQ(StyleUn::UrlFromValue(V::Text("none")), "");
  EXPECT_EQ(StyleUn::UrlFromValue(V::Int(3)), "");
  EXPECT_EQ(p.GetForegroundColor(), kNoColor);  // set flag off
  p.StoreValue(Color, "red");
  // The stored colour is reported here once its Originals mark is set by hand, as storing into a
  // properties set is separate from marking the value as the element's own.
  p.Originals[Color] = true;
  EXPECT_EQ(p.GetForegroundColor(), 0x0000FFu);
}

TEST(Properties, BackgroundPosition) {
  struct Row {
    const char* position;
    PositionRec::Kind h;
    int hv;
    PositionRec::Kind v;
    int vv;
  } rows[] = {
      {"10px 20px", PositionRec::Pixels, 10, PositionRec::Pixels, 20},
      {"left", PositionRec::Left, 0, PositionRec::Center, 0},
      {"50%", PositionRec::Percent, 50, PositionRec::Center, 0},
      {"center", PositionRec::Center, 0, PositionRec::Center, 0},
      {"right bottom", PositionRec::Right, 0, PositionRec::Bottom, 0},
      {"top 30px", PositionRec::Pixels, 30, PositionRec::Top, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.position);
    TProperties p;
    p.StoreValue(BackgroundPosition, r.position);
    // Element 0 is the horizontal position and element 1 the vertical one. With a single value the
    // vertical one becomes Center, and "top 30px" is put in order so that 30 ends up horizontal.
    PositionRecArray a = p.GetBackgroundPos(16, 8);
    EXPECT_EQ(a[0].kind, r.h);
    EXPECT_EQ(a[0].value, r.hv);
    EXPECT_EQ(a[1].kind, r.v);
    EXPECT_EQ(a[1].value, r.vv);
  }
  TProperties p;
  PositionRecArray a = p.GetBackgroundPos(16, 8);
  EXPECT_EQ(a[0].kind, PositionRec::Pixels);
  EXPECT_EQ(a[1].kind, PositionRec::Pixels);
  EXPECT_TRUE(a[0].repeat && a[1].repeat);
  // With nothing stored the image repeats both ways. "repeat-x" switches off the vertical element
  // only, while "fixed", here with blanks around it, marks both.
  p.StoreValue(BackgroundRepeat, "repeat-x");
  p.StoreValue(BackgroundAttachment, " fixed ");
  a = p.GetBackgroundPos(16, 8);
  EXPECT_TRUE(a[0].repeat);
  EXPECT_FALSE(a[1].repeat);
  EXPECT_TRUE(a[0].fixed && a[1].fixed);
}

namespace {
TBoxArray Box(std::initializer_list<std::pair<int, const char*>> texts) {
  TProperties p;
  // Values are stored in the order listed, so a common BorderStyle has to come before a single
  // side that should differ from it.
  for (const auto& t : texts) p.StoreValue(t.first, t.second);
  return p.GetBoxArray();
}
// Margin arrays start at kBoxFirst, so the offset must come off a property index; index must not
// lie below kBoxFirst.
int At(const TMarginArray& m, int index) { return m[index - kBoxFirst]; }
}  // namespace

// The box values read back every value a properties set holds at its
// position, also the ones kept sparse as an element's starting values.
TEST(Conversions, BoxArrayReadsBackEveryValue) {
  TProperties p;
  p.StoreValue(MarginLeft, "3px");
  p.StoreValue(BorderTopStyle, "solid");
  p.StoreValue(BorderLeftStyle, "none");
  p.Props[PaddingTop].Clear();  // empty where an element starts with IntNull
  p.Props[BackgroundColor] = TStyleValue::Int(0x112233);
  TBoxArray box = p.GetBoxArray();
  for (int i = kBoxFirst; i <= LeftPos; ++i) {
    SCOPED_TRACE(StyleUn::PropertyName(i));
    const TStyleValue& v = box[static_cast<std::size_t>(i - kBoxFirst)];
    // Border styles are the exception to reading back unchanged: the box holds their numeric
    // codes. The left side's "none" and the two sides never set both give 0.
    if (i >= BorderTopStyle && i <= BorderLeftStyle)
      EXPECT_EQ(v, TStyleValue::Int(i == BorderTopStyle ? StyleUn::BorderStyleCode("solid") : 0));
    else EXPECT_EQ(v, p.Props[i]);
  }
  // Setting a value back to the starting one and over a kept one.
  const std::size_t left = MarginLeft - kBoxFirst, top = MarginTop - kBoxFirst;
  box.Set(left, TStyleValue::Int(IntNull));
  box.Set(top, TStyleValue::Text("auto"));
  // Here an integer overwrites a text already set at the same place, and the later value must win.
  box.Set(top, TStyleValue::Int(7));
  EXPECT_EQ(box[left], TStyleValue::Int(IntNull));
  EXPECT_EQ(box[top], TStyleValue::Int(7));
  EXPECT_TRUE(box[PaddingTop - kBoxFirst].IsEmpty());
  EXPECT_TRUE(box[BorderColor - kBoxFirst].IsEmpty());
}

TEST(Conversions, ConvertMargins) {
  TMarginArray m{};
  int autos = -1;
  // The arguments after the box are the base width 500, the base height 400, the em size 16 and
  // the ex size 8.
  StyleUn::ConvertMargins(Box({}), 500, 400, 16, 8, m, autos);
  EXPECT_EQ(At(m, BackgroundColor), static_cast<int32_t>(kNoColor));
  EXPECT_EQ(At(m, MarginLeft), 0);
  EXPECT_EQ(At(m, PaddingTop), 0);
  EXPECT_EQ(At(m, BorderTopWidth), 0);  // no border style
  EXPECT_EQ(At(m, Width), Auto);
  EXPECT_EQ(At(m, TopPos), Auto);
  // Width and TopPos are both Auto here but autos is 1; below, with Width and MarginLeft auto, it
  // is 2. An automatic position is thus not counted.
  EXPECT_EQ(autos, 1);

  struct Row {
    const char* width;
    int expect;
  } widths[] = {{"thin", 2}, {"medium", 4}, {"thick", 6}, {"3px", 3}, {"bogus", 4}};
  for (const auto& r : widths) {
    // A border style has to be given, as without one the width comes out as 0 whatever was asked
    // for. An unknown width falls back to medium, which is 4.
    StyleUn::ConvertMargins(Box({{BorderStyle, "solid"}, {BorderTopWidth, r.width}}), 500, 400, 16, 8, m, autos);
    EXPECT_EQ(At(m, BorderTopWidth), r.expect) << r.width;
    EXPECT_EQ(At(m, BorderLeftWidth), 4) << "missing width is medium";
  }
  StyleUn::ConvertMargins(Box({{BorderStyle, "none"}, {BorderTopWidth, "thick"}}), 500, 400, 16, 8, m, autos);
  EXPECT_EQ(At(m, BorderTopWidth), 0);

  // A percentage height is of the base height, less borders and paddings.
  StyleUn::ConvertMargins(Box({{Height, "50%"},
                               {BorderStyle, "solid"},
                               {BorderTopWidth, "2px"},
                               {BorderBottomWidth, "3px"},
                               {PaddingTop, "10%"},
                               {PaddingBottom, "5px"},
                               {MarginLeft, "auto"},
                               {Width, "auto"},
                               {TopPos, "10%"}}),
                          500, 400, 16, 8, m, autos);
  EXPECT_EQ(At(m, PaddingTop), 50);  // of the base width
  // Half of 400 is 200; taking off the borders 2 and 3 and the paddings 50 and 5 leaves 140. The
  // top padding is 50 because its 10% is of the width 500.
  EXPECT_EQ(At(m, Height), 200 - 2 - 3 - 50 - 5);
  EXPECT_EQ(At(m, TopPos), 40);  // of the base height
  EXPECT_EQ(At(m, MarginLeft), Auto);
  EXPECT_EQ(autos, 2);

  StyleUn::ConvertMargins(Box({{Width, "99999999999px"}, {Height, "99999999999%"}}), 500, 400, 16, 8, m, autos);
  EXPECT_EQ(At(m, Width), INT_MAX);
  EXPECT_EQ(At(m, Height), INT_MAX);
}

TEST(Conversions, BlockMarginsPaddingsAndObjects) {
  TProperties p;
  // AutoParagraph is put in directly as an integer. It yields a margin of 14 and sets the
  // automatic flag, while the bottom margin of 2em is 2 * 16 = 32 with the flag off.
  p.Props[MarginTop] = V::Int(AutoParagraph);
  p.StoreValue(MarginBottom, "2em");
  int32_t top, bottom;
  bool ta, ba;
  StyleUn::ConvertBlockMargins(p.GetBoxArray(), 100, 16, 8, top, bottom, ta, ba);
  EXPECT_EQ(top, 14);
  EXPECT_TRUE(ta);
  EXPECT_EQ(bottom, 32);
  EXPECT_FALSE(ba);

  std::array<int32_t, 4> pad;
  StyleUn::ConvertPaddings(Box({{PaddingTop, "10%"}, {PaddingRight, "5px"}}), 16, 8, pad);
  // Percentages come back negated, so 10% is -10, and a missing padding is -1. The caller must
  // look at the sign before using a value as pixels.
  EXPECT_EQ(pad, (std::array<int32_t, 4>{-10, 5, -1, -1}));

  TMarginArray m{};
  // The percentage margin is of the base width: 10% of 300 is 30. Unlike ConvertMargins, which
  // turns a missing margin into 0, this conversion leaves IntNull in place.
  StyleUn::ConvertObjectMargins(Box({{MarginLeft, "10%"}, {Width, "auto"}, {Height, "20px"}}), 300, 1000, 16, 8, m);
  EXPECT_EQ(At(m, MarginLeft), 30);
  EXPECT_EQ(At(m, MarginTop), IntNull);  // missing stays missing
  EXPECT_EQ(At(m, Width), Auto);
  EXPECT_EQ(At(m, Height), 20);
}

TEST(Properties, AssignCharSet) {
  FakeMapper mapper;
  // The fake mapper answers 0 for 128 and 1. Asking for 128 therefore ends with charset 0 and code
  // page 1252, while 1 keeps its own number and still gets 1252.
  mapper.map = [](int c) { return c == 128 || c == 1 ? 0 : c; };  // no CJK font
  ScopedPlatform p(nullptr, nullptr, &mapper);
  // clang-format off
  struct Row {
    int asked, charset, codePage;
  } rows[] = {{31, 238, 28592}, {0, 0, 1252},  {204, 204, 1251}, {128, 0, 1252},
              {1, 1, 1252},     {2, 2, 0},     {77, 77, 2},      {255, 255, 1},
              {186, 186, 1257}, {99, 99, 4242}};
  // clang-format on
  for (const auto& r : rows) {
    TProperties props;
    // The preset code page makes it visible when nothing is assigned: charset 99 has no page of
    // its own here, so 4242 remains.
    props.CodePage = 4242;
    props.AssignCharSet(r.asked);
    EXPECT_EQ(props.CharSet, r.charset) << r.asked;
    EXPECT_EQ(props.CodePage, r.codePage) << r.asked;
  }
  TProperties u;
  u.AssignUTF8();
  EXPECT_EQ(u.CodePage, 65001);
  EXPECT_EQ(u.CharSet, 0);
}

TEST(Conversions, Codes) {
  EXPECT_EQ(StyleUn::AlignmentFromString("AbsMiddle"), 2);
  EXPECT_EQ(StyleUn::AlignmentFromString("justify"), 7);
  EXPECT_EQ(StyleUn::AlignmentFromString("x"), 0);
  EXPECT_EQ(StyleUn::BorderStyleCode("double"), 8);
  EXPECT_EQ(StyleUn::BorderStyleCode("ridge"), 5);
  // An unknown style gives 0, the same code as "none" in a box array.
  EXPECT_EQ(StyleUn::BorderStyleCode("wavy"), 0);
  TProperties p;
  p.StoreValue(BorderStyle, "dotted");
  TBoxArray box = p.GetBoxArray();
  EXPECT_EQ(box[BorderTopStyle - kBoxFirst], V::Int(7));
  EXPECT_EQ(p.BorderStyleNotBlank(), 7);
}
