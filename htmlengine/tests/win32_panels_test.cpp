// Embedded panels as real windows: the host's events get the panel window
// on the paint panel, printing resizes it for the host's handler and puts
// its size back, and without a handler the page shows a frame with the
// alternative text.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "htmlengine/panel_obj.h"
#include "htmlengine/recording_canvas.h"
#include "htmlengine/tests/dib_surface.h"
#include "htmlengine/tests/emf_page.h"
#include "htmlengine/tests/win32_form_page.h"
#include "htmlengine/win32/gdi_canvas.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// Builds panel objects from tag text, lays them out on a recording canvas and prints them to a
// surface that can be read back. The first test reads blue pixels from a DIB, the second reads
// rectangles and text records from a metafile. The host handlers share captured locals with the
// test body, so the event log and the window handle can be checked after the panel is gone.
// ComputeSize comes before Print in both tests, because the printed box has the size it worked
// out.
SIZE WindowSize(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

TEST(WinePanels, HostEventsAndPrinting) {
  Page page;
  std::vector<std::string> events;
  HWND created = nullptr;
  // Set before the panel is built, because the constructor already raises this event.
  page.doc.panelEvents.OnPanelCreate = [&](const std::string& name, IPanelWindow& w, const std::string& src,
                                           const std::string& type) {
    created = ControlOf(&w)->Handle();
    events.push_back("create " + name + " " + src + " " + type);
    wchar_t cls[32] = {};
    GetClassNameW(created, cls, 32);
    EXPECT_STREQ(cls, L"ThvPanel");
    EXPECT_EQ(GetParent(created), page.PaintPanel()->Handle());
    EXPECT_TRUE(GetWindowLongW(created, GWL_STYLE) & WS_BORDER);
    EXPECT_EQ(w.Left(), kParkedX);
    EXPECT_EQ(w.Top(), kParkedX);
    SIZE s = WindowSize(created);
    EXPECT_EQ(s.cx, 30);
    EXPECT_EQ(s.cy, 20);
    // The host's 120 x 80 sets the shape for later layout: width=50% of 200 gives 100, and 100 *
    // 80 / 120 rounds to 67.
    w.SetBounds(w.Left(), w.Top(), 120, 80);
  };
  page.doc.panelEvents.OnPanelDestroy = [&](IPanelWindow& w) {
    EXPECT_TRUE(IsWindow(ControlOf(&w)->Handle()));
    events.push_back("destroy");
  };
  SIZE during{};
  page.doc.panelEvents.OnPanelPrint = [&](IPanelWindow& w, TPictureBitmap& bitmap) {
    // Measured inside the handler, since the print size is gone again once Print returns.
    during = WindowSize(ControlOf(&w)->Handle());
    events.push_back("print " + std::to_string(bitmap.Width()) + "x" + std::to_string(bitmap.Height()));
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x) bitmap.SetPixel(x, y, 0xFF0000FFu);  // blue
  };
  auto panel = std::make_unique<TPanelObj>(&page.doc, false,
                                           TagAttributes("<object name=Host1 src=\"a.dat\" type=app/x width=50%>"), 0);
  ASSERT_NE(created, nullptr);
  TRecordingCanvas measure;
  panel->ComputeSize(measure, nullptr, 200, 100);  // 100 x 67 by the host's shape
  EXPECT_EQ(WindowSize(created).cx, 100);
  EXPECT_EQ(WindowSize(created).cy, 67);
  // Differs from the 100 x 67 layout size, so the checks after printing can tell a restored window
  // from one left at print size.
  panel->Window()->SetBounds(kParkedX, kParkedX, 90, 40);  // as it stands now

  TDibSurface dib(200, 120);
  {
    TGdiCanvas canvas(dib.DC());
    panel->Print(canvas, 10, 20);
  }
  EXPECT_EQ(during.cx, 100);
  EXPECT_EQ(during.cy, 67);
  EXPECT_EQ(WindowSize(created).cx, 90);
  EXPECT_EQ(WindowSize(created).cy, 40);
  EXPECT_EQ(dib.Count(RGB(0, 0, 255), 10, 20, 110, 87), 100 * 67);
  // The whole surface holds no more blue than the target box, so nothing was painted outside it.
  EXPECT_EQ(dib.Count(RGB(0, 0, 255)), 100 * 67);
  // Destroyed before the log is compared, so that "destroy" is in it.
  panel.reset();
  EXPECT_EQ(events, (std::vector<std::string>{"create Host1 a.dat app/x", "print 100x67", "destroy"}));
  EXPECT_FALSE(IsWindow(created));
}

TEST(WinePanels, FallbackPrintShowsTheFrameAndTheAltText) {
  Page page;
  auto panel = std::make_unique<TPanelObj>(
      &page.doc, false,
      TagAttributes("<panel width=160 height=60 alt=\"A panel that the host application did not fill with anything\">"),
      0);
  TRecordingCanvas measure;
  panel->ComputeSize(measure, nullptr, 400, 300);
  TEmfPage emf;
  {
    TGdiCanvas canvas(emf.DC());
    panel->Print(canvas, 30, 40);
  }
  emf.Close();
  ASSERT_FALSE(emf.Rectangles.empty());
  RECT frame = emf.Rectangles.back();
  EXPECT_EQ(frame.left, 30);
  EXPECT_EQ(frame.top, 40);
  // 30 + 160 - 1 = 189, and likewise 40 + 60 - 1 = 99 for the bottom.
  EXPECT_EQ(frame.right, 189);  // the metafile keeps the box inclusive
  EXPECT_EQ(frame.bottom, 99);
  std::wstring words;
  for (const TEmfText& t : emf.Texts) {
    words += t.text;
    EXPECT_GE(t.at.x, 35);  // inside the frame less 5
    EXPECT_GE(t.at.y, 45);
  }
  std::wstring alt = L"A panel that the host application did not fill with anything";
  // Spaces are removed from both sides because a line break may swallow one; the letters and their
  // order must still match.
  std::erase(alt, L' ');
  std::erase(words, L' ');
  EXPECT_EQ(words, alt);
  EXPECT_GT(emf.Texts.size(), 1u);  // wrapped in 150 pixels
}
