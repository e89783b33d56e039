// The viewer control under Wine, driven by messages: its windows, loading,
// the scroll bars, every way of scrolling, and painting.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "htmlengine/tests/viewer_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

std::string Write(const TempFolder& dir, const std::string& name, const std::string& text) {
  return dir.write(name, text);
}

// The panel's pixels as the screen shows them.
std::vector<COLORREF> Capture(HWND w) {
  RECT r;
  GetClientRect(w, &r);
  HDC dc = GetDC(w);
  std::vector<COLORREF> px;
  HDC mem = CreateCompatibleDC(dc);
  BITMAPINFO bi{};
  // The negative height asks for rows from the top down, and 32-bit pixels need no row padding, so
  // pixel (x, y) is at y * width + x.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
  // GDI may batch its drawing; the flush makes sure the BitBlt has reached the bits before they
  // are read directly.
  GdiFlush();
  auto* p = static_cast<const uint32_t*>(bits);
  px.assign(p, p + r.right * r.bottom);
  // A bitmap still selected into a device context cannot be deleted, so the old one goes back
  // first. The bits belong to the bitmap, hence the copy before this point.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(w, dc);
  return px;
}

}  // namespace

TEST(Viewer, WindowsOtherModulesFind) {
  ViewerFixture f;
  HWND viewer = f.viewer->Handle();
  wchar_t name[64];
  GetClassNameW(viewer, name, 64);
  EXPECT_STREQ(name, L"THTMLViewer");
  HWND bar = FindWindowExW(viewer, nullptr, L"T32SCROLLBAR", nullptr);
  HWND panel = FindWindowExW(viewer, nullptr, L"TPaintPanel", nullptr);
  ASSERT_TRUE(bar && panel);
  EXPECT_EQ(GetParent(bar), viewer);
  EXPECT_EQ(GetParent(panel), viewer);
  // Without this class style Windows sends no double-click messages to the panel, and selecting a
  // word by double click would stop working.
  EXPECT_EQ(GetClassLongW(panel, GCL_STYLE) & CS_DBLCLKS, static_cast<DWORD>(CS_DBLCLKS));
  // The answer tells a dialog to leave the arrow keys to the viewer instead of moving the focus
  // with them.
  EXPECT_EQ(SendMessageW(viewer, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
  // The frame lies below the panel and the bars.
  HWND frame = static_cast<comp::TWinControl*>(f.viewer->Controls(0))->Handle();
  // GW_HWNDLAST is the bottom of the stacking order among the viewer's children.
  EXPECT_EQ(GetWindow(GetWindow(viewer, GW_CHILD), GW_HWNDLAST), frame);
}

TEST(Viewer, PropertyDefaultsAndClamps) {
  ViewerFixture f;
  THTMLViewer& v = *f.viewer;
  EXPECT_EQ(v.ImageCacheCount(), 5);
  EXPECT_EQ(v.DefFontName, "Times New Roman");
  EXPECT_EQ(v.DefPreFontName(), "Courier New");
  EXPECT_EQ(v.htOptions(), htPrintTableBackground | htPrintMonochromeBlack);
  EXPECT_EQ(v.MarginHeight, 5);
  EXPECT_EQ(v.MarginWidth, 10);
  // The getters return double so that counts and scales fit one table. The expected values, 0.25
  // and 4.0 included, are exact in binary, so plain equality works.
  struct Row {
    const char* what;
    std::function<void()> set;
    std::function<double()> get;
    double expected;
  } rows[] = {
      {"cache 25", [&] { v.SetImageCacheCount(25); }, [&] { return v.ImageCacheCount(); }, 20},
      {"cache -3", [&] { v.SetImageCacheCount(-3); }, [&] { return v.ImageCacheCount(); }, 0},
      {"scale 5", [&] { v.SetPrintScale(5); }, [&] { return v.PrintScale(); }, 4.0},
      {"scale 0.1", [&] { v.SetPrintScale(0.1); }, [&] { return v.PrintScale(); }, 0.25},
      {"history 3", [&] { v.SetHistoryMaxCount(3); }, [&] { return v.HistoryMaxCount(); }, 3},
      {"history -1 ignored", [&] { v.SetHistoryMaxCount(-1); }, [&] { return v.HistoryMaxCount(); }, 3},
      {"visited -1", [&] { v.SetVisitedMaxCount(-1); }, [&] { return v.VisitedMaxCount(); }, 0},
      {"cursor 2", [&] { v.SetViewerCursor(2); }, [&] { return v.ViewerCursor(); }, comp::crIBeam},
  };
  // The rows run in order on one viewer: "history -1 ignored" expects the 3 set by the row before
  // it, whereas a negative cache or visited count becomes 0.
  for (const Row& r : rows) {
    r.set();
    EXPECT_EQ(r.get(), r.expected) << r.what;
  }
  // Blanks at both ends and the closing backslash are dropped.
  v.SetServerRoot("  C:\\root\\  ");
  EXPECT_EQ(v.ServerRoot(), "C:\\root");
}

TEST(Viewer, LoadsAndLaysOutForItsWidth) {
  ViewerFixture f;
  std::vector<std::string> order;
  f.viewer->OnProcessing = [&](THTMLViewer*, bool on) { order.push_back(on ? "processing on" : "processing off"); };
  f.viewer->OnProgress = [&](THTMLViewer*, int stage, int percent) {
    // Stage 1 reports are left out, so the expected list does not depend on how many of them a
    // load makes.
    if (stage != 1) order.push_back("progress " + std::to_string(stage) + "/" + std::to_string(percent));
  };
  f.viewer->LoadFromString(Paragraphs(40));
  EXPECT_EQ(order, (std::vector<std::string>{"processing on", "progress 0/0", "progress 2/100", "processing off"}));
  // Forty paragraphs do not fit 200 pixels: the vertical bar is there, and
  // the panel is the viewer less the frame and the bar.
  EXPECT_GT(f.viewer->MaxVertical(), 600);
  EXPECT_TRUE(IsWindowVisible(f.Bar()));
  RECT panel;
  GetClientRect(f.Panel(), &panel);
  // The frame takes two pixels from each dimension: 300 - 2 less the bar's width across, and 200 -
  // 2 = 198 down.
  EXPECT_EQ(panel.right, 300 - 2 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(panel.bottom, 198);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(f.Bar(), SB_CTL, &si);
  EXPECT_EQ(si.nMax, f.viewer->MaxVertical());
  // A scroll bar's last position is nMax - nPage + 1. With a page of 199 for a 198 pixel panel, a
  // document 700 high would end at 700 - 199 + 1 = 502, which is its height less the panel's.
  EXPECT_EQ(si.nPage, static_cast<UINT>(panel.bottom + 1));
  // A short page: no bars.
  f.viewer->LoadFromString("<p>short</p>");
  EXPECT_FALSE(IsWindowVisible(f.Bar()));
  EXPECT_FALSE(IsWindowVisible(f.viewer->HScrollBar().Handle()));
}

TEST(Viewer, ShowVScrollKeepsADisabledBar) {
  ViewerFixture f;
  // The option is added to those already set, and before loading, so the layout of the short page
  // takes it into account.
  f.viewer->SetHtOptions(f.viewer->htOptions() | htShowVScroll);
  f.viewer->LoadFromString("<p>short</p>");
  ASSERT_TRUE(IsWindowVisible(f.Bar()));
  SCROLLBARINFO info{sizeof info};
  ASSERT_TRUE(GetScrollBarInfo(f.Bar(), OBJID_CLIENT, &info));
  // Element 0 of rgstate describes the bar as a whole; unavailable there means shown but disabled.
  EXPECT_TRUE(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
}

TEST(Viewer, LongSourcesAndWidePagesLayOutNarrowAndCut) {
  ViewerFixture f;
  // A right-aligned word ends at the layout width.
  auto rightEdge = [&](const std::string& html) {
    f.viewer->LoadFromString(html);
    f.Paint();
    int32_t x = 0, y = 0;
    f.viewer->DocPosToXY(0, x, y);
    return x;
  };
  int32_t wide = rightEdge("<p align=right>x</p>");
  // The comment adds ten thousand characters to the source but nothing to the page. The width must
  // therefore follow from the source's length, since the page itself stays short and shows no bar.
  int32_t narrow = rightEdge("<p align=right>x</p><!--" + std::string(10000, ' ') + "-->");
  EXPECT_EQ(wide - narrow, GetSystemMetrics(SM_CXVSCROLL))
      << "a long source is laid out beside the bar " << wide << " " << narrow;
  EXPECT_FALSE(IsWindowVisible(f.Bar()));
  f.viewer->LoadFromString("<table width=9000><tr><td>x</td></tr></table>");
  // The table asks for 9000 pixels and the page is cut to 6000, so the horizontal range is 6000
  // less the panel's width. A position past it stops at the range.
  EXPECT_EQ(f.viewer->ScrollWidth(), 6000);
  EXPECT_EQ(f.viewer->HScrollBarRange(), 6000 - f.viewer->PaintPanel().Width());
  f.viewer->SetHScrollBarPosition(100000);
  EXPECT_EQ(f.viewer->HScrollBarPosition(), f.viewer->HScrollBarRange());
}

TEST(Viewer, ScrollCodesOfTheBarsMessage) {
  ViewerFixture f;
  f.viewer->LoadFromString(Paragraphs(60));
  const int32_t range = f.viewer->VScrollBarRange();
  // A page step is the panel's height less one 16 pixel line, so a line stays in view: 182 for a
  // panel 198 high.
  const int32_t large = f.viewer->PaintPanel().Height() - 16;
  // clang-format off
  struct Row {
    // Codes 0 and 1 move a line, 2 and 3 a page, 6 and 7 go to the top and bottom, and 4 and 8
    // leave the position alone. The last two rows start less than a line from an end: 5 - 16 stops
    // at 0, and range - 3 + 16 at the range.
    int code;
    int32_t from, to;
  } rows[] = {
      {0, 100, 84}, {1, 100, 116}, {2, 300, 300 - large}, {3, 100, 100 + large}, {4, 100, 100},
      {8, 100, 100}, {6, 100, 0},  {7, 100, range},         {0, 5, 0},            {1, range - 3, range},
  };
  // clang-format on
  for (bool post : {false, true}) {
    for (const Row& r : rows) {
      f.viewer->SetVScrollBarPosition(r.from);
      // A posted message takes effect when it is pumped, a sent one before SendMessageW returns.
      // Both must end at the same position.
      if (post) {
        PostMessageW(f.Bar(), kBarScrollMessage, r.code, 0);
        PumpMessages();
      } else {
        SendMessageW(f.Bar(), kBarScrollMessage, r.code, 0);
      }
      EXPECT_EQ(f.viewer->VScrollBarPosition(), r.to) << "code " << r.code << (post ? " posted" : " sent");
      // The document keeps its own offset for painting, which must move together with the bar.
      EXPECT_EQ(f.viewer->Document().YOffset, r.to);
    }
  }
  // Code 5 follows the thumb's track position.
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 333, 0};
  // Sets the thumb without a message to the viewer, so the page moves only when code 5 arrives and
  // the viewer reads the bar.
  SetScrollInfo(f.Bar(), SB_CTL, &si, FALSE);
  SendMessageW(f.Bar(), kBarScrollMessage, 5, 0);
  EXPECT_EQ(f.viewer->VScrollBarPosition(), 333);
  // In a short page everything stays at the top.
  f.viewer->LoadFromString("<p>short</p>");
  for (int code : {1, 3, 5, 7}) {
    SendMessageW(f.Bar(), kBarScrollMessage, code, 0);
    EXPECT_EQ(f.viewer->VScrollBarPosition(), 0) << code;
  }
}

TEST(Viewer, BarsKeep32BitPositions) {
  ViewerFixture f;
  f.viewer->LoadFromString(Paragraphs(6000));
  // The position used next must be past 65535 and still inside the document, or the test would
  // prove nothing about 16 bits.
  ASSERT_GT(f.viewer->MaxVertical(), 100000);
  f.viewer->SetVScrollBarPosition(70000);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(f.Bar(), SB_CTL, &si);
  EXPECT_EQ(si.nPos, 70000);
  EXPECT_EQ(si.nMax, f.viewer->MaxVertical());
  SendMessageW(f.Bar(), kBarScrollMessage, 1, 0);
  // One line on from the full position. Cut to 16 bits, 70000 would be 4464 and the step would end
  // at 4480.
  EXPECT_EQ(f.viewer->VScrollBarPosition(), 70016);
}

TEST(Viewer, KeysAndWheel) {
  ViewerFixture f;
  f.viewer->LoadFromString(Paragraphs(60));
  const int32_t large = f.viewer->PaintPanel().Height() - 16;
  // clang-format off
  struct Row {
    WORD key;
    int32_t from, to;
  } rows[] = {{VK_DOWN, 100, 116}, {VK_UP, 100, 84},    {VK_NEXT, 100, 100 + large}, {VK_PRIOR, 100, 0},
              {VK_HOME, 100, 0},   {VK_END, 100, f.viewer->VScrollBarRange()}};
  // clang-format on
  auto& system = ViewerSystem();
  // Copied before the hooks are replaced, so that the system's own wheel setting can be put back
  // halfway through the test.
  const TViewerSystem real = system;
  SystemScope sys;
  bool ctrl = false;
  // The lambda reads ctrl by reference, so the loop below switches the key without installing a
  // new hook.
  sys->KeyDown = [&](int vk) { return vk == VK_CONTROL && ctrl; };
  for (const Row& r : rows) {
    for (bool withCtrl : {false, true}) {
      ctrl = withCtrl;
      f.viewer->SetVScrollBarPosition(r.from);
      // Posted to the viewer's own window, as another module does.
      PostMessageW(f.viewer->Handle(), WM_KEYDOWN, r.key, 1);
      PumpMessages();
      // With Ctrl held these keys leave the position alone. Page Up from 100 is shorter than a
      // full page and stops at 0.
      EXPECT_EQ(f.viewer->VScrollBarPosition(), withCtrl ? r.from : r.to) << r.key << (withCtrl ? " with Ctrl" : "");
    }
  }
  struct Wheel {
    int lines, delta;
    int32_t from, to;
  } wheels[] = {{3, -120, 100, 148}, {3, 120, 100, 52}, {0, 120, 100, 40}, {-1, -120, 100, 160}};
  for (const Wheel& w : wheels) {
    sys->WheelLines = [&] { return w.lines; };
    f.viewer->SetVScrollBarPosition(w.from);
    POINT p{10, 10};
    // Wheel messages carry screen coordinates, unlike the other mouse messages.
    ClientToScreen(f.viewer->Handle(), &p);
    SendMessageW(f.viewer->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, w.delta), MAKELPARAM(p.x, p.y));
    EXPECT_EQ(f.viewer->VScrollBarPosition(), w.to) << w.lines << " lines, delta " << w.delta;
  }
  // Undoes just the replaced line count while the scope is still active, so the next message uses
  // the real setting.
  system.WheelLines = real.WheelLines;
  // With the system's own setting (3 in a fresh prefix): one notch, 48 pixels.
  f.viewer->SetVScrollBarPosition(0);
  SendMessageW(f.viewer->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
  EXPECT_EQ(f.viewer->VScrollBarPosition(), 48);
  f.viewer->SetHtOptions(f.viewer->htOptions() | htNoWheelMouse);
  SendMessageW(f.viewer->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
  // The same message that moved 48 pixels before now changes nothing.
  EXPECT_EQ(f.viewer->VScrollBarPosition(), 48);
}

TEST(Viewer, LineScrollRepaintsOnlyTheStripAndMatchesAFullPaint) {
  ViewerFixture f;
  f.viewer->LoadFromString(Paragraphs(60));
  f.Paint();
  // Lets messages left over from loading and painting run first, so they cannot disturb the update
  // region checked below.
  PumpMessages();
  SendMessageW(f.Bar(), kBarScrollMessage, 1, 0);
  // The bar's message scrolls the pixels and paints the strip at once.
  RECT update;
  // No update region means the strip was painted before SendMessageW returned, so the capture that
  // follows is complete.
  EXPECT_FALSE(GetUpdateRect(f.Panel(), &update, FALSE));
  std::vector<COLORREF> scrolled = Capture(f.Panel());
  // Repaints the whole panel at the same position, as the reference for the scrolled pixels. A
  // strip drawn at the wrong place or a badly moved block would differ.
  InvalidateRect(f.Panel(), nullptr, FALSE);
  UpdateWindow(f.Panel());
  std::vector<COLORREF> full = Capture(f.Panel());
  ASSERT_EQ(scrolled.size(), full.size());
  EXPECT_TRUE(scrolled == full);
  // Only the uncovered band is left to paint after a raw scroll.
  ScrollWindowEx(f.Panel(), 0, -16, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
  ASSERT_TRUE(GetUpdateRect(f.Panel(), &update, FALSE));
  RECT panel;
  GetClientRect(f.Panel(), &panel);
  EXPECT_EQ(update.top, panel.bottom - 16);
  EXPECT_EQ(update.bottom, panel.bottom);
  // Drops the pending paint, as this scroll moved the pixels but not the document.
  ValidateRect(f.Panel(), nullptr);
}

TEST(Viewer, PositionsSurviveAResize) {
  ViewerFixture f(400, 200);
  const std::string html = Paragraphs(80, " with a few more words so that narrow lines wrap");
  f.viewer->LoadFromString(html);
  int32_t at = f.viewer->FindDocPos(static_cast<int32_t>(html.find("Paragraph 30 ")), false);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(f.viewer->DocPosToXY(at, x, y));
  f.viewer->SetVScrollBarPosition(y);
  // Half the width makes the lines wrap, so the paragraph's y changes. It is therefore read again
  // before the comparison, and the bar must have followed it.
  f.viewer->SetBounds(0, 30, 200, 200);
  ASSERT_TRUE(f.viewer->DocPosToXY(at, x, y));
  EXPECT_NEAR(f.viewer->VScrollBarPosition(), y, 1) << "the same paragraph at the top";
  TViewPosition p = f.viewer->GetPosition();
  f.viewer->SetVScrollBarPosition(0);
  // Going to the top first makes sure that SetPosition does the work of returning.
  f.viewer->SetPosition(p);
  EXPECT_NEAR(f.viewer->VScrollBarPosition(), y, 1);

  // 70,000 pixels into one tall table: the position list holds the whole
  // table, so the offset from its top passes 16 bits.
  std::string table = "<table>";
  for (int i = 0; i < 5000; ++i) table += "<tr><td>row " + std::to_string(i) + "</td></tr>";
  f.viewer->LoadFromString(table + "</table>");
  ASSERT_GT(f.viewer->MaxVertical(), 90000);
  f.viewer->SetVScrollBarPosition(80000);
  p = f.viewer->GetPosition();
  // The cast keeps the low 32 bits, where the offset from the table's top must fit whole.
  EXPECT_GT(static_cast<uint32_t>(p), 65535u);
  f.viewer->SetBounds(0, 30, 300, 200);
  // Table rows this short do not wrap at the new width, so the same pixel offset is still right.
  EXPECT_EQ(f.viewer->VScrollBarPosition(), 80000);
  f.viewer->SetVScrollBarPosition(0);
  f.viewer->SetPosition(p);
  EXPECT_EQ(f.viewer->VScrollBarPosition(), 80000);
}

TEST(Viewer, LoadingFilesKeepsOrResetsThePosition) {
  TempFolder dir("viewer");
  std::string a = Write(dir, "a.htm", Paragraphs(60) + "<a name=\"end\"></a><p>end</p>");
  std::string b = Write(dir, "b.htm", Paragraphs(60));
  ViewerFixture f;
  f.viewer->LoadFromFile(a);
  EXPECT_EQ(f.viewer->CurrentFile(), a);
  f.viewer->SetVScrollBarPosition(300);
  f.viewer->LoadFromFile(a);
  EXPECT_EQ(f.viewer->VScrollBarPosition(), 300) << "the same file keeps its place";
  f.viewer->LoadFromFile(b);
  EXPECT_EQ(f.viewer->VScrollBarPosition(), 0) << "another file starts at the top";
  f.viewer->LoadFromFile(a + "#end");
  // The anchor is so near the end that it cannot reach the top of the panel; the position stops at
  // the range.
  EXPECT_EQ(f.viewer->VScrollBarPosition(), f.viewer->VScrollBarRange()) << "an anchor wins";

  std::vector<std::string> order;
  // The handlers are attached after the successful loads, so the list holds the failing one alone.
  f.viewer->OnProcessing = [&](THTMLViewer*, bool on) { order.push_back(on ? "on" : "off"); };
  f.viewer->OnProgress = [&](THTMLViewer*, int stage, int percent) {
    order.push_back(std::to_string(stage) + "/" + std::to_string(percent));
  };
  std::string title = f.viewer->PageTitle();
  try {
    f.viewer->LoadFromFile(dir.path() + "\\missing.htm");
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Can't locate file: " + dir.path() + "\\missing.htm");
  }
  // The name is kept without the "#end" it was loaded with.
  EXPECT_EQ(f.viewer->CurrentFile(), a) << "the document stays";
  EXPECT_GT(f.viewer->MaxVertical(), 600);
  // A failed load must still report completion and switch processing off, or an owner showing a
  // wait state would stay in it.
  EXPECT_EQ(order, (std::vector<std::string>{"on", "2/100", "off"}));
}

TEST(Viewer, TheScrollLoopStepsAndDefersAClear) {
  ViewerFixture f;
  f.viewer->LoadFromString(Paragraphs(200));
  f.Paint();
  SystemScope sys;
  RECT panel = f.PanelOnScreen();
  uint32_t now = 1000;
  int reads = 0;
  std::vector<int32_t> positions;
  // Starts at -1, so the later check for more than zero also fails if the clear was never called.
  int32_t docCountDuringLoop = -1;
  // Each reading moves the clock on by 50 ms, so the loop's 100 ms interval passes after two
  // readings without any real waiting.
  sys->TickCount = [&] { return now += 50; };
  // The loop asks for the cursor as it runs, which makes this hook the place to record positions
  // and act in the middle of it.
  sys->CursorPos = [&] {
    ++reads;
    positions.push_back(f.viewer->VScrollBarPosition());
    if (reads == 6) {
      f.viewer->Clear();  // as a host command arriving through the pump
      // Read right after Clear returns: a clear carried out at once would already give zero here.
      docCountDuringLoop = f.viewer->Document().Count();
    }
    // Below the panel by 20 for a while, then back inside.
    return POINT{panel.left + 10, reads < 20 ? panel.bottom + 20 : panel.top + 10};
  };
  f.Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  // Moving below the viewer with the button held starts the scroll loop.
  f.Mouse(WM_MOUSEMOVE, 10, f.viewer->Height() + 20, MK_LBUTTON);
  PumpMessages(3);
  f.Mouse(WM_LBUTTONUP, 10, 10);
  // Passes at most every 100 ms: 8 lines down each, with selection.
  ASSERT_GE(positions.size(), 4u);
  // The last position seen from within the loop, before the deferred clear empties the document
  // and resets it. Eight lines of 16 pixels make 128.
  int32_t last = positions.back();
  EXPECT_GT(last, 0);
  EXPECT_EQ(last % 128, 0) << "eight lines a pass";
  EXPECT_GT(docCountDuringLoop, 0) << "the clear waited while the loop ran";
  EXPECT_EQ(f.viewer->Document().Count(), 0) << "and came once it ended";
  EXPECT_FALSE(f.viewer->Processing());
}

TEST(Viewer, BackgroundTilesScrollUnlessFixed) {
  // A 1 x 1 picture stretched to tiles, and a 2 x 2 one placed once.
  for (bool fixed : {false, true}) {
    ViewerFixture f(300, 200);
    std::string style = fixed ? " style=\"background-attachment: fixed\"" : "";
    f.viewer->OnImageRequest = [](THTMLViewer*, const std::string&) {
      TPictureStream s;
      s.Kind = TPictureStream::Bytes;
      // A 1 x 1 red BMP.
      const uint8_t bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0,   0, 1, 0,
                             0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,  0, 0,   0, 0, 0,
                             0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0,  0, 255, 0};
      // The bytes are copied into the stream, as the array ends with this call.
      s.Data.assign(bmp, bmp + sizeof bmp);
      return s;
    };
    f.viewer->LoadFromString("<body background=\"red.bmp\"" + style + ">" + Paragraphs(60) + "</body>");
    f.Paint();
    std::vector<COLORREF> top = Capture(f.Panel());
    int red = 0;
    for (COLORREF c : top) red += (c & 0xFFFFFF) == 0xFF0000;
    // More than half and not all, since the text covers part of the page.
    EXPECT_GT(red, static_cast<int>(top.size()) / 2) << "the 1 x 1 picture covers the page" << (fixed ? " fixed" : "");
    SendMessageW(f.Bar(), kBarScrollMessage, 1, 0);
    std::vector<COLORREF> scrolled = Capture(f.Panel());
    InvalidateRect(f.Panel(), nullptr, FALSE);
    UpdateWindow(f.Panel());
    // Scrolled pixels must equal a full repaint in both cases. One plain colour cannot show a
    // shifted tile origin; the striped picture in a later test does that.
    EXPECT_TRUE(scrolled == Capture(f.Panel())) << (fixed ? "fixed" : "scrolling");
  }
}

TEST(Viewer, BodyBackgroundFromAStyleOrASheetFillsThePage) {
  for (const char* html :
       {"<body bgcolor=#336699><p>x", "<body style=\"background-color:#336699\"><p>x",
        "<style>body{background:#336699}</style><body><p>x", "<style>body{background:#336699}</style><p>x"}) {
    ViewerFixture f(300, 200);
    f.viewer->LoadFromString(html);
    f.Paint();
    std::vector<COLORREF> page = Capture(f.Panel());
    ASSERT_FALSE(page.empty());
    // The last pixel is the bottom right corner, far from the single letter, so it shows the
    // page's own background.
    EXPECT_EQ(page.back() & 0xFFFFFF, 0x336699u) << html;
  }
}

TEST(Viewer, MiddleButtonScrolling) {
  ViewerFixture f;
  f.viewer->LoadFromString(Paragraphs(200));
  f.Paint();
  SystemScope sys;
  RECT panel = f.PanelOnScreen();
  // The step of a pass depends on the distance from the press and takes its sign: 40 pixels away
  // moves 8, 70 away moves 32.
  struct Row {
    int distance;
    int32_t step;
  } rows[] = {{70, 32}, {40, 8}, {-40, -8}, {-70, -32}};
  for (const Row& r : rows) {
    // Starts away from the top, so the upward rows have room before the position stops at zero.
    f.viewer->SetVScrollBarPosition(1000);
    uint32_t now = 0;
    int passes = 0;
    sys->TickCount = [&] { return now += 100; };
    sys->CursorPos = [&] {
      ++passes;
      // Away from the press for a while, then back at it.
      return POINT{panel.left + 10, panel.top + 100 + (passes < 9 ? r.distance : 0)};
    };
    f.Mouse(WM_MBUTTONDOWN, 10, 100, MK_MBUTTON);
    f.Mouse(WM_MOUSEMOVE, 10, 100 + r.distance, MK_MBUTTON);
    PumpMessages(3);
    int32_t moved = f.viewer->VScrollBarPosition() - 1000;
    // Needed beside the next check, because a move of zero would divide evenly by any step.
    EXPECT_NE(moved, 0) << r.distance;
    EXPECT_EQ(moved % r.step, 0) << r.distance << ": steps of " << r.step;
    f.Mouse(WM_MBUTTONUP, 10, 100);
    f.Mouse(WM_MBUTTONDOWN, 10, 100, MK_MBUTTON);  // a further press ends it
    f.Mouse(WM_MBUTTONUP, 10, 100);
  }
}

TEST(Viewer, BackgroundOriginFollowsTheScrollUnlessFixed) {
  // A picture of one column, red for 20 rows then blue for 20, tiled.
  auto stripes = [](THTMLViewer*, const std::string&) {
    TPictureStream s;
    s.Kind = TPictureStream::Bytes;
    std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 40, 0, 0, 0, 1,
                                0,   24,  0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0};
    for (int row = 0; row < 40; ++row) {  // bottom-up: blue rows first
      // Bitmap rows are stored from the bottom up, so rows 0 to 19 here are the lower half of the
      // picture.
      bool blue = row < 20;
      // One pixel as blue, green, red, then a padding byte, because rows are aligned to four
      // bytes.
      bmp.insert(bmp.end(), {uint8_t(blue ? 255 : 0), 0, uint8_t(blue ? 0 : 255), 0});
    }
    s.Data = bmp;
    return s;
  };
  for (bool fixed : {false, true}) {
    ViewerFixture f(300, 200);
    f.viewer->OnImageRequest = stripes;
    std::string style = fixed ? " style=\"background-attachment: fixed\"" : "";
    f.viewer->LoadFromString("<body background=\"s.bmp\"" + style + ">" + Paragraphs(60) + "</body>");
    f.Paint();
    const int width = f.viewer->PaintPanel().Width();
    auto column = [&] {
      std::vector<COLORREF> px = Capture(f.Panel());
      std::vector<COLORREF> c;
      // Takes the third column from the right edge, where the short paragraphs leave the
      // background uncovered.
      for (int y = 0; y < 40; ++y) c.push_back(px[static_cast<std::size_t>(y * width + width - 3)] & 0xFFFFFF);
      return c;
    };
    std::vector<COLORREF> before = column();
    ASSERT_EQ(before[0], 0xFF0000u) << "red rows first";
    // Row 25 lies in the blue half, rows 20 to 39. Without this check a single colour would
    // satisfy the comparisons below.
    ASSERT_EQ(before[25], 0x0000FFu);
    SendMessageW(f.Bar(), kBarScrollMessage, 1, 0);
    std::vector<COLORREF> after = column();
    if (fixed) {
      EXPECT_EQ(after, before) << "a fixed background stays";
    } else {
      // After a 16 pixel scroll, row y shows what was at y + 16: row 4 turns from red to the blue
      // of row 20. The loop stops at 24 because 24 + 16 is the 40 rows captured.
      for (int y = 0; y < 24; ++y)
        EXPECT_EQ(after[static_cast<std::size_t>(y)], before[static_cast<std::size_t>(y + 16)]) << y;
    }
  }
}
