// The Win32 side of the engine's platform: screen facts, the font mapper,
// code pages, text extents, the clipboard and global memory.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "htmlengine/char_buffers.h"
#include "htmlengine/html_text.h"
#include "htmlengine/sel_text.h"
#include "htmlengine/style_props.h"
#include "htmlengine/win32/engine_stock.h"
#include "htmlengine/win32/win_memory.h"
#include "htmlengine/win32/win_platform.h"

using namespace htmlengine;

namespace {

// Compares the engine's Win32 services with direct system calls where the answer depends on the
// machine, and with fixed values where it does not. The fixture installs the platform once, before
// the first test of the suite, and the tests then reach it through the engine's own entry points.
// Tests that create or lock system objects also release them, so that no selected font or open
// clipboard is carried into the next one.
class Win32Platform : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallWin32Platform(); }
};

int ScreenCaps(int index) {
  HDC dc = GetDC(nullptr);
  int v = GetDeviceCaps(dc, index);
  ReleaseDC(nullptr, dc);
  return v;
}

}  // namespace

TEST_F(Win32Platform, ScreenFacts) {
  const TScreenFacts& f = ScreenFacts();
  EXPECT_EQ(f.pixelsPerInch, ScreenCaps(LOGPIXELSY));
  EXPECT_EQ(f.colorBits, ColorBitsFor(ScreenCaps(BITSPIXEL), ScreenCaps(PLANES)));
  EXPECT_EQ(f.paletteFlag, f.colorBits <= 8 ? 0x02000000u : 0u);
  EXPECT_FALSE(f.noWideCharSupport);  // an NT version
  EXPECT_FALSE(f.win95);
  // 12 points at the screen's resolution.
  EXPECT_EQ(StyleUn::LengthToPixels("12pt", false, 0, 0, 0, 0), MulDiv(12, f.pixelsPerInch, 72));
}

TEST_F(Win32Platform, CharsetFromTheFontMapper) {
  // The prefix's Latin fonts cover these sets; the code page follows.
  struct Row {
    int asked, codePage;
  } covered[] = {{0, 1252}, {161, 1253}, {186, 1257}, {204, 1251}, {238, 1250}};
  for (const auto& r : covered) {
    SCOPED_TRACE(r.asked);
    TProperties p;
    p.AssignCharSet(r.asked);
    EXPECT_EQ(p.CharSet, r.asked);
    EXPECT_EQ(p.CodePage, r.codePage);
  }
  // Sets without a font in the prefix come out as the mapper's choice.
  for (int asked : {1, 2, 128, 222}) {
    SCOPED_TRACE(asked);
    TProperties p;
    // Starts at a value that is no code page, so the checks below cannot pass on a leftover
    // default.
    p.CodePage = -1;
    p.AssignCharSet(asked);
    int chosen = EnginePlatform().charsetMapper->RealisedCharset(asked);
    // Set 1 is kept as asked whatever the mapper picks; the others take the mapper's choice.
    EXPECT_EQ(p.CharSet, asked == 1 ? 1 : chosen);
    if (chosen == 0) {
      EXPECT_EQ(p.CodePage, 1252);
    }
    // Code page 932 is expected only if the mapper really delivers set 128, which depends on the
    // installed fonts.
    if (chosen == asked && asked == 128) {
      EXPECT_EQ(p.CodePage, 932);
    }
  }
  TProperties latin2;
  // Asking for 31 gives set 238 with code page 28592, while asking for 238 itself gives 1250.
  latin2.AssignCharSet(31);
  EXPECT_EQ(latin2.CharSet, 238);
  EXPECT_EQ(latin2.CodePage, 28592);
}

TEST_F(Win32Platform, AddStringWithRealCodePages) {
  // clang-format off
  struct Row {
    const char* name;
    std::string bytes;
    int codePage;
    std::u16string wide;
    // One entry for each UTF-16 unit, holding the offset of the character's first byte. In the
    // UTF-8 row the four-byte character starts at 2 and becomes a surrogate pair, so 2 appears
    // twice and x follows at 6.
    std::vector<int32_t> indices;
  } rows[] = {
      {"shift-jis double bytes", "a\x82\xa0" "b\x93\xfa", 932, u"a\u3042b\u65e5", {0, 1, 3, 4}},
      {"utf-8 with four bytes", "\xc3\xa9\xf0\x9f\x98\x80x", 65001, u"\u00e9\U0001F600x",
       {0, 2, 2, 6}},
      {"latin-2", "\xb1" "a", 28592, u"\u0105a", {0, 1}},
  };
  // clang-format on
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    TCharCollection c;
    for (std::size_t i = 0; i < r.bytes.size(); ++i) c.Add(r.bytes[i], static_cast<int32_t>(i));
    TokenObj t;
    t.AddString(c, r.codePage);
    EXPECT_EQ(t.GetString(), r.wide);
    EXPECT_EQ(t.Indices(), r.indices);
  }
  // The sharp s stays as it is, so the upper-cased text keeps its length.
  EXPECT_EQ(HTMLUn2::WideUpperCase(u"stra\u00dfe \u00e9"), u"STRA\u00dfE \u00c9");
  EXPECT_EQ(HTMLUn2::WideToMultibyte(1252, u"\u20ac"), "\x80");
}

TEST_F(Win32Platform, FitTextAgreesWithSummedExtents) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
  HGDIOBJ old = SelectObject(dc, font);
  GdiTextMeasurer gdi(dc);
  const std::u16string text = u"The quick brown fox jumps over the lazy dog";
  const int n = static_cast<int>(text.size());
  // Width of each prefix from single characters.
  std::vector<int> sum(n + 1, 0);
  // sum[i] is the width of the first i characters, so sum[n] is the whole text.
  for (int i = 0; i < n; ++i) sum[i + 1] = sum[i] + gdi.Extent(text.data() + i, 1);

  // Refuses FitExtent, so FitText has to find the break from Extent alone; both routes must agree.
  class PlainOnly : public ITextMeasurer {
   public:
    explicit PlainOnly(GdiTextMeasurer& g) : g_(g) {}
    int Extent(const char16_t* t, int c) override { return g_.Extent(t, c); }
    bool FitExtent(const char16_t*, int, int, int&, int&) override { return false; }

   private:
    GdiTextMeasurer& g_;
  } plain(gdi);

  // The last three widths sit around the full text: one pixel short, exact, and with room to
  // spare.
  for (int width : {1, 20, 57, 100, 200, sum[n] - 1, sum[n], sum[n] + 50}) {
    SCOPED_TRACE(width);
    int fit, fitWidth, fit2, fitWidth2;
    HTMLUn2::FitText(gdi, text.data(), n, width, fit, fitWidth);
    HTMLUn2::FitText(plain, text.data(), n, width, fit2, fitWidth2);
    EXPECT_EQ(fit, fit2);
    EXPECT_EQ(fitWidth, fitWidth2);
    EXPECT_LE(fitWidth, width);
    // The fit must be the longest one: a further character would overrun the width. With the whole
    // text fitted there is none to try.
    if (fit < n) {
      EXPECT_GT(gdi.Extent(text.data(), fit + 1), width);
    }
    // The tolerance grows with the length: 16 fitted characters may differ by 1 + 16 / 8 = 3
    // pixels.
    EXPECT_NEAR(fitWidth, sum[fit], 1 + fit / 8);  // kerning-free font: sums agree closely
  }
  // Preset to -1 so that the zeros below must have been written by FitText.
  int fit = -1, w = -1;
  HTMLUn2::FitText(gdi, text.data(), n, 0, fit, w);
  EXPECT_EQ(fit, 0);
  EXPECT_EQ(w, 0);
  // The old font goes back first, because a font still selected into a DC must not be deleted.
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
}

TEST_F(Win32Platform, ClipboardRoundTrip) {
  const std::u16string text = u"Gr\u00fc\u00dfe\x08 aus \u20ac-Land";
  ClipBuffer clip(static_cast<int>(text.size()) + 1);
  clip.AddText(text.data(), static_cast<int>(text.size()));
  // The text has 17 units including the \x08; 16 kept units and a closing null also make 17.
  EXPECT_EQ(clip.Terminate(), static_cast<int>(text.size()));  // the break mark is dropped

  ASSERT_TRUE(OpenClipboard(nullptr));
  // The clipboard owns the handles it returns, so they are locked and unlocked here but not freed.
  HANDLE h = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(h, nullptr);
  auto* w = static_cast<const char16_t*>(GlobalLock(h));
  EXPECT_EQ(std::u16string(w), u"Gr\u00fc\u00dfe aus \u20ac-Land");
  // At least, not exactly, because the system may round a global block up.
  EXPECT_GE(GlobalSize(h), (text.size() + 1) * sizeof(char16_t));
  GlobalUnlock(h);
  HANDLE a = GetClipboardData(CF_TEXT);  // synthesised from the Unicode text
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(a))),
            "Gr\xfc\xdf"
            "e aus \x80-Land");
  GlobalUnlock(a);
  CloseClipboard();
}

TEST_F(Win32Platform, AllocMemory) {
  // The sizes straddle kHeapLimit: a block of exactly that size has no handle, one byte more
  // brings one.
  for (std::size_t size : {std::size_t{16}, HTMLUn2::kHeapLimit, HTMLUn2::kHeapLimit + 1, std::size_t{1} << 20}) {
    TMemoryRec r = HTMLUn2::AllocMemory(size);
    ASSERT_NE(r.Data, nullptr);
    EXPECT_EQ(r.Handle != nullptr, size > HTMLUn2::kHeapLimit);
    // Writes the last byte to show that the block is usable to its full size.
    static_cast<char*>(r.Data)[size - 1] = 'x';
    HTMLUn2::FreeMemory(r);
    EXPECT_EQ(r.Data, nullptr);
  }
  // A request this large ends in an exception, not in a record with null Data.
  EXPECT_THROW(HTMLUn2::AllocMemory(std::size_t{0x7FFFFFFF}), EAbort);
}

TEST_F(Win32Platform, StockPicturesAndCursors) {
  const TEngineStock& s = EngineStock();
  struct Row {
    HBITMAP bitmap;
    int bits;
  } rows[] = {{s.WaitBitmap, 4}, {s.ErrorBitmap, 4}, {s.ErrorBitmapMask, 1}};
  for (const auto& r : rows) {
    ASSERT_NE(r.bitmap, nullptr);
    BITMAP bm{};
    ASSERT_TRUE(GetObjectW(r.bitmap, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 16);
    // The depth is checked for the mask alone, as a colour bitmap may take on the screen's depth.
    if (r.bits == 1) {
      EXPECT_EQ(bm.bmBitsPixel, 1);
    }
  }
  for (int n : {crHandCursor, UpDownCursor, UpOnlyCursor, DownOnlyCursor}) EXPECT_NE(EngineCursor(n), nullptr) << n;
  // A number outside the cursors listed above gives null, with no substitute cursor.
  EXPECT_EQ(EngineCursor(10102), nullptr);
}
