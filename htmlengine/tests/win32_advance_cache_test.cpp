// The viewer's measuring canvas keeps character advances: every answer
// must be the system's own for the same font, spacing and text, also for
// text it hands back to the system and across font changes.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "htmlengine/win32/gdi_canvas.h"
#include "htmlengine/win32/gdi_fonts.h"
#include "htmlengine/win32/win_platform.h"

using namespace htmlengine;

namespace {

struct Case {
  const char* face;
  int32_t height;
  uint8_t style;
  int32_t extra;
};

// Every prefix width, every fit at a spread of widths, and the partial
// extents of each text, from the kept advances and from the system.
void ExpectSameAsSystem(GdiTextCanvas& kept, GdiTextCanvas& system, const std::u16string& text) {
  const int n = static_cast<int>(text.size());
  for (int count = 0; count <= n; ++count)
    ASSERT_EQ(kept.Extent(text.data(), count), system.Extent(text.data(), count)) << count;
  const int whole = system.Extent(text.data(), n);
  for (int width : {-1, 0, 1, 7, whole / 3, whole / 2, whole - 1, whole, whole + 10}) {
    int fit1 = -5, w1 = -5, fit2 = -5, w2 = -5;
    ASSERT_TRUE(kept.FitExtent(text.data(), n, width, fit1, w1));
    ASSERT_TRUE(system.FitExtent(text.data(), n, width, fit2, w2));
    EXPECT_EQ(fit1, fit2) << width;
    EXPECT_EQ(w1, w2) << width;
  }
  if (n == 0) return;
  std::vector<int32_t> a(static_cast<std::size_t>(n)), b(static_cast<std::size_t>(n));
  kept.PartialExtents(text.data(), n, a.data());
  system.PartialExtents(text.data(), n, b.data());
  EXPECT_EQ(a, b);
}

}  // namespace

TEST(AdvanceCache, AnswersAsTheSystemDoes) {
  InstallWin32Platform();
  GdiFontSystem& fonts = InstallWin32Fonts();
  // clang-format off
  const Case cases[] = {
      {"Arial", -13, 0, 0},               {"Arial", -16, fsBold, 0},      {"Times New Roman", -19, fsItalic, 0},
      {"Courier New", -12, 0, 3},         {"Tahoma", -11, fsBold | fsItalic, 1}, {"Arial", 15, fsUnderline, 0},
  };
  const std::u16string texts[] = {
      u"The quick brown fox jumps over the lazy dog.",
      u"AVATAR WAVE \u00e9l\u00e8ve \u00fcber Stra\u00dfe \u2014 \u201cquoted\u201d \u20ac 10",
      u"\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440",
      u"\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8\u3002",
      u"mixed \u05e9\u05dc\u05d5\u05dd and \u0645\u0631\u062d\u0628\u0627",  // right to left: the system's
      u"e\u0301 combining, tab\there",                                      // also the system's
      u"",
  };
  // clang-format on
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HDC plain = CreateCompatibleDC(screen);
  {
    GdiTextCanvas kept(dc), system(plain);
    kept.KeepAdvances();
    for (int round = 0; round < 2; ++round)  // the second round from kept blocks, fonts interleaved
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height) + " " + std::to_string(c.extra));
        IRealisedFont& font = fonts.Realise(TFontSpec{c.face, c.height, c.style, 0});
        kept.SelectFont(font, 0, c.extra);
        system.SelectFont(font, 0, c.extra);
        for (const std::u16string& t : texts) ExpectSameAsSystem(kept, system, t);
      }
    // Another canvas painting on the same context between two measures
    // gives the context's font back, so the kept canvas still measures its own.
    IRealisedFont& big = fonts.Realise(TFontSpec{"Arial", -30, 0, 0});
    IRealisedFont& small = fonts.Realise(TFontSpec{"Arial", -9, 0, 0});
    kept.SelectFont(big, 0, 0);
    system.SelectFont(big, 0, 0);
    const std::u16string shaped = u"\u0645\u0631\u062d\u0628\u0627";
    EXPECT_EQ(kept.Extent(shaped.data(), 5), system.Extent(shaped.data(), 5));
    {
      TGdiCanvas paint(dc);
      paint.TextOut(0, 0, TRect{0, 0, 10, 10}, small, 0, u"x");
    }
    EXPECT_EQ(kept.Extent(shaped.data(), 5), system.Extent(shaped.data(), 5));
    EXPECT_EQ(kept.Extent(u"Wide", 4), system.Extent(u"Wide", 4));
  }
  DeleteDC(plain);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}
