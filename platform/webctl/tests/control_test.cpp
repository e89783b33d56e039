// The control under Wine: the stand-in's windows, posted completion,
// resources, painting, input, and the system control's fallback. A loopback
// listener catches any attempt to reach the network.
#include <winsock2.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "host/testing/test_dib.h"
#include "platform/webctl/com_support_internal.h"
#include "platform/webctl/standin_control.h"
#include "platform/webctl/text_tools.h"
#include "platform/webctl/url_tools.h"

namespace webctl {
namespace {

using standin::FromUtf8;
using standin::ToUtf8;

// Answers the download-control question with a set value and counts it;
// everything else goes to the control's own ambient answers.
class Ambient : public com::Dispatch {
 public:
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excep, UINT* arg) override {
    // A call that is no property get, or that brings no result pointer, is passed on below and
    // does not raise the count.
    if (dispid == dlctl::kAmbientDispid && (flags & DISPATCH_PROPERTYGET) && result) {
      ++asked;
      VariantInit(result);
      result->vt = VT_I4;
      result->lVal = answer;
      return S_OK;
    }
    // While a control is being created no base is set yet, so its other ambient queries get
    // DISP_E_MEMBERNOTFOUND; SetUp sets the base right afterwards.
    return base ? base->Invoke(dispid, iid, lcid, flags, params, result, excep, arg) : DISP_E_MEMBERNOTFOUND;
  }
  // Read at each query, so a test can change it between two loads without making a new control.
  int32_t answer = 0x700CD780;
  int asked = 0;
  // A plain pointer without a reference of its own. It comes from the control's BaseAmbient, so a
  // test that replaces the control has to set it again.
  IDispatch* base = nullptr;
};

// Writes down each navigation event as its name, a space and the address, in order of arrival.
// Tests look entries up by position, so one more push_back in a handler would shift what they
// expect.
class Host : public ControlHost {
 public:
  Host() : ambient(new Ambient) {}
  // Released rather than deleted, because the object is reference counted and is handed out
  // through AmbientDispatch.
  ~Host() override { ambient->Release(); }
  IDispatch* AmbientDispatch() override { return ambient; }
  void BeforeNavigate2(const BrowserPtr& s, const Text& url, int32_t, const Text&, bool&) override {
    seen.push_back("BeforeNavigate2 " + ToUtf8(url));
  }
  void NavigateComplete2(const BrowserPtr&, const Text& url) override {
    seen.push_back("NavigateComplete2 " + ToUtf8(url));
  }
  void DocumentComplete(const BrowserPtr&, const Text& url) override {
    seen.push_back("DocumentComplete " + ToUtf8(url));
  }
  // The refusal is logged like the other events and then cancelled, by setting the flag the caller
  // passed in.
  void NavigateError(const BrowserPtr&, const Text& url, const Text&, int32_t, bool& cancel) override {
    seen.push_back("NavigateError " + ToUtf8(url));
    cancel = true;
  }
  std::vector<std::string> seen;
  Ambient* ambient;
};

// Turns each document event into one string: the dispid, the id of the source element and the key
// code. A mouse press on the element "first" gives "-605 first 0"; when the source has no id, two
// spaces stand side by side, as in "-602  65".
class Sink : public EventSink {
 public:
  explicit Sink(DocumentPtr doc) : doc_(std::move(doc)) {}
  void Invoke(int32_t dispid) override {
    // The event is read during the call itself, as the document's current one. If the document is
    // gone, or has no current event, the entry still appears, with an empty id and key code 0.
    const auto doc = doc_.lock();
    const EventPtr e = doc ? doc->WindowEvent() : nullptr;
    heard.push_back(std::to_string(dispid) + " " + (e && e->SrcElement() ? ToUtf8(e->SrcElement()->Id()) : "") + " " +
                    std::to_string(e ? e->KeyCode() : 0));
  }
  std::vector<std::string> heard;

 private:
  std::weak_ptr<Document> doc_;  // the document holds its sinks
};

// One long-lived top-level window holds every control of the tests.
HWND Parent() {
  // Made at the first call and kept in a static, so the class is registered once and later calls
  // return the same window. Nothing here destroys it.
  static HWND parent = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"WebCtlTestParent";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&wc);
    // Visible, and larger than the rectangle from (10, 10) to (410, 310) that the fixture gives
    // its control, so the whole control has room in it.
    HWND w = CreateWindowExW(0, wc.lpszClassName, L"webctl tests", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 520, 420,
                             nullptr, nullptr, wc.hInstance, nullptr);
    return w;
  }();
  return parent;
}

// Dispatches messages for at least the given time, even if the queue is empty at first, so that
// work posted by other work is handled too. The unsigned difference of tick counts stays right
// when the counter wraps.
void Pump(DWORD ms = 50) {
  const DWORD start = GetTickCount();
  MSG msg;
  do {
    // The queue is emptied completely before the clock is looked at again.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(1);
  } while (GetTickCount() - start < ms);
}

// Follows the topmost child at each level until a window has none. A window without children is
// returned itself.
HWND Innermost(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(window, GW_CHILD)) window = child;
  return window;
}

// Walks through the whole collection and returns the first match, or null if no element has the
// id. Tests compare the result with ElementFromPoint by pointer, so both must hand out the same
// object for one element.
ElementPtr ById(const DocumentPtr& doc, const char16_t* id) {
  const auto all = doc->All();
  for (int32_t i = 0; i < all->Length(); ++i)
    if (all->Item(i)->Id() == id) return all->Item(i);
  return nullptr;
}

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rectangle is 400 by 300 pixels, the size of the pictures most tests take of the document
    // window.
    control = CreateStandinControl(Parent(), RECT{10, 10, 410, 310}, host);
    ASSERT_TRUE(control);
    host.ambient->base = control->BaseAmbient();
  }
  // The control goes first, while the host it was created with and the folder of its pages still
  // exist.
  void TearDown() override { control.reset(); }
  std::string Page(const std::string& name, const std::string& html) { return folder.write(name, html); }
  // Navigate2 returns before the page is complete, since completion is posted; without the pump a
  // test would look at an unfinished document.
  void Load(const std::string& path) {
    control->Navigate2(FromUtf8(path), 0x300, u"");
    Pump();
  }

  TempFolder folder{"webctl"};
  Host host;
  // Declared after the host, so that member destruction, which runs in reverse order, also ends
  // the control before the host.
  std::unique_ptr<Control> control;
};

TEST_F(ControlTest, WindowsLeadDownToTheDocumentWindow) {
  HWND outer = control->Window();
  EXPECT_EQ(GetParent(outer), Parent());
  HWND document = Innermost(outer);
  EXPECT_NE(document, outer);
  wchar_t name[64] = {};
  GetClassNameW(document, name, 64);
  EXPECT_STREQ(name, L"WebCtlStandInDocument");
  // Exactly one window lies between the outer window and the document window.
  EXPECT_EQ(GetParent(GetParent(document)), outer);
  RECT r{};
  GetWindowRect(document, &r);
  // The width from SetUp's rectangle: 410 - 10 = 400.
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_TRUE(control->SetBounds(RECT{0, 0, 300, 200}, false));
  GetWindowRect(document, &r);
  // The new bounds are 200 high and must have reached the innermost window, not just the outer
  // one.
  EXPECT_EQ(r.bottom - r.top, 200);
  // Without a parent window there is no control: the result is null.
  EXPECT_EQ(CreateStandinControl(nullptr, RECT{}, host), nullptr);
}

TEST_F(ControlTest, CompletionComesThroughTheMessageQueue) {
  const std::string path = Page("a.htm", "<p id=p>Hello</p>");
  const std::string url = "file:///" + path;
  control->Navigate2(FromUtf8(path), 0x300, u"");
  // The download control is asked for once, inside Navigate2 and before any message is pumped.
  EXPECT_EQ(host.ambient->asked, 1);
  // Up to here just the event sent from within the call has come, and the ready state is 1; the
  // other two events and state 4 need the message loop.
  ASSERT_EQ(host.seen.size(), 1u);
  EXPECT_EQ(control->ReadyState(), 1);
  Pump();
  // The events carry the file address made from the path, not the path as it was passed in, so the
  // expected text goes through the same conversion.
  std::string expected = ToUtf8(standin::FileUrlOf(FromUtf8(path)));
  ASSERT_EQ(host.seen.size(), 3u);
  EXPECT_EQ(host.seen[1], "NavigateComplete2 " + expected);
  EXPECT_EQ(host.seen[2], "DocumentComplete " + expected);
  EXPECT_EQ(control->ReadyState(), 4);
  EXPECT_EQ(control->GetDocument()->Body()->InnerText(), u"Hello");
  EXPECT_EQ(EngineOf(*control)->LastNavigateFlags(), 0x300);
}

TEST_F(ControlTest, ResPagesComeFromTheLoadedModule) {
  wchar_t exe[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  // The address names the module by its file name alone, so the path is cut after its last
  // backslash.
  const std::wstring name = std::wcsrchr(exe, L'\\') + 1;
  control->Navigate2(u"res://" + Text(name.begin(), name.end()) + u"/respage.htm", 0, u"");
  Pump();
  EXPECT_EQ(control->GetDocument()->Title(), u"From a resource");
  // The blank page is the 28 bytes the host's own resource holds.
  const HRSRC res = FindResourceW(nullptr, L"BLANKPAGE.HTM", MAKEINTRESOURCEW(23));
  ASSERT_TRUE(res);
  EXPECT_EQ(SizeofResource(nullptr, res), 28u);
  // Here the place of the module name is empty; the page that comes must still have 404 in its
  // title.
  control->Navigate2(u"res:///http_404.htm", 0, u"");
  Pump();
  EXPECT_NE(control->GetDocument()->Title().find(u"404"), std::u16string::npos);
}

// Nothing a message refers to is fetched: a listener on the loopback
// address sees no connection, whatever the download control says.
TEST_F(ControlTest, NoNetworkAttemptEver) {
  WSADATA wsa;
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &wsa), 0);
  SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port was left at 0, so the system picks a free one; getsockname reads it back for the
  // addresses below.
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // Listening is enough to catch a connection: without an accept it waits in the backlog, where
  // the select at the end would see it.
  ASSERT_EQ(listen(listener, 8), 0);
  int len = sizeof addr;
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string base = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
  // One page with five kinds of reference to the listener: a style sheet, a background, a picture,
  // a frame and a script.
  const std::string page = Page("trap.htm", "<link rel=stylesheet href=" + base + "/s.css><body background=" + base +
                                                "/b.gif><img src=" + base + "/a.gif><iframe src=" + base +
                                                "/f.htm></iframe><script src=" + base + "/x.js></script>");
  for (int32_t answer : {0x700CD780, 0, dlctl::kDlImages}) {
    host.ambient->answer = answer;
    // Cleared in each round, so that index 1 is the second event of this navigation and not of an
    // earlier one.
    host.seen.clear();
    control->Navigate2(FromUtf8(base + "/page.htm"), 0, u"");
    Pump();
    EXPECT_EQ(host.seen[1], "NavigateError " + base + "/page.htm");
    Load(page);
    // Reading the style sheets is when a linked sheet would be fetched.
    control->GetDocument()->StyleSheets();
    Pump();
  }
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(listener, &ready);
  // A zero timeout makes select a poll. It returns 0 when no connection is waiting, and it has to
  // run after all the loads.
  timeval none{0, 0};
  EXPECT_EQ(select(0, &ready, nullptr, nullptr, &none), 0) << "something connected";
  const auto& log = EngineOf(*control)->Log();
  // The silent listener alone would also fit a control that ignored the addresses. At least four
  // refusals in the log show that it came upon them and turned them away.
  EXPECT_GT(
      std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("network refused", 0) == 0; }),
      3);
  closesocket(listener);
  WSACleanup();
}

// Rows of a picture with dark ink in its first `width` columns: [from, to).
std::vector<std::pair<int, int>> InkBands(const TestDib& dib, int width, int height) {
  std::vector<std::pair<int, int>> out;
  // The first row of the open band, or -1 while no band is open.
  int from = -1;
  for (int y = 0; y < height; ++y) {
    bool ink = false;
    // One dark pixel settles the row, so the scan of its columns stops there.
    for (int x = 0; x < width && !ink; ++x) {
      const COLORREF c = dib.at(x, y);
      // All three channels must be below 100, so coloured areas such as pure blue or red and the
      // light edges of smoothed letters are not ink.
      ink = GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
    }
    if (ink && from < 0) from = y;
    if (!ink && from >= 0) {
      // The band ends before this row. With ink in rows 5 to 9 the pair is {5, 10}, so its height
      // is 10 - 5 = 5. A band is closed by the first row without ink, so one that reaches the last
      // row is not reported.
      out.push_back({from, y});
      from = -1;
    }
  }
  return out;
}

// The same of the document window, left of its scroll bar.
std::vector<std::pair<int, int>> InkBands(HWND document) {
  TestDib dib(400, 300);
  dib.grab(document);
  // 380 of the 400 columns are searched; the last 20 are left for the scroll bar, whose dark arrow
  // would otherwise count as ink.
  return InkBands(dib, 380, 300);
}

// A message painted: its background, and its text as bands of dark
// pixels, one per line, taller when zoomed.
TEST_F(ControlTest, PaintShowsTheTextInLines) {
  Load(Page("m.htm",
            "<body bgcolor=#FFFFE0 text=#000000><p>First line of the message</p><p>Second line</p>"
            "<p>Third</p></body>"));
  HWND document = Innermost(control->Window());
  // Takes a new picture at each call, so the same check of the background runs both before and
  // after the zoom.
  auto bands = [&] {
    TestDib dib(300, 200);
    dib.grab(document);
    const auto out = InkBands(dib, 300, 200);
    // A point near the corner of the picture, away from the text, so it has to show the page's own
    // colour.
    EXPECT_EQ(dib.at(290, 190), RGB(0xFF, 0xFF, 0xE0));
    dib.save_for_review("webctl_paint");
    return out;
  };
  const auto normal = bands();
  ASSERT_GE(normal.size(), 3u);
  // The first band ends above the start of the second: the lines do not run into each other.
  EXPECT_LT(normal[0].second, normal[1].first);
  ASSERT_TRUE(control->ExecWB(olecmd::kOpticalZoom, olecmd::kDontPromptUser, 200));
  const auto zoomed = bands();
  ASSERT_FALSE(zoomed.empty());
  EXPECT_GT(zoomed[0].second - zoomed[0].first, normal[0].second - normal[0].first);
}

// The element at a point is the one the viewer laid out there: inline
// elements, paragraphs, table cells; the body below the content.
TEST_F(ControlTest, ElementAtAPointFollowsTheLayout) {
  Load(Page("layout.htm",
            "<body><p><b id=b>Bold</b> plain</p><p id=c>Second paragraph</p>"
            "<table><tr><td>x</td><td id=cell>cell</td></tr></table></body>"));
  const DocumentPtr doc = control->GetDocument();
  HWND document = Innermost(control->Window());
  const auto bands = InkBands(document);
  // Two paragraphs and one table row. The points below are taken from these bands, so the test
  // does not depend on the font's exact height.
  ASSERT_EQ(bands.size(), 3u);
  auto mid = [&](int band) { return (bands[band].first + bands[band].second) / 2; };
  EXPECT_EQ(doc->ElementFromPoint({12, mid(0)}), ById(doc, u"b"));
  EXPECT_EQ(doc->ElementFromPoint({12, mid(1)}), ById(doc, u"c"));
  // The second cell's text ends the table's row of ink.
  TestDib dib(400, 300);
  dib.grab(document);
  // The rightmost dark column of the table's row is the end of the word "cell"; two pixels to the
  // left of it is still inside that cell.
  int right = 0;
  for (int y = bands[2].first; y < bands[2].second; ++y)
    for (int x = 0; x < 380; ++x)
      if (GetRValue(dib.at(x, y)) < 100) right = std::max(right, x);
  const ElementPtr cell = doc->ElementFromPoint({right - 2, mid(2)});
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell, ById(doc, u"cell")) << ToUtf8(cell->TagName()) << " at x " << right - 2;
  // Row 290 lies below the three short lines, where no other element was laid out.
  EXPECT_EQ(doc->ElementFromPoint({12, 290}), doc->Body());
}

// Pictures come from local files and the module's resources, and only
// while the download control lets them load; shares, file addresses with a
// host and the web are never read.
TEST_F(ControlTest, PicturesOnlyFromFilesAndResourcesWhenAllowed) {
  // The module's resource is written out as a file too, so the file picture and the resource
  // picture below have the same content.
  const std::string pictures = folder.write("red.bmp", [] {
    std::string bytes;
    const HRSRC res = FindResourceW(nullptr, L"REDPIC.BMP", MAKEINTRESOURCEW(23));
    if (res)
      bytes.assign(static_cast<const char*>(LockResource(LoadResource(nullptr, res))), SizeofResource(nullptr, res));
    return bytes;
  }());
  ASSERT_FALSE(pictures.empty());
  wchar_t exe[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  const std::wstring module = std::wcsrchr(exe, L'\\') + 1;
  // The sizes tell the pictures apart in the count. The two allowed ones cover 900 and 400 pixels,
  // and each of the three that must be refused would add 625.
  const std::string page = Page("pictures.htm",
                                "<body bgcolor=white><img src=red.bmp width=30 height=30>"
                                "<img src=\"res://" +
                                    std::string(module.begin(), module.end()) +
                                    "/REDPIC.BMP\" width=20 height=20>"
                                    "<img src=\"\\\\host\\share\\red.bmp\" width=25 height=25>"
                                    "<img src=\"file://host/share/red.bmp\" width=25 height=25>"
                                    "<img src=\"http://127.0.0.1:9/red.bmp\" width=25 height=25></body>");
  auto redPixels = [&] {
    TestDib dib(400, 300);
    dib.grab(Innermost(control->Window()));
    int n = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 380; ++x) n += dib.at(x, y) == RGB(255, 0, 0);
    return n;
  };
  host.ambient->answer = dlctl::kDlImages;
  Load(page);
  // 900 + 400 = 1300 exactly: both allowed pictures at full size and nothing from the others.
  EXPECT_EQ(redPixels(), 30 * 30 + 20 * 20);
  // A reference to the live log, so it also shows the clearing and the second load further down.
  const auto& log = EngineOf(*control)->Log();
  const auto refused =
      std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("picture refused", 0) == 0; });
  // One refusal each for the share, the file address with a host and the web address.
  EXPECT_EQ(refused, 3);
  host.ambient->answer = 0;
  EngineOf(*control)->ClearLog();
  Load(page);
  EXPECT_EQ(redPixels(), 0);
  // With pictures switched off the addresses are not even considered, so no refusal is logged
  // either.
  EXPECT_EQ(
      std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("picture refused", 0) == 0; }),
      0);
}

// Pixels of one colour in the document window, left of its scroll bar.
int CountColour(HWND document, COLORREF colour) {
  // Counts exact matches only; blended edge pixels of text in that colour are left out.
  TestDib dib(400, 300);
  dib.grab(document);
  return dib.count(colour, 0, 0, 380, 300);
}

COLORREF PixelAt(HWND document, int x, int y) {
  TestDib dib(400, 300);
  dib.grab(document);
  return dib.at(x, y);
}

// The page's background picture and those of table cells, from the
// attribute and from style, tiled or placed once; none while pictures may
// not load. A DOCTYPE keeps the body's own colour.
TEST_F(ControlTest, BackgroundPicturesOfThePageAndItsCells) {
  folder.write("tile.bmp", solid_bitmap_file(10, 10, RGB(0, 0, 255)));
  const COLORREF blue = RGB(0, 0, 255), cream = RGB(0xFF, 0xFF, 0xE0);
  // An outside of {-1, -1} means there is no such pixel: a tiled picture covers the whole window,
  // so the second check is skipped.
  struct Case {
    const char* what;
    std::string body;
    POINT inside, outside;  // a pixel the picture covers, one it leaves
  };
  // The tag is left open for each case to add its own attribute. The margin puts the cell, 100 by
  // 60 pixels, a little more than 100 rows down, so (50, 150) is inside it and (300, 250) is well
  // outside.
  const std::string cell = "<table cellspacing=0 cellpadding=0 style=\"margin-top:100px\"><tr><td width=100 height=60 ";
  // In the case placed once the picture covers just 10 by 10 pixels at the top left: (4, 4) is
  // blue, while (300, 250) shows the page's colour.
  const Case cases[] = {
      {"body attribute", "<body background=tile.bmp>x", {300, 250}, {-1, -1}},
      {"body style", "<body style=\"background-image: url(tile.bmp)\">x", {300, 250}, {-1, -1}},
      {"placed once", "<body style=\"background: #FFFFE0 url(tile.bmp) no-repeat\">", {4, 4}, {300, 250}},
      {"cell attribute",
       "<body bgcolor=#FFFFE0>" + cell + "background=tile.bmp>x</td></tr></table>",
       {50, 150},
       {300, 250}},
      {"cell style",
       "<body bgcolor=#FFFFE0>" + cell + "style=\"background-image:url('tile.bmp')\">x</td></tr></table>",
       {50, 150},
       {300, 250}},
  };
  HWND document = Innermost(control->Window());
  for (const Case& c : cases) {
    host.ambient->answer = dlctl::kDlImages;
    Load(Page("bg.htm", "<!DOCTYPE html>" + c.body));
    EXPECT_EQ(PixelAt(document, c.inside.x, c.inside.y), blue) << c.what;
    if (c.outside.x >= 0) EXPECT_EQ(PixelAt(document, c.outside.x, c.outside.y), cream) << c.what;
    // The same page again without pictures. Here the whole window is searched for blue, not just
    // one point.
    host.ambient->answer = 0;
    Load(Page("bg.htm", "<!DOCTYPE html>" + c.body));
    EXPECT_EQ(CountColour(document, blue), 0) << c.what << " without pictures";
  }
  // A long DOCTYPE followed by a line break must not cost the body its colour.
  Load(Page("bg.htm", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<body bgcolor=#FFFFE0>x"));
  EXPECT_EQ(PixelAt(document, 300, 250), cream);
}

// The body's 3D border of a page without a standards DOCTYPE is the
// window's own edge (the host gives old pages one); a standards page or a
// body without border has none.
TEST_F(ControlTest, BodyBorderOfAnOldPageIsTheWindowsEdge) {
  struct Case {
    const char* page;
    bool edge;
  };
  const Case cases[] = {
      {"<body bgcolor=#FFFFE0 style=\"border-style: inset; border-width: 2\">x", true},
      {"<style>body { border: 2px inset }</style><body bgcolor=#FFFFE0>x", true},
      {"<!DOCTYPE html><body bgcolor=#FFFFE0 style=\"border-style: inset; border-width: 2\">x", false},
      {"<body bgcolor=#FFFFE0 style=\"border-style: inset; border-width: 0\">x", false},
      {"<body bgcolor=#FFFFE0>x", false},
  };
  HWND document = Innermost(control->Window());
  RECT client{};
  GetClientRect(document, &client);
  // Each comparison must equal the expected edge, so the test fails both when an edge is missing
  // and when one appears that should not. Dark at the left and top with light at the right and
  // bottom is the sunken look of inset.
  for (const Case& c : cases) {
    Load(Page("edge.htm", c.page));
    TestDib dib(400, 300);
    dib.grab(document);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(dib.at(0, 150) == shadow, c.edge) << c.page;
    EXPECT_EQ(dib.at(150, 0) == shadow, c.edge) << c.page;
    // The right and bottom of a client rectangle are exclusive, so its last column and row are one
    // less.
    EXPECT_EQ(dib.at(client.right - 1, 150) == light, c.edge) << c.page;
    EXPECT_EQ(dib.at(150, client.bottom - 1) == light, c.edge) << c.page;
  }
}

// Zoom scales everything painted, the page's own pixel sizes too, with the
// scroll range and the element at a point; text in table cells is not cut
// by the cells' clipping.
TEST_F(ControlTest, ZoomScalesThePagesOwnSizes) {
  // The box's text has the colour of its background, so every pixel of the box stays blue and can
  // be counted. The tall last block gives the page a scroll range to compare.
  Load(Page("zoom.htm",
            "<body style=\"margin:0\"><div id=box "
            "style=\"width:100px;height:40px;background:#0000FF;color:#0000FF\">Box</div>"
            "<table cellspacing=0 cellpadding=0><tr><td id=cell style=\"font:20px Arial\">WWWW</td></tr></table>"
            "<div style=\"height:1000px\"></div></body>"));
  const DocumentPtr doc = control->GetDocument();
  HWND document = Innermost(control->Window());
  auto inkWidth = [&](int top, int bottom) {
    TestDib dib(400, 300);
    dib.grab(document);
    // Start values that the first dark pixel replaces. The blue box is not dark by this measure,
    // so just the cell's text is measured.
    int left = 400, right = -1;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < 380; ++x) {
        const COLORREF c = dib.at(x, y);
        if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) left = std::min(left, x), right = x;
      }
    return right - left;
  };
  // The box takes rows 0 to 39, so the cell's 20 pixel text lies in the rows from 40 on.
  const int text = inkWidth(40, 70);
  ASSERT_GT(text, 40);
  SCROLLINFO si{sizeof si, SIF_RANGE};
  GetScrollInfo(document, SB_VERT, &si);
  const int range = si.nMax;
  struct Case {
    int zoom;
    int boxPixels;
  };
  // Both sides scale, so the area goes with the square of the zoom: 16000 pixels at 200, 1000 at
  // 50, 4000 at 100. Ending at 100 shows that a zoom is absolute and not applied on top of the one
  // before.
  for (const Case& c : {Case{200, 200 * 80}, Case{50, 50 * 20}, Case{100, 100 * 40}}) {
    ASSERT_TRUE(control->ExecWB(olecmd::kOpticalZoom, olecmd::kDontPromptUser, c.zoom));
    Pump();
    EXPECT_EQ(CountColour(document, RGB(0, 0, 255)), c.boxPixels) << c.zoom;
    GetScrollInfo(document, SB_VERT, &si);
    // A few pixels are allowed for the rounding of the scaled heights.
    EXPECT_NEAR(si.nMax, range * c.zoom / 100, 3) << c.zoom;
    // The same spot of the page at each zoom: (20, 16) at 200, (5, 4) at 50 and (10, 8) at 100 all
    // lie in the box.
    const ElementPtr at = doc->ElementFromPoint({c.zoom / 10, c.zoom / 12});
    EXPECT_EQ(at, ById(doc, u"box")) << c.zoom << " " << (at ? ToUtf8(at->TagName()) : "none");
    if (c.zoom == 200) {
      // Rows 80 to 140 are the earlier 40 to 70 doubled. If the cell clipped at its unscaled
      // width, the text would come out well short of double.
      EXPECT_NEAR(inkWidth(80, 140), 2 * text, 6);
      // At zoom 200 this is the page's point (5, 55), below the 40 pixel box and in the cell.
      EXPECT_EQ(doc->ElementFromPoint({10, 110}), ById(doc, u"cell"));
    }
  }
}

// Linked style sheets are painted from local files whatever the picture
// flag says, never from the web; a LINK the host points elsewhere and rules
// it adds or removes (in linked and in STYLE sheets) show at once.
TEST_F(ControlTest, StyleSheetsArePaintedAsTheDocumentHasThem) {
  folder.write("s.css", "p { color: #FF0000 }\r\nbody { background-color: #00FF00 }\r\n");
  const std::string other = folder.write("t.css", "p { color: #0000FF }\r\n");
  // Each sheet is given its own visible part: s.css the text colour and the page's green, the
  // STYLE block the cream behind the paragraph. The web sheet must bring nothing.
  Load(Page("sheets.htm",
            "<head><link rel=stylesheet href=s.css><link rel=stylesheet href=\"http://127.0.0.1:9/x.css\">"
            "<style>p { background-color: #FFFFE0 }</style></head>"
            "<body><p style=\"font: bold 24px Arial\">Coloured by the sheet</p></body>"));
  const DocumentPtr doc = control->GetDocument();
  HWND document = Innermost(control->Window());
  auto inked = [&](auto wanted) {
    TestDib dib(400, 300);
    dib.grab(document);
    int n = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 380; ++x) n += wanted(dib.at(x, y));
    return n;
  };
  // Wide limits instead of an exact colour, because smoothed letters have few pixels of the pure
  // one.
  const auto red = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80; };
  const auto blue = [](COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 80 && GetGValue(c) < 80; };
  EXPECT_EQ(PixelAt(document, 300, 250), RGB(0, 255, 0));
  EXPECT_GT(inked(red), 50);
  const auto& log = EngineOf(*control)->Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "network refused http://127.0.0.1:9/x.css"), log.end());

  // Item 0 is the LINK to s.css. Pointing it at t.css must take away everything s.css gave: the
  // text turns from red to blue, and the page goes back to white since t.css has no body rule.
  ASSERT_TRUE(doc->ElementsByTagName(u"LINK")->Item(0)->SetAttribute(u"href", standin::FileUrlOf(FromUtf8(other))));
  Pump();
  EXPECT_EQ(inked(red), 0);
  EXPECT_GT(inked(blue), 50);
  EXPECT_EQ(PixelAt(document, 300, 250), RGB(255, 255, 255));

  // The sheets: the LINK's (the web one brought none), then the STYLE's.
  const auto sheets = doc->StyleSheets();
  ASSERT_EQ(sheets.size(), 2u);
  // The green returns through the document's own copy of the sheet; t.css on disk still has no
  // such rule.
  ASSERT_TRUE(sheets[0]->AddRule(u"body", u"background-color: #00FF00", -1));
  Pump();
  EXPECT_EQ(PixelAt(document, 300, 250), RGB(0, 255, 0));
  const int cream = CountColour(document, RGB(0xFF, 0xFF, 0xE0));
  EXPECT_GT(cream, 1000);
  // The STYLE sheet's one rule made the paragraph cream. Without it less than a tenth of the cream
  // pixels may remain.
  ASSERT_TRUE(sheets[1]->RemoveRule(0));
  Pump();
  EXPECT_LT(CountColour(document, RGB(0xFF, 0xFF, 0xE0)), cream / 10);
}

// Form controls are drawn where the page lays them out, as still pictures
// with their values; a hidden input draws nothing.
TEST_F(ControlTest, FormControlsAreDrawnInPlace) {
  struct Case {
    const char* control;
    // A value of 0 means more than no minimum: the control may then draw nothing at all.
    int minDark;  // pixels of its text or mark
    int minFace;  // pixels of the button face
  };
  // clang-format off
  const Case cases[] = {
      {"<input type=text value=\"Typed text\">", 30, 0},
      {"<input type=password value=secret>", 10, 0},
      {"<textarea rows=3 cols=20>Area text</textarea>", 30, 0},
      {"<select><option>First choice<option>Second</select>", 30, 0},
      {"<select size=3><option>First choice<option>Second</select>", 30, 0},
      {"<input type=checkbox checked>", 3, 0},
      {"<input type=radio checked>", 3, 0},
      {"<input type=submit value=\"Send it\">", 20, 200},
      {"<input type=hidden value=\"Not shown\">", 0, 0},
  };
  // clang-format on
  HWND document = Innermost(control->Window());
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (const Case& c : cases) {
    Load(Page("form.htm", std::string("<body bgcolor=white style=\"margin:0\"><form>") + c.control + "</form></body>"));
    TestDib dib(400, 300);
    dib.grab(document);
    int dark = 0, faced = 0, other = 0;
    // Starts inside out, so the first pixel that is not white sets all four sides.
    RECT box{400, 300, 0, 0};
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 380; ++x) {
        const COLORREF p = dib.at(x, y);
        if (p == RGB(255, 255, 255)) continue;
        ++other;
        box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
               std::max<LONG>(box.bottom, y)};
        if (GetRValue(p) < 100 && GetGValue(p) < 100 && GetBValue(p) < 100) ++dark;
        if (p == face) ++faced;
      }
    // For the hidden input one pixel that is not white is already a failure, and the checks of the
    // box below would have nothing to measure.
    if (c.minDark == 0) {
      EXPECT_EQ(other, 0) << c.control;
      continue;
    }
    EXPECT_GE(dark, c.minDark) << c.control;
    EXPECT_GE(faced, c.minFace) << c.control;
    // At the page's top left, as a box of its own size.
    EXPECT_LT(box.left, 4) << c.control;
    EXPECT_LT(box.top, 6) << c.control;
    // Far from the right side of the window, so the control was not stretched to the page's width.
    EXPECT_LT(box.right, 250) << c.control;
  }
}

// A control is an element at a point like any other, a file input's
// browse button too; a click on a submit button submits its form (the
// host's handler can stop it).
TEST_F(ControlTest, FormControlsAreElementsAtTheirPlace) {
  // Runs parallel to the list of controls below: the id at an index belongs to the control at that
  // index.
  const char16_t* ids[] = {u"field", u"file", u"send", u"choice", u"area"};
  const char* controls[] = {"<input id=field value=\"In the field\">", "<input id=file type=file>",
                            "<input id=send type=submit value=\"Send it\">", "<select id=choice><option>One</select>",
                            "<textarea id=area>Area</textarea>"};
  std::string rows;
  for (const char* c : controls) rows += std::string("<tr><td height=40 valign=top>") + c + "</td></tr>";
  Load(Page("click.htm",
            "<body style=\"margin:0\"><form action=\"http://127.0.0.1:9/post\"><input type=hidden>"
            "<table cellspacing=0 cellpadding=0>" +
                rows + "</table></form></body>"));
  const DocumentPtr doc = control->GetDocument();
  HWND document = Innermost(control->Window());
  UpdateWindow(document);
  for (int i = 0; i < 5; ++i) {
    // The rows are 40 pixels high, so row i starts at 40 * i; 8 pixels further down is inside its
    // control, for example y = 88 for the submit button in row 2.
    const ElementPtr at = doc->ElementFromPoint({6, 40 * i + 8});
    EXPECT_EQ(at, ById(doc, ids[i])) << i << ": " << (at ? ToUtf8(at->TagName()) : "none");
  }
  // The browse button right of the file input's text part.
  TestDib dib(400, 300);
  dib.grab(document);
  // The last column in row 48 that is not white is the right edge of the browse button, so 6
  // pixels to the left of it is on the button.
  int right = 0;
  for (int x = 0; x < 380; ++x)
    if (dib.at(x, 48) != RGB(255, 255, 255)) right = x;
  EXPECT_EQ(doc->ElementFromPoint({right - 6, 48}), ById(doc, u"file"));
  // Emptied first, so that what the log holds below can come from the clicks alone.
  EngineOf(*control)->ClearLog();
  auto click = [&](int y) {
    SendMessageW(document, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(6, y));
    SendMessageW(document, WM_LBUTTONUP, 0, MAKELPARAM(6, y));
  };
  // The text field in row 0: clicking it must not submit anything, nor log anything else.
  click(8);
  const auto& log = EngineOf(*control)->Log();
  EXPECT_TRUE(log.empty());
  // 2 * 40 + 8 = 88, the submit button. The log is held by reference, so the new entry can be seen
  // without fetching it again.
  click(88);
  EXPECT_NE(std::find(log.begin(), log.end(), "submit http://127.0.0.1:9/post"), log.end());
}

// A picture is the element at its place, wherever in it the point is.
TEST_F(ControlTest, PicturesAreElementsAtTheirPlace) {
  folder.write("pic.bmp", solid_bitmap_file(60, 40, RGB(0, 0, 255)));
  host.ambient->answer = dlctl::kDlImages;
  Load(Page("pic.htm",
            "<body style=\"margin:0\"><p style=\"margin:0\">Words <img id=pic src=pic.bmp> after</p>"
            "<img id=big src=pic.bmp width=120 height=80></body>"));
  const DocumentPtr doc = control->GetDocument();
  HWND document = Innermost(control->Window());
  TestDib dib(400, 300);
  dib.grab(document);
  RECT first{400, 300, 0, 0};
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 380; ++x)
      if (dib.at(x, y) == RGB(0, 0, 255) && y < first.top + 40)
        first = {std::min<LONG>(first.left, x), std::min<LONG>(first.top, y), std::max<LONG>(first.right, x),
                 std::max<LONG>(first.bottom, y)};
  ASSERT_LT(first.left, first.right);
  // Just inside two opposite corners, and the centre.
  for (POINT p : {POINT{first.left + 2, first.top + 2}, POINT{first.right - 2, first.bottom - 2},
                  POINT{(first.left + first.right) / 2, (first.top + first.bottom) / 2}})
    EXPECT_EQ(doc->ElementFromPoint({p.x, p.y}), ById(doc, u"pic")) << p.x << "," << p.y;
  // The second picture starts shortly below the first and is 120 by 80, so 60 rows further down
  // and 100 columns in is within it.
  EXPECT_EQ(doc->ElementFromPoint({100, first.bottom + 60}), ById(doc, u"big"));
}

// The document's selection is painted (inverted, as the viewer marks it)
// and a selection outside the window is scrolled into view.
TEST_F(ControlTest, SelectionIsShownAndBroughtIntoView) {
  std::string html = "<body bgcolor=white text=black>";
  // The other paragraphs are single dots, so the page has little black of its own and the marked
  // word stands out in the count.
  for (int i = 0; i < 80; ++i) html += i == 60 ? "<p>find the needle here</p>" : "<p>.</p>";
  Load(Page("find.htm", html));
  const DocumentPtr doc = control->GetDocument();
  HWND document = Innermost(control->Window());
  const auto black = [&] { return CountColour(document, RGB(0, 0, 0)); };
  const int plain = black();
  const TextRangePtr range = doc->SelectionRange();
  ASSERT_TRUE(range);
  ASSERT_TRUE(range->FindText(u"needle", 1 << 20, 0));
  ASSERT_TRUE(range->Select());
  Pump();
  // More than the window's height of 300: the view has left the first screen, where paragraph 60
  // cannot be.
  EXPECT_GT(GetScrollPos(document, SB_VERT), 300);
  const int marked = black();
  // Inverting turns the white behind the word black, which adds far more black than the letters
  // lose.
  EXPECT_GT(marked, plain + 200);
  ASSERT_TRUE(doc->EmptySelection());
  Pump();
  EXPECT_LT(black(), marked - 200);
}

// Counts the painter's updates, painting through the viewer painter.
class CountingPainter : public standin::Painter {
 public:
  // The counter stays with the test, which reads and resets it while the control owns this
  // painter.
  explicit CountingPainter(int& updates) : updates_(updates), inner_(standin::MakeViewerPainter()) {}
  void Attach(HWND w) override { inner_->Attach(w); }
  // Counted here alone; painting, measuring and finding an element are passed on without raising
  // the count.
  void Update(const standin::PaintInput& in) override {
    ++updates_;
    inner_->Update(in);
  }
  void Resized(const RECT& r) override { inner_->Resized(r); }
  void Paint(HDC dc, const RECT& r, int y, const standin::PaintInput& in) override { inner_->Paint(dc, r, y, in); }
  int ContentHeight(HDC dc, int w, const standin::PaintInput& in) override { return inner_->ContentHeight(dc, w, in); }
  ElementPtr ElementAt(HDC dc, const RECT& r, POINT p, int y, const standin::PaintInput& in) override {
    return inner_->ElementAt(dc, r, p, y, in);
  }

 private:
  int& updates_;
  std::unique_ptr<standin::Painter> inner_;
};

// A run of changes is shown by one update, from a posted message; asking
// for the element at a point sees the changes at once.
TEST_F(ControlTest, ChangesAreShownByOneUpdatePerRun) {
  int updates = 0;
  control = CreateStandinControl(Parent(), RECT{10, 10, 410, 310}, host, std::make_unique<CountingPainter>(updates));
  // The base set in SetUp belonged to the control that was just replaced, so it has to be set anew
  // before anything is loaded.
  host.ambient->base = control->BaseAmbient();
  Load(Page("changes.htm", "<body><p>first</p></body>"));
  HWND document = Innermost(control->Window());
  ASSERT_EQ(InkBands(document).size(), 1u);
  const DocumentPtr doc = control->GetDocument();
  // Loading the page made updates of its own, which are not part of the runs counted below.
  updates = 0;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(doc->Body()->InsertAdjacentHtml(Where::BeforeEnd, u"<p>more</p>"));
  // Five changes and no update yet: it waits for the message loop.
  EXPECT_EQ(updates, 0);
  Pump();
  EXPECT_EQ(updates, 1);
  // The first paragraph and the five added ones, one band each.
  EXPECT_EQ(InkBands(document).size(), 6u);
  ASSERT_TRUE(doc->Body()->InsertAdjacentHtml(Where::AfterBegin, u"<p id=top>top</p>"));
  // Asked before any message is pumped, and the new paragraph must already be the topmost one.
  EXPECT_EQ(doc->ElementFromPoint({12, InkBands(document)[0].first + 2}), ById(doc, u"top"));
  Pump();
  // One more in all: the change that was already taken into account for the question above is not
  // updated a second time by the message.
  EXPECT_EQ(updates, 2);
}

TEST_F(ControlTest, MouseAndKeysBecomeDocumentEvents) {
  Load(Page("e.htm", "<body><p id=first>Click here</p></body>"));
  const DocumentPtr doc = control->GetDocument();
  auto sink = std::make_shared<Sink>(doc);
  ASSERT_TRUE(doc->Advise(sink));
  HWND document = Innermost(control->Window());
  const LPARAM at = MAKELPARAM(12, 12);  // on the first line's text
  SendMessageW(document, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(document, WM_LBUTTONUP, 0, at);
  SendMessageW(document, WM_KEYDOWN, 'A', 0);
  // Letting the button go gives two events, the release and then the click. The key event carries
  // 65, the code of 'A', and a source without an id.
  EXPECT_EQ(sink->heard, (std::vector<std::string>{"-605 first 0", "-607 first 0", "-600 first 0", "-602  65"}));
  EXPECT_EQ(doc->ElementFromPoint({12, 12}), ById(doc, u"first"));
}

TEST_F(ControlTest, ScrollsByPagesAndKeys) {
  std::string html;
  for (int i = 0; i < 80; ++i) html += "<p>Line " + std::to_string(i) + "</p>";
  Load(Page("long.htm", html));
  HWND document = Innermost(control->Window());
  UpdateWindow(document);
  SendMessageW(document, WM_VSCROLL, SB_PAGEDOWN, 0);
  const int page = GetScrollPos(document, SB_VERT);
  EXPECT_GT(page, 100);
  SendMessageW(document, WM_VSCROLL, SB_PAGEUP, 0);
  // Paging back by the same amount ends exactly at the top.
  EXPECT_EQ(GetScrollPos(document, SB_VERT), 0);
  SendMessageW(document, WM_KEYDOWN, VK_END, 0);
  EXPECT_GT(GetScrollPos(document, SB_VERT), page);
}

TEST_F(ControlTest, DroppedFileIsOpened) {
  const std::string path = Page("dropped.htm", "dropped");
  const std::wstring wide(path.begin(), path.end());
  // The header is followed by the list of names. The two extra characters are the null that ends
  // the name and the one that ends the list.
  const SIZE_T bytes = sizeof(DROPFILES) + (wide.size() + 2) * sizeof(wchar_t);
  // GHND gives zeroed memory, so both nulls are already there and just the characters need to be
  // copied.
  HGLOBAL block = GlobalAlloc(GHND, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
  // The offset of the names from the start of the block: they follow the header directly.
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), wide.c_str(), wide.size() * sizeof(wchar_t));
  GlobalUnlock(block);
  // The block is not freed here, as by the convention of WM_DROPFILES its receiver does that with
  // DragFinish.
  SendMessageW(Innermost(control->Window()), WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
  Pump();
  EXPECT_EQ(control->GetDocument()->Body()->InnerText(), u"dropped");
}

TEST_F(ControlTest, CopyPutsTheSelectionOnTheClipboard) {
  Load(Page("c.htm", "<p>copy this</p>"));
  const DocumentPtr doc = control->GetDocument();
  ASSERT_TRUE(doc->ExecCommand(u"SelectAll", false, {}));
  ASSERT_TRUE(doc->ExecCommand(u"Copy", false, {}));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  // Copied into a string of its own while the clipboard is open: the handle belongs to the
  // clipboard, so it is unlocked but not freed, and it must not be used after closing.
  const std::wstring text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : L"";
  if (data) GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(text, L"copy this");
}

// Under Wine there is no browser engine: the system control is made, its
// blank page never arrives, and the choice falls on the stand-in within the
// time box.
TEST(SystemControl, FallsBackToTheStandInWithoutHanging) {
  const SystemProbe probe = ProbeSystemControl(Parent(), 1500);
  EXPECT_TRUE(probe.created);
  EXPECT_TRUE(probe.navigated);
  EXPECT_FALSE(probe.document);
  // 4 is the state a completed page reaches, as the test of completion above shows, so anything
  // lower means the blank page did not finish.
  EXPECT_LT(probe.readyState, 4);
  // Its ambient object has no base in this test, so queries other than the one for the download
  // control get DISP_E_MEMBERNOTFOUND.
  Host host;
  SetSystemTimeBox(1500);
  EXPECT_EQ(ChosenBackend(), Backend::Auto);
  auto first = CreateControl(Parent(), RECT{0, 0, 200, 100}, host);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Kind(), Backend::StandIn);
  EXPECT_EQ(ChosenBackend(), Backend::StandIn);
  // The choice holds for the process.
  auto second = CreateControl(Parent(), RECT{0, 0, 200, 100}, host);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Kind(), Backend::StandIn);
  // A missing parent gives null here as well, even after the choice has been made.
  EXPECT_EQ(CreateControl(nullptr, RECT{}, host), nullptr);
}

}  // namespace
}  // namespace webctl
