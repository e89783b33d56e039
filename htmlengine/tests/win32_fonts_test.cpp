// Fonts over GDI with the prefix's fonts (Arial, Times New Roman and
// Courier New replaced by the Liberation fonts; Wine's symbol font loaded
// by the test), and the tokenizer with the system's code pages.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

#include "htmlengine/win32/gdi_fonts.h"
#include "htmlengine/my_font.h"
#include "htmlengine/style_props.h"
#include "htmlengine/tests/token_stream.h"
#include "htmlengine/win32/win_platform.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// Wine's own symbol font, from Debian's fonts-wine, for this process only.
const wchar_t kSymbolFont[] = L"Z:\\usr\\share\\wine\\fonts\\symbol.ttf";

class GdiFonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstallWin32Platform();
    InstallWin32Fonts();
    symbolLoaded = AddFontResourceExW(kSymbolFont, FR_PRIVATE, nullptr) > 0;
  }
  static void TearDownTestSuite() {
    if (symbolLoaded) RemoveFontResourceExW(kSymbolFont, FR_PRIVATE, nullptr);
  }
  static bool symbolLoaded;
};
bool GdiFonts::symbolLoaded = false;

TEXTMETRICW MetricsOf(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm;
}

std::wstring FaceOf(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return face;
}

std::unique_ptr<TMyFont> FontOf(TProperties& props, const char* face, double points, uint8_t charset) {
  props.FontName = face;
  props.Props[FontSize] = TStyleValue::Real(points);
  props.CharSet = charset;
  return props.GetFont();
}

}  // namespace

TEST_F(GdiFonts, TwelvePointsMeasuredFromTheChosenFont) {
  ASSERT_EQ(ScreenFacts().pixelsPerInch, 96);
  struct Row {
    const char* face;
    const wchar_t* realised;  // the replacement answers under its own name
  } rows[] = {{"Arial", L"Arial"}, {"Times New Roman", L"Times New Roman"}, {"Courier New", L"Courier New"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.face);
    TProperties props;
    std::unique_ptr<TMyFont> font = FontOf(props, r.face, 12, 0);
    EXPECT_EQ(font->Height, -16);
    HFONT handle = FontHandle(font->Realised());
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(FaceOf(handle), r.realised);
    TEXTMETRICW tm = MetricsOf(handle);
    EXPECT_EQ(font->tmHeight, tm.tmHeight);
    EXPECT_EQ(font->tmDescent, tm.tmDescent);
    EXPECT_EQ(font->tmExternalLeading, tm.tmExternalLeading);
    EXPECT_EQ(font->tmAveCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(font->tmMaxCharWidth, tm.tmMaxCharWidth);
    EXPECT_EQ(font->tmCharset, tm.tmCharSet);
    EXPECT_EQ(props.EmSize, tm.tmHeight - tm.tmInternalLeading);
    EXPECT_EQ(props.ExSize, props.EmSize / 2);
  }
  // Courier New stays fixed-pitch through its replacement.
  TProperties mono;
  std::unique_ptr<TMyFont> courier = FontOf(mono, "Courier New", 12, 0);
  TEXTMETRICW tm = MetricsOf(FontHandle(courier->Realised()));
  EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // set means variable
}

TEST_F(GdiFonts, FamilyListsFindThePrefixFonts) {
  // The replacements make the three faces enumerable under their own names;
  // Helvetica and Lucida Handwriting are absent.
  struct Row {
    const char* families;
    const char* found;
  } rows[] = {{"Helvetica, sans-serif", "Arial"},
              {"cursive, 'times new roman'", "Times New Roman"},
              {"\"nosuch\", monospace", "Courier New"},
              {"nosuch, cursive", ""}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.families);
    EXPECT_EQ(StyleUn::FirstInstalledFont(r.families), r.found);
  }
}

TEST_F(GdiFonts, CharsetProbe) {
  ASSERT_TRUE(symbolLoaded) << "fonts-wine's symbol.ttf is needed";
  // The symbol font keeps the symbol set whatever was asked.
  for (uint8_t asked : {0, 238}) {
    SCOPED_TRACE(asked);
    TProperties props;
    std::unique_ptr<TMyFont> font = FontOf(props, "Symbol", 12, asked);
    EXPECT_EQ(font->Charset, 2);
    EXPECT_EQ(font->tmCharset, 2);
  }
  // Another font is measured in the set asked, which Liberation covers.
  TProperties props;
  std::unique_ptr<TMyFont> font = FontOf(props, "Arial", 12, 238);
  EXPECT_EQ(font->Charset, 238);
  EXPECT_EQ(font->tmCharset, 238);
  EXPECT_EQ(MetricsOf(FontHandle(font->Realised())).tmCharSet, 238);
}

TEST_F(GdiFonts, LetterSpacingFromTheMeasuredEm) {
  struct Row {
    const char* spacing;
    int32_t extra;  // -1: half the measured em
  } rows[] = {{"normal", 0}, {"0.5em", -1}, {"3px", 3}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.spacing);
    TProperties props;
    props.Props[LetterSpacing] = TStyleValue::Text(r.spacing);
    std::unique_ptr<TMyFont> font = FontOf(props, "Arial", 12, 0);
    TEXTMETRICW tm = MetricsOf(FontHandle(font->Realised()));
    int32_t expected =
        r.extra >= 0 ? r.extra : static_cast<int32_t>(std::lround(0.5 * (tm.tmHeight - tm.tmInternalLeading)));
    EXPECT_EQ(font->charExtra, expected);
  }
  // The canvas takes the font with its spacing and gives the context back.
  TProperties props;
  props.Props[LetterSpacing] = TStyleValue::Text("2px");
  std::unique_ptr<TMyFont> font = FontOf(props, "Arial", 12, 0);
  font->Color = 0x80000000 | COLOR_HIGHLIGHT;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ own = GetCurrentObject(dc, OBJ_FONT);
  {
    GdiTextCanvas canvas(dc);
    font->ApplyToCanvas(canvas);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), FontHandle(font->Realised()));
    EXPECT_EQ(GetTextCharacterExtra(dc), 2);
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_HIGHLIGHT));
    SIZE size{};
    GetTextExtentPoint32W(dc, L"Hello", 5, &size);
    EXPECT_EQ(canvas.Extent(u"Hello", 5), size.cx);
  }
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), own);
  EXPECT_EQ(GetTextCharacterExtra(dc), 0);
  DeleteDC(dc);
}

TEST_F(GdiFonts, CacheHandsOneObjectPerRequestAndFreesAll) {
  GdiFontSystem fonts;
  TFontSpec spec{"Arial", -16, 0, 0};
  IRealisedFont& a = fonts.Realise(spec);
  EXPECT_EQ(&fonts.Realise(spec), &a);
  EXPECT_EQ(&fonts.Realise(TFontSpec{"Arial", -16, 0, 0}), &a);
  std::vector<HFONT> handles{FontHandle(a)};
  for (int h = 10; h < 30; ++h)
    for (uint8_t style : {uint8_t(0), fsBold, uint8_t(fsItalic | fsUnderline)})
      handles.push_back(FontHandle(fonts.Realise(TFontSpec{"Times New Roman", -h, style, 0})));
  EXPECT_EQ(fonts.Count(), handles.size());
  DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  for (HFONT h : handles) ASSERT_EQ(GetObjectType(h), static_cast<DWORD>(OBJ_FONT));
  fonts.Clear();
  EXPECT_EQ(fonts.Count(), 0u);
  for (HFONT h : handles) EXPECT_EQ(GetObjectType(h), 0u);  // deleted
  if (before) {  // Wine 8 answers 0: the handles' types above show the freeing there
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before - handles.size());
  }
}

TEST_F(GdiFonts, TokenizerWithSystemCodePages) {
  FakeTokenizerHost host;
  // JIS and EUC-JP become Shift-JIS, read in code page 932.
  host.innermost = 932;
  EXPECT_EQ(TokenStream("\x1B$B\x46\x7C\x4B\x5C\x1B(B", host, true), "'\\u65e5\\u672c'@0,2");
  // A double-byte character takes the position of its lead byte.
  EXPECT_EQ(TokenStream("a\x93\xFA"
                        "b",
                        host, true),
            "'a\\u65e5b'@0,1,3");
  // References: 150 is a byte of the document's code page; a character
  // above the BMP goes through the system code page in quoted values.
  host.innermost = 65001;
  EXPECT_EQ(TokenStream("&#150;<a title=\"&#128512;\" name=&#128512;>", host),
            "'\\u2013' <60 1:title=\"??\"/0 63:name=\"\\xf0\\x9f\\x98\\x80\"/0>");
  EXPECT_EQ(GetACP(), 1252u);
}
