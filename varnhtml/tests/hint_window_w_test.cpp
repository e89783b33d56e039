/*
 * Checks the wide-text hint window: decoding and measuring, painting, the fallback for text that
 * is not UTF-8, and its place on the screen. Painting is compared pixel by pixel between two
 * memory bitmaps, one filled by the window through WM_PRINTCLIENT and one by plain GDI calls or a
 * standard hint. The tests share one window, whose text and size carry over, so each sets its own
 * text first.
 */
#include "varnhtml/hint_window_w.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/components/colors.h"

namespace {

// One hint window for every case: top-level windows are slow to come and go.
THintWindowW& hint() {
  static THintWindowW* window = new THintWindowW(nullptr);
  return *window;
}

std::wstring bytes(const char* utf8) { return HintTextOfBytes(utf8); }

// A 32-bit DIB section, white, for painting and comparing.
class Surface {
 public:
  Surface(int w, int h) : w_(w), h_(h), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so bits_ starts with the top row.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, w, h};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Surface() {
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  std::vector<uint32_t> pixels() const {
    // GDI may batch drawing calls; without the flush the memory could still lack the latest ones.
    GdiFlush();
    // Rows of 32-bit pixels need no padding, so width times height covers the bitmap exactly.
    return std::vector<uint32_t>(bits_, bits_ + w_ * h_);
  }

 private:
  int w_, h_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  uint32_t* bits_ = nullptr;
};

// Measures independently of the window, giving the test its own figure to compare with the kept
// size. The cast works because wchar_t has 16 bits on Windows.
SIZE measure(const std::u16string& text, HFONT font) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  SIZE size{};
  GetTextExtentPoint32W(screen, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()), &size);
  // The borrowed screen context gets its own font back before it is released.
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return size;
}

TEST(HintWindowW, DecodesAndMeasuresWideText) {
  THintWindowW& w = hint();
  EXPECT_EQ(w.Font().Name(), L"Tahoma");
  const struct {
    const char* utf8;
    std::u16string wide;
  } cases[] = {
      {"http://plain.test/", u"http://plain.test/"},
      {"\xE4\xB8\xAD\xE6\x96\x87.test", u"中文.test"},
      {"\xD9\x85\xD8\xAB\xD8\xA7\xD9\x84.test", u"مثال.test"},
      {"x\xED\xA0\xBD\xED\xB8\x80y", u"x\xD83D\xDE00y"},  // a surrogate pair, whole
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    w.SetText(bytes(c.utf8));
    EXPECT_EQ(w.WideText(), c.wide);
    const SIZE size = measure(c.wide, w.Font().Handle());
    // The kept size is the text's extent plus 6 in each direction, so a text 100 by 13 pixels
    // keeps 106 by 19.
    EXPECT_EQ(w.KeptWidth(), size.cx + 6);
    EXPECT_EQ(w.KeptHeight(), size.cy + 6);
  }
  w.SetText(bytes("caf\xE9"));  // Latin-1
  // Bytes that are not valid UTF-8 leave no wide text at all, not a shortened one.
  EXPECT_EQ(w.WideLength(), 0);
}

// The text alone in the hint's font, as TextOutW draws it at (2, 1).
std::vector<uint32_t> text_out(const std::u16string& text, HFONT font, int w, int h) {
  Surface s(w, h);
  SelectObject(s.dc(), font);
  // Transparent mode leaves the white ground between the glyphs, as the painted surfaces have it.
  SetBkMode(s.dc(), TRANSPARENT);
  TextOutW(s.dc(), 2, 1, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()));
  return s.pixels();
}

TEST(HintWindowW, PaintsTheWideTextAtTwoOne) {
  THintWindowW& w = hint();
  // The prefix links a CJK font to the hint's: the letters get glyphs of
  // their own, so the comparison below sees them, not one missing-glyph box.
  ASSERT_NE(text_out(u"中", w.Font().Handle(), 40, 30), text_out(u"文", w.Font().Handle(), 40, 30));
  const std::u16string wide = u"пример.рф \xD83D\xDE00 中文";
  w.SetText(
      bytes("\xD0\xBF\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.\xD1\x80\xD1\x84 \xED\xA0\xBD\xED\xB8\x80 "
            "\xE4\xB8\xAD\xE6\x96\x87"));
  ASSERT_EQ(w.WideText(), wide);
  // The message below needs a window handle, which setting the text alone need not have created.
  w.HandleNeeded();
  Surface painted(400, 40), expected(400, 40);
  // Asks the window to draw its client area into the given context, so it need not be visible.
  SendMessageW(w.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(painted.dc()), PRF_CLIENT);

  SelectObject(expected.dc(), w.Font().Handle());
  // The expected text has to use the hint's own colour, translated to RGB, or the pixels would
  // differ even with the same glyphs.
  SetTextColor(expected.dc(), comp::ColorToRGB(w.Font().Color()));
  SetBkMode(expected.dc(), TRANSPARENT);
  TextOutW(expected.dc(), 2, 1, reinterpret_cast<const wchar_t*>(wide.data()), static_cast<int>(wide.size()));
  const std::vector<uint32_t> got = painted.pixels();
  EXPECT_EQ(got, expected.pixels());
  Surface blank(400, 40);
  // Two surfaces left white would also be equal, so this proves that something was drawn.
  EXPECT_NE(got, blank.pixels());
}

TEST(HintWindowW, TextThatIsNotUtf8PaintsAsTheStandardHint) {
  THintWindowW& w = hint();
  comp::THintWindow standard(nullptr);
  // Both windows need the same font, or their pixels would differ for a reason that has nothing to
  // do with the fallback.
  standard.Font().Assign(w.Font());
  // The cast gives both pointers the base type that the list needs, and both windows then get the
  // same text and bounds.
  for (auto* window : {static_cast<comp::THintWindow*>(&w), &standard}) {
    window->SetText(bytes("caf\xE9 link"));
    window->SetBounds(0, 0, 200, 30);
  }
  Surface ours(200, 30), theirs(200, 30);
  SendMessageW(w.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(ours.dc()), PRF_CLIENT);
  SendMessageW(standard.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(theirs.dc()), PRF_CLIENT);
  EXPECT_EQ(ours.pixels(), theirs.pixels());
  // Guards against both windows having painted nothing.
  EXPECT_NE(ours.pixels(), Surface(200, 30).pixels());
}

TEST(HintWindowW, ActivationKeepsTheHintOnTheScreen) {
  THintWindowW& w = hint();
  const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
  const std::wstring text = bytes("\xD0\xBF\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.\xD1\x80\xD1\x84/long/path");
  w.SetText(text);
  // Read after SetText, because the kept size belongs to the current text; the expected positions
  // below are built from it.
  const int kw = w.KeptWidth(), kh = w.KeptHeight();
  const struct {
    int left, top;
    int x, y;
  } cases[] = {
      {100, 100, 100, 100},
      {screen_w - 5, 100, screen_w - kw, 100},
      {100, screen_h - 2, 100, screen_h - kh},
      {-40, -40, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top);
    // The rectangle asks for 10 by 10 pixels, but only its corner counts; the window must come out
    // at the kept size.
    const RECT asked{c.left, c.top, c.left + 10, c.top + 10};
    w.ActivateHint(asked, text);
    RECT r;
    GetWindowRect(w.Handle(), &r);
    EXPECT_EQ(r.left, c.x);
    EXPECT_EQ(r.top, c.y);
    EXPECT_EQ(r.right - r.left, kw);
    EXPECT_EQ(r.bottom - r.top, kh);
    EXPECT_TRUE(IsWindowVisible(w.Handle()));
    EXPECT_NE(GetWindowLongW(w.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  }
  // A size asked for while the wide text is shown is the kept size.
  SetWindowPos(w.Handle(), nullptr, 0, 0, 5, 5, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT r;
  GetWindowRect(w.Handle(), &r);
  // A width of 5 was asked for, and the window still has the kept one.
  EXPECT_EQ(r.right - r.left, kw);
  // Gives up the shown window, while the shared hint object itself stays.
  w.ReleaseHandle();
}

}  // namespace
