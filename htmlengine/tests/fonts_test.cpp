// Fonts: family lists, the property set's font with its charset probe,
// em and ex sizes and letter-spacing, and the font description of runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlengine/my_font.h"
#include "htmlengine/portable_fonts.h"
#include "htmlengine/style_props.h"
#include "htmlengine/tests/platform_fakes.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

using V = TStyleValue;

// Liberation Sans at -16 as Wine measures it.
TFontMetrics Sans(const TFontSpec& spec) {
  // GetFont is expected to take its em from this cell: Height less InternalLeading, 17 - 2, is the
  // EmSize of 15 tested below.
  TFontMetrics m;
  m.Height = 17;
  m.InternalLeading = 2;
  m.Descent = 4;
  m.Ascent = 13;
  m.ExternalLeading = 1;
  m.AveCharWidth = 7;
  m.MaxCharWidth = 30;
  // The set reported back decides whether GetFont asks twice. "Symbol" reports 2 whatever was
  // requested, the default set 1 is reported as 0, and another set comes back as requested.
  m.CharSet = spec.Name == "Symbol" ? 2 : (spec.CharSet == 1 ? 0 : spec.CharSet);
  return m;
}

}  // namespace

TEST(Fonts, FamilyLists) {
  FakeFonts fonts;
  fonts.names = {"Arial", "Times New Roman", "Courier New", "Verdana"};
  ScopedPlatform p(nullptr, nullptr, nullptr, &fonts);
  struct Row {
    const char* families;
    const char* found;
  } rows[] = {
      {"Helvetica, sans-serif", "Arial"},
      {"nosuch,  SERIF ", "Times New Roman"},
      {"'Courier New', x", "Courier New"},
      {"\"verdana\"", "Verdana"},
      {"cursive", ""},  // Lucida Handwriting is not installed
      {"nosuch, other", ""},
      {"", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.families);
    // Names are tried from left to right, and spaces, quotes and letter case do not matter. The
    // result is the installed spelling, so "verdana" in quotes gives Verdana, and an empty result
    // means that nothing in the list is installed.
    EXPECT_EQ(StyleUn::FirstInstalledFont(r.families), r.found);
  }
  // None installed: the set's fallback face.
  TProperties props;
  props.FontName = "Fallback";
  // No font installed above matches this family, so FillFontInfo has to fall back on FontName.
  props.Props[FontFamily] = V::Text("nosuch");
  ThtFontInfo info;
  props.FillFontInfo(info);
  EXPECT_EQ(info.iName, "Fallback");
}

TEST(Fonts, GetFontHeightProbeAndSizes) {
  FakeScreen screen;
  ScopedPlatform p(nullptr, &screen);
  struct Row {
    const char* name;
    int dpi;
    double points;
    const char* face;
    uint8_t asked;
    // Negative, as the height of the characters and not of the cell: points x dpi / 72, rounded.
    // 12 points at 96 dpi give 16, at 120 dpi 20, and 11 points at 96 dpi give 14.67, so 15.
    int32_t height;
    uint8_t charset;                    // the font's set
    // The first request is made with the default set 1. A second one with the asked set follows
    // only if that set is not 1 and the probe did not report a symbol font.
    std::vector<uint8_t> realisedSets;  // in order
  } rows[] = {
      {"12 pt at 96 dpi", 96, 12, "Arial", 0, -16, 0, {1, 0}},
      {"12 pt at 120 dpi", 120, 12, "Arial", 0, -20, 0, {1, 0}},
      {"11 pt rounds", 96, 11, "Arial", 0, -15, 0, {1, 0}},
      {"default set: probed once", 96, 12, "Arial", 1, -16, 1, {1}},
      {"East European asked", 96, 12, "Arial", 238, -16, 238, {1, 238}},
      {"a symbol font keeps its set", 96, 12, "Symbol", 0, -16, 2, {1}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    screen.dpi = r.dpi;
    SetEnginePlatform(nullptr, &screen, nullptr, nullptr, nullptr);
    // Each row has its own font system, so realised starts empty and holds this row's requests
    // alone.
    FakeFontSystem fonts;
    fonts.metrics = Sans;
    ScopedFonts f(&fonts);
    TProperties props;
    props.Props[FontSize] = V::Real(r.points);
    props.FontName = r.face;
    props.CharSet = r.asked;
    std::unique_ptr<TMyFont> font = props.GetFont();
    EXPECT_EQ(font->Height, r.height);
    EXPECT_EQ(font->Name, r.face);
    EXPECT_EQ(font->Charset, r.charset);
    std::vector<uint8_t> sets;
    for (const auto& s : fonts.realised) sets.push_back(s.CharSet);
    EXPECT_EQ(sets, r.realisedSets);
    // Metrics of the last measurement.
    EXPECT_EQ(props.EmSize, 15);
    EXPECT_EQ(props.ExSize, 7);
    EXPECT_EQ(font->tmHeight, 17);
    EXPECT_EQ(font->tmDescent, 4);
    EXPECT_EQ(font->tmExternalLeading, 1);
    EXPECT_EQ(font->tmAveCharWidth, 7);
    EXPECT_EQ(font->tmMaxCharWidth, 30);
    // The set the metrics reported, which can differ from Charset: when 1 is asked for, Charset
    // stays 1 while this one is 0. The std::string makes the comparison one of text and not of
    // pointers.
    EXPECT_EQ(font->tmCharset, r.face == std::string("Symbol") ? 2 : (r.asked == 1 ? 0 : r.asked));
  }
}

TEST(Fonts, GetFontStyleSpacingAndCache) {
  FakeFontSystem fonts;
  fonts.metrics = Sans;
  ScopedFonts f(&fonts);
  // clang-format off
  struct Row {
    const char* name;
    V spacing;
    int32_t extra;
  } rows[] = {
      {"normal", V::Text("normal"), 0},
      {"half an em", V::Text("0.5em"), 8},  // round(0.5 x 15)
      {"pixels", V::Text("3px"), 3},
      {"integer", V::Int(2), 2},
      {"none", V(), 0},
  };
  // clang-format on
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // A new set for each row, because GetFont keeps the font it has built and would hand out the
    // spacing of the row before.
    TProperties props;
    props.Props[LetterSpacing] = r.spacing;
    EXPECT_EQ(props.GetFont()->charExtra, r.extra);
  }

  TProperties props;
  props.FontName = "Arial";
  props.Props[FontWeight] = V::Text("700");
  props.Props[FontStyle] = V::Text("oblique");
  props.Props[TextDecoration] = V::Text("underline");
  props.Props[Color] = V::Color(0x123456);
  props.TheFontBGColor = 0x00FF00;
  // The rows above have already realised fonts in the same system, so the count is compared with
  // this one and not with zero.
  std::size_t before = fonts.realised.size();
  std::unique_ptr<TMyFont> a = props.GetFont();
  EXPECT_EQ(a->Style, fsBold | fsItalic | fsUnderline);
  EXPECT_EQ(a->Color, 0x123456u);
  EXPECT_EQ(a->bgColor, 0x00FF00u);
  // Built once: a second call is a copy without measuring again.
  std::size_t after = fonts.realised.size();
  std::unique_ptr<TMyFont> b = props.GetFont();
  // The caller owns each font it gets, so the cached one must not be handed out itself.
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(b->Style, a->Style);
  EXPECT_EQ(fonts.realised.size(), after);
  EXPECT_GT(after, before);
  // Link-state descriptions only when the set has them.
  TFontInfoArray states;
  states.Ar[LFHover].iName = "kept";
  // Without HasLinkFonts the call returns false and must leave the caller's array as it was, which
  // the name set beforehand shows.
  EXPECT_FALSE(props.CopyFontInfo(states));
  EXPECT_EQ(states.Ar[LFHover].iName, "kept");
  props.HasLinkFonts = true;
  props.LinkFonts = std::make_unique<TFontInfoArray>();
  props.LinkFonts->Ar[LFHover].iName = "hover";
  EXPECT_TRUE(props.CopyFontInfo(states));
  EXPECT_EQ(states.Ar[LFHover].iName, "hover");
  // A value set afterwards drops the cached font.
  props.AssignIfUnset(FontFamily, V::Text("Verdana"));
  // FontName is a plain field, and writing it does not by itself drop the cached font. The
  // AssignIfUnset before it does that, and the next GetFont then takes its face from FontName, not
  // from the Verdana in FontFamily.
  props.FontName = "Courier New";
  EXPECT_EQ(props.GetFont()->Name, "Courier New");
}

TEST(Fonts, PortableFontsAndCanvas) {
  IFontSystem& fonts = PortableFontSystem();
  // Fonts left by earlier users of this system would upset the count of 2 below.
  fonts.Clear();
  TFontSpec spec{"Arial", -16, fsBold, 0};
  IRealisedFont& a = fonts.Realise(spec);
  EXPECT_EQ(&fonts.Realise(spec), &a);  // same request, same object
  spec.Style = 0;
  EXPECT_NE(&fonts.Realise(spec), &a);
  EXPECT_EQ(fonts.Count(), 2u);
  fonts.Clear();
  EXPECT_EQ(fonts.Count(), 0u);

  TMyFont font;
  font.Height = -16;
  font.charExtra = 2;
  font.Color = 0x80000005;  // a system colour stays tagged for the canvas
  PortableTextCanvas canvas;
  font.ApplyToCanvas(canvas);
  // The letter spacing is added to every character, the last one included, so four characters take
  // exactly four times this width.
  int per = font.Realised().Metrics().AveCharWidth + 2;
  EXPECT_EQ(canvas.Extent(u"abcd", 4), 4 * per);
  EXPECT_EQ(canvas.color, 0x80000005u);
  int fit, fitWidth;
  // One pixel more than three characters need, so the fourth does not fit. The width returned is
  // that of the three that fit, not the limit given.
  ASSERT_TRUE(canvas.FitExtent(u"abcd", 4, 3 * per + 1, fit, fitWidth));
  EXPECT_EQ(fit, 3);
  EXPECT_EQ(fitWidth, 3 * per);
  // Absurd sizes stay in range.
  font.Height = INT32_MIN;
  // INT32_MIN has no positive counterpart in 32 bits, so simply negating the height would
  // overflow. The font is applied again because the canvas was last given the old height.
  font.ApplyToCanvas(canvas);
  EXPECT_GT(canvas.Extent(u"a", 1), 0);
  // With the spacing of 2 a character is at least 3 pixels wide, so a thousand million of them
  // pass INT32_MAX. The sum has to stop there and not wrap round.
  EXPECT_EQ(canvas.Extent(u"abc", 1000000000), INT32_MAX);
}
