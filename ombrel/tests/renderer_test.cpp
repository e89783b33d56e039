// The renderer interface over recording stand-ins: a fake viewer, the fake
// VarnHtml.dll and MDI children of a fake host frame; then the message
// viewer itself over the stand-in control.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ombrel/message_viewer.h"
#include "ombrel/renderer.h"
#include "ombrel/request_url.h"
#include "ombrel/services/clipboard_text.h"
#include "ombrel/services/win_text.h"
#include "ombrel/tests/fake_varnhtml.h"
#include "ombrel/tests/host_fixture.h"
#include "ombrel/varn_api.h"

namespace Ombrel {
namespace {

uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

struct FakeViewer : TOmbrelViewer {
  explicit FakeViewer(std::vector<std::string>* log) : log(log) {}
  ~FakeViewer() override { log->push_back("freed"); }
  int32_t Command(uint32_t code, uint32_t, uint32_t) override {
    log->push_back("command " + std::to_string(code));
    return 1;
  }
  std::vector<std::string>* log;
};

LRESULT CALLBACK FrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefFrameProcW(w, nullptr, m, wp, lp); }

// A host frame with an MDI client and its children, kept for the program.
struct MdiHost {
  HWND frame, client;
  MdiHost() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &FrameProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"RendererTestFrame";
    RegisterClassW(&wc);
    wc.lpfnWndProc = DefMDIChildProcW;
    wc.lpszClassName = L"READER";
    RegisterClassW(&wc);
    frame = CreateWindowExW(0, L"RendererTestFrame", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                            wc.hInstance, nullptr);
    CLIENTCREATESTRUCT ccs{};
    client = CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, frame, nullptr,
                             wc.hInstance, &ccs);
  }
  HWND Child() {
    HWND child =
        CreateMDIWindowW(L"READER", L"reader", WS_VISIBLE, 0, 0, 300, 200, client, GetModuleHandleW(nullptr), 0);
    // The viewer's parent is a pane inside the child.
    return CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, child, nullptr, nullptr,
                           nullptr);
  }
};
MdiHost& Host() {
  static MdiHost host;
  return host;
}

struct HostCall {
  void* ref;
  uint32_t code, wparam, lparam;
  std::string text;  // of CB_LINK_CLICK
};
std::vector<HostCall> host_calls;
// The host's answers to CB_REQUEST_URL: (URL asked, buffer) -> answer.
std::function<int32_t(const std::string& url, char* buffer)> answer_request;
std::vector<std::string> requested;
int32_t WINAPI HostCallback(void* ref, uint32_t code, uint32_t wparam, uint32_t lparam) {
  const bool text = code == CB_LINK_CLICK && lparam;
  host_calls.push_back({ref, code, wparam, lparam, text ? reinterpret_cast<const char*>(uintptr_t{lparam}) : ""});
  if (code == CB_REQUEST_URL && answer_request) {
    char* buffer = reinterpret_cast<char*>(static_cast<uintptr_t>(lparam));
    requested.push_back(buffer);
    return answer_request(buffer, buffer);
  }
  return 42;
}

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_calls.clear();
    fake = LoadLibraryW(L"fake_varnhtml_probe.dll");
    ASSERT_NE(fake, nullptr);
    record = reinterpret_cast<const FakeVarnCalls*(WINAPI*)()>(GetProcAddress(fake, "FakeVarnRecord"))();
    ASSERT_NE(LoadVarnLibrary(u"fake_varnhtml_probe.dll", varn), 0);
    TRendererParts parts;
    parts.Varn = &varn;
    parts.ForwardToVarn = [this] { return forward; };
    parts.NewViewer = [this](const TViewerArgs& args) {
      made.push_back(args);
      return std::make_unique<FakeViewer>(&log);
    };
    parts.TidyFile = [this](const std::u16string& source, const std::u16string& target) {
      tidied.push_back(std::string(source.begin(), source.end()) + "|" + std::string(target.begin(), target.end()));
      return tidy_result;
    };
    renderer = std::make_unique<TRenderer>(std::move(parts));
  }
  void TearDown() override {
    renderer.reset();
    varn = {};
    FreeLibrary(fake);
  }
  uint32_t Create(HWND parent, void* ref = nullptr) {
    RECT bounds{10, 20, 110, 220};
    return renderer->CreateViewer(&bounds, parent, 7, 0, &HostCallback, 9, ref);
  }

  HMODULE fake = nullptr;
  const FakeVarnCalls* record = nullptr;
  TVarnApi varn;
  bool forward = false;
  bool tidy_result = true;
  std::vector<TViewerArgs> made;
  std::vector<std::string> log, tidied;
  std::unique_ptr<TRenderer> renderer;
};

TEST_F(RendererTest, ForwardedCallsPassUnchangedAndTheRelayReachesTheHost) {
  forward = true;
  RECT bounds{1, 2, 3, 4};
  int ref = 0;
  uint32_t slot = renderer->CreateViewer(&bounds, Host().frame, 77, 0x123456, &HostCallback, 0x55, &ref);
  EXPECT_EQ(slot, 5u);  // the fake's own answer
  EXPECT_EQ(record->bounds.right, 3);
  EXPECT_EQ(record->parent, Host().frame);
  EXPECT_EQ(record->id, 77u);
  EXPECT_EQ(record->bgcolour, 0x123456u);
  EXPECT_EQ(record->flags, 0x55u);
  EXPECT_EQ(record->korvo_data, &ref);
  EXPECT_EQ(record->cfunc, reinterpret_cast<void*>(&RelayVarnCallback));
  // The fake called its callback once: the relay passed it to the host's.
  ASSERT_EQ(host_calls.size(), 1u);
  EXPECT_EQ(host_calls[0].ref, &ref);
  EXPECT_EQ(host_calls[0].code, 3794u);
  EXPECT_EQ(record->callback_result, 42);
  EXPECT_EQ(renderer->ViewerCommand(slot, 3700, 11, 13), 12);  // the fake answers lParam - 1
  EXPECT_EQ(record->viewer, slot);
  EXPECT_EQ(record->wparam, 11u);
  EXPECT_TRUE(made.empty());
}

// Each code against viewer 0, a live Ombrel viewer and a VarnHtml slot
// number that arrives while Ombrel is the route (after a switch).
TEST_F(RendererTest, CommandTable) {
  uint32_t live = Create(Host().Child());
  ASSERT_NE(live, 0u);
  // clang-format off
  struct Row {
    uint32_t code;
    int32_t zero, own, foreign;  // results; the fake VarnHtml answers lParam - 1 = 99
  } rows[] = {
      {VC_RESIZE, 0, 1, 99}, {VC_SHOW, 0, 1, 99}, {3690, 0, 1, 99}, {VC_FIND, 0, 1, 99},
      {3705, 0, 1, 99},      {VC_TOGGLE_HSCROLL, 0, 1, 99},       {4000, 0, 1, 99}, {0, 0, 1, 99},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    log.clear();
    const int commands = record->commands;
    EXPECT_EQ(renderer->ViewerCommand(0, row.code, 0, 100), row.zero);
    EXPECT_EQ(record->commands, commands);
    EXPECT_EQ(renderer->ViewerCommand(live, row.code, 0, 100), row.own);
    EXPECT_EQ(log, std::vector<std::string>{"command " + std::to_string(row.code)});
    EXPECT_EQ(renderer->ViewerCommand(3, row.code, 0, 100), row.foreign);
    EXPECT_EQ(record->commands, commands + 1);
    EXPECT_EQ(record->viewer, 3u);
  }
}

TEST_F(RendererTest, AViewerLeftAfterASwitchKeepsItsCommandsUntilItsDestroy) {
  HWND parent = Host().Child();
  uint32_t live = Create(parent);
  ASSERT_NE(live, 0u);
  HWND child = GetParent(parent);
  EXPECT_EQ(Word(GetPropW(child, kPropBrowserClass)), live);
  forward = true;  // UseVarnHtml switched on
  const int commands = record->commands;
  EXPECT_EQ(renderer->ViewerCommand(live, VC_SCROLL_DOWN, 0, 0), 1);
  EXPECT_EQ(record->commands, commands);
  EXPECT_EQ(renderer->ViewerCommand(live, VC_DESTROY, 0, 0), 1);
  EXPECT_EQ(log.back(), "freed");
  EXPECT_EQ(GetPropW(child, kPropBrowserClass), nullptr);
  EXPECT_FALSE(renderer->IsOmbrelViewer(live));
  // Now it is nobody's: the value goes on to VarnHtml.
  renderer->ViewerCommand(live, VC_SCROLL_DOWN, 0, 0);
  EXPECT_EQ(record->commands, commands + 1);
}

TEST_F(RendererTest, OneViewerPerMdiChildTheOneHoldingTheParent) {
  HWND first = Host().Child();
  HWND second = Host().Child();  // now the topmost child
  uint32_t in_second = Create(second);
  ASSERT_NE(in_second, 0u);
  // A viewer in a child that is not on top, while the top one has a viewer.
  uint32_t in_first = Create(first);
  EXPECT_NE(in_first, 0u);
  // A second viewer in the same child.
  HWND pane =
      CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD, 0, 0, 10, 10, GetParent(first), nullptr, nullptr, nullptr);
  EXPECT_EQ(Create(pane), 0u);
  EXPECT_EQ(made.size(), 2u);
  // The viewer got the rectangle 1 pixel larger on every side.
  EXPECT_EQ(made[0].Bounds.left, 9);
  EXPECT_EQ(made[0].Bounds.top, 19);
  EXPECT_EQ(made[0].Bounds.right, 111);
  EXPECT_EQ(made[0].Bounds.bottom, 221);
  EXPECT_EQ(renderer->ViewerOfWindow(pane), renderer->ViewerOfWindow(first));
  EXPECT_NE(renderer->ViewerOfWindow(first), nullptr);
  renderer->ViewerCommand(in_first, VC_DESTROY, 0, 0);
  EXPECT_NE(Create(pane), 0u);
}

TEST_F(RendererTest, TidyFileNeedsNoViewerReadsBoundedNamesAndFollowsTheRoute) {
  TTidyRecord record_in{};
  std::memset(record_in.source, 'a', sizeof record_in.source);  // no NUL: 256 characters
  std::strcpy(record_in.target, "C:\\out.htm");
  EXPECT_EQ(renderer->ViewerCommand(0, VC_TIDY_FILE, 0, Word(&record_in)), 1);
  ASSERT_EQ(tidied.size(), 1u);
  EXPECT_EQ(tidied[0], std::string(256, 'a') + "|C:\\out.htm");
  tidy_result = false;
  EXPECT_EQ(renderer->ViewerCommand(0, VC_TIDY_FILE, 0, Word(&record_in)), 0);
  EXPECT_EQ(renderer->ViewerCommand(0, VC_TIDY_FILE, 0, 0), 0);
  forward = true;
  const size_t tidies = tidied.size();
  renderer->ViewerCommand(0, VC_TIDY_FILE, 3, Word(&record_in));
  EXPECT_EQ(tidied.size(), tidies);
  EXPECT_EQ(record->code, VC_TIDY_FILE);
  EXPECT_EQ(record->lparam, Word(&record_in));
}

TEST(RendererRules, Background) {
  // clang-format off
  struct Row {
    uint32_t bgcolour;
    COLORREF window;
    const char* body;
  } rows[] = {{0, RGB(255, 255, 255), "white"}, {0, RGB(1, 2, 3), "white"}, {0, 0, "#000000"},
              {RGB(0x12, 0x34, 0x56), RGB(255, 255, 255), "#123456"}, {RGB(255, 0, 0), 0, "#ff0000"}};
  // clang-format on
  for (const Row& row : rows) {
    std::u16string body = ViewerBackground(row.bgcolour, row.window);
    EXPECT_EQ(std::string(body.begin(), body.end()), row.body);
  }
}

// The message viewer itself over the stand-in control.
class ViewerTest : public ::testing::Test {
 protected:
  std::unique_ptr<TMyBrowser> Make(UINT code_page = CP_ACP) {
    TViewerArgs args{{9, 9, 211, 111}, OmbrelHost::Parent(), 0, &HostCallback, this};
    auto viewer =
        std::make_unique<TMyBrowser>(args, webctl::Backend::StandIn, cache(), OmbrelHost::THostSeams{}, code_page);
    OmbrelHost::Pump();
    return viewer;
  }
  RECT BrowserRect(TMyBrowser& viewer) {
    RECT r;
    GetWindowRect(viewer.BrowserHandle(), &r);
    MapWindowPoints(nullptr, OmbrelHost::Parent(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  std::u16string cache() {
    std::string path = folder.path() + "\\cache";
    CreateDirectoryA(path.c_str(), nullptr);
    return OmbrelHost::U16(path + "\\");
  }
  void TearDown() override {
    answer_request = nullptr;
    requested.clear();
  }
  TempFolder folder{"ombrel_viewer"};
};

TEST_F(ViewerTest, FirstResizeOnePixelOutsideLaterOnesTwo) {
  auto viewer = Make();
  ASSERT_NE(viewer->BrowserHandle(), nullptr);
  TViewerRect rect{20, 30, 220, 130};
  EXPECT_EQ(viewer->Command(VC_RESIZE, 0, Word(&rect)), 1);
  RECT r = BrowserRect(*viewer);
  EXPECT_EQ(r.left, 19);
  EXPECT_EQ(r.top, 29);
  EXPECT_EQ(r.right, 221);
  EXPECT_EQ(r.bottom, 131);
  viewer->Command(VC_RESIZE, 0, Word(&rect));
  r = BrowserRect(*viewer);
  EXPECT_EQ(r.left, 18);
  EXPECT_EQ(r.bottom, 132);
}

TEST_F(ViewerTest, SelectionAnswersBytesAndNeverWritesPastThem) {
  // Shift-JIS: each of these three characters takes two bytes.
  auto viewer = Make(932);
  std::string page = folder.write("m.htm", "<html><body><p>\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E</p></body></html>");
  viewer->LoadFile(OmbrelHost::U16(page));
  OmbrelHost::Pump(150);
  viewer->Command(VC_SELECT_ALL, 0, 0);
  const int32_t length = viewer->Command(VC_GET_SELECTION, 1, 0);
  ASSERT_EQ(length, 6);
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(viewer->Command(VC_GET_SELECTION, 0, Word(buffer)), 6);
  EXPECT_EQ(std::string(buffer, 6), "\x93\xfa\x96\x7b\x8c\xea");
  EXPECT_EQ(buffer[6], '\0');
  EXPECT_EQ(buffer[7], '#');
}

TEST_F(ViewerTest, RenderFileWithoutANameShowsTheBlankPage) {
  auto viewer = Make();
  std::string page = folder.write("m.htm", "<p>text</p>");
  EXPECT_EQ(viewer->Command(VC_RENDER_FILE, 0, Word(page.c_str())), 1);
  OmbrelHost::Pump(150);
  for (const char* name : {static_cast<const char*>(nullptr), ""}) {
    EXPECT_EQ(viewer->Command(VC_RENDER_FILE, 0, Word(name)), 1);
    OmbrelHost::Pump(150);
    EXPECT_EQ(viewer->SelectedText(), u"");
    EXPECT_NE(viewer->WebBrowser()->LocationUrl().find(u"blankpage.htm"), std::u16string::npos);
  }
}

TEST_F(ViewerTest, TwoViewersCallTheirOwnReference) {
  TViewerArgs a{{0, 0, 50, 50}, OmbrelHost::Parent(), 0, &HostCallback, reinterpret_cast<void*>(1)};
  TViewerArgs b{{0, 0, 50, 50}, OmbrelHost::Parent(), 0, &HostCallback, reinterpret_cast<void*>(2)};
  TMyBrowser first(a, webctl::Backend::StandIn, u""), second(b, webctl::Backend::StandIn, u"");
  host_calls.clear();
  second.Callback(CB_STATUS_TEXT, 0, 0);
  first.Callback(CB_STATUS_TEXT, 0, 0);
  ASSERT_EQ(host_calls.size(), 2u);
  EXPECT_EQ(host_calls[0].ref, reinterpret_cast<void*>(2));
  EXPECT_EQ(host_calls[1].ref, reinterpret_cast<void*>(1));
}

TEST_F(ViewerTest, KeysTheViewerDoesNotUseReachTheHostWithTheHostsShiftBits) {
  auto viewer = Make();
  struct Row {
    int32_t key;
    OmbrelHost::TShiftState shift;  // 1 Shift, 2 Alt, 4 Ctrl
    bool sent;
    uint32_t host_shift;  // 1 Shift, 2 Ctrl, 4 Alt
  } rows[] = {{'a', 0, true, 0},  {'A', 1, true, 1},  {'a', 4, true, 2},  {'a', 2, true, 4},
              {'a', 7, true, 7},  {' ', 0, false, 0}, {' ', 4, false, 0}, {' ', 1, true, 1},
              {'*', 0, false, 0}, {'<', 0, false, 0}, {'/', 0, false, 0}, {'>', 0, false, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.key << "/" << row.shift);
    host_calls.clear();
    viewer->KeyPress(row.key, row.shift);
    ASSERT_EQ(host_calls.size(), row.sent ? 1u : 0u);
    if (!row.sent) continue;
    EXPECT_EQ(host_calls[0].code, CB_KEY_PRESS);
    EXPECT_EQ(host_calls[0].wparam, static_cast<uint32_t>(row.key));
    EXPECT_EQ(host_calls[0].lparam, row.host_shift);
  }
}

// The host reads six fields, as VarnHtml's record has; the host may copy
// the link, which then becomes the decoded address.
struct SeenRecord {
  std::string target, text, word;
  uint32_t zero;
  int32_t x, y;
};
SeenRecord seen_record;
bool host_copies = false;
int32_t WINAPI RightClickRecorder(void*, uint32_t code, uint32_t, uint32_t lparam) {
  if (code != CB_RIGHT_CLICK || !lparam) return 0;
  const auto* record = reinterpret_cast<const TRightClickRecord*>(static_cast<uintptr_t>(lparam));
  seen_record = {record->url, record->target, record->word, record->zero, record->x, record->y};
  if (host_copies) {
    const std::string& url = seen_record.target;
    StrTools::SetClipboardText(std::u16string(url.begin(), url.end()), OmbrelHost::Parent());
  }
  return 0;
}

TEST_F(ViewerTest, RightClickRecordAndTheCopiedLink) {
  TViewerArgs args{{0, 0, 50, 50}, OmbrelHost::Parent(), 0, &RightClickRecorder, nullptr};
  TMyBrowser own(args, webctl::Backend::StandIn, u"");
  SeenRecord& seen = seen_record;
  struct Row {
    const char16_t* url;
    bool copy;
    const char* target;
    const char* clipboard;  // after the call, when the host copied
  } rows[] = {
      {u"mailto:a%40b.example?bcc=x@y", false, "mailto:a@b.example", nullptr},
      {u"http://example.com/a%20b?q=%C3%A9", true, "http://example.com/a%20b?q=%C3%A9",
       "http://example.com/a b?q=\xC3\xA9"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(OmbrelHost::U8(row.url));
    host_copies = row.copy;
    own.ContextMenuClick(row.url, u"the text", POINT{12, 34});
    EXPECT_EQ(seen.target, row.target);
    EXPECT_EQ(seen.text, "the text");
    EXPECT_EQ(seen.zero, 0u);
    EXPECT_EQ(seen.x, 12);
    EXPECT_EQ(seen.y, 34);
    EXPECT_EQ(seen.word, "");
    if (!row.clipboard) continue;
    std::string expected = row.clipboard;
    std::u16string wide(expected.size(), u'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, expected.data(), static_cast<int>(expected.size()),
                                                        StrTools::W(wide.data()), static_cast<int>(wide.size()))));
    OpenClipboard(nullptr);
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    std::u16string text = data ? StrTools::U(static_cast<const wchar_t*>(GlobalLock(data))) : u"";
    if (data) GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(text, wide);
  }
}

// The click road after the checks: a browser for web and local files,
// never for scripts, the host for the rest; one click at a time.
TEST_F(ViewerTest, LinkClicksGoToTheBrowserOrTheHost) {
  auto viewer = Make();
  std::vector<std::string> launched;
  uint32_t shift = 0;
  TLinkActions actions;
  actions.Launch = [&](const std::u16string& target, bool background) {
    launched.push_back(OmbrelHost::U8(target) + (background ? " (background)" : ""));
  };
  actions.ShiftState = [&] { return shift; };
  viewer->SetLinkActions(actions);
  std::string local = folder.write("doc.txt", "x");
  struct Row {
    std::u16string url;
    uint32_t shift;
    const char* launched;  // "" none
    const char* host;      // CB_LINK_CLICK text, "" none
  } rows[] = {
      {u"http://example.com/", 0, "http://example.com/", ""},
      {u"https://example.com/", 4, "https://example.com/ (background)", ""},
      {u"https://example.com/x", 5, "https://example.com/x", ""},
      {u"javascript:alert(1)", 0, "", ""},
      {u"vbscript:msgbox(1)", 0, "", ""},
      {u"news:comp.example", 0, "", "news:comp.example"},
      {u"file:///" + OmbrelHost::U16(local), 0, "", ""},  // checked below
      {u"file://server/share/doc.txt", 0, "", "file://server/share/doc.txt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(OmbrelHost::U8(row.url));
    launched.clear();
    host_calls.clear();
    shift = row.shift;
    bool handled = false;
    viewer->LinkClick(row.url, u"label", false, handled);
    EXPECT_TRUE(handled);
    if (row.url.rfind(u"file:///", 0) == 0) {
      ASSERT_EQ(launched.size(), 1u);
      EXPECT_EQ(launched[0], local);
    } else {
      EXPECT_EQ(launched, *row.launched ? std::vector<std::string>{row.launched} : std::vector<std::string>{});
    }
    std::vector<std::string> host;
    for (const HostCall& call : host_calls)
      if (call.code == CB_LINK_CLICK) host.push_back(call.text);
    EXPECT_EQ(host, *row.host ? std::vector<std::string>{row.host} : std::vector<std::string>{});
    // The same link again while the first click is pending does nothing.
    launched.clear();
    viewer->LinkClick(row.url, u"label", false, handled);
    EXPECT_TRUE(launched.empty());
    // The timer ends the click.
    SendMessageW(viewer->BrowserHandle(), WM_TIMER, static_cast<WPARAM>(-1), 0);
    EXPECT_TRUE(viewer->LinkClicked().empty());
  }
}

// The Escape poll during a picture request takes an Escape out of the
// queue and leaves every other key for its window.
TEST_F(ViewerTest, EscapePollKeepsOtherKeys) {
  auto viewer = Make();
  answer_request = [](const std::string&, char*) { return 2; };
  HWND target = OmbrelHost::Parent();
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
  }
  PostMessageW(target, WM_KEYDOWN, 'A', 0x001E0001);
  std::u16string source;
  viewer->FileRequest(u"cid:a", u"a", source);
  EXPECT_FALSE(viewer->Escaped());
  ASSERT_TRUE(PeekMessageW(&msg, target, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('A'));
  PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  viewer->FileRequest(u"cid:b", u"b", source);
  EXPECT_TRUE(viewer->Escaped());
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
}

// How the host's answer reads; the host writes into the buffer it got.
TEST(RequestUrl, HostAnswers) {
  const std::string url = "http://example.com/a.png";
  struct Row {
    const char* what;
    int32_t answer;
    std::string written;  // "" leaves the URL in the buffer
    TRequestAnswer expected;
    std::string file;
  } rows[] = {
      {"none", 2, "C:\\x.png", TRequestAnswer::raNone, ""},
      {"placeholder answer", 4, "", TRequestAnswer::raBlocked, ""},
      {"placeholder answer with a name", 4, "C:\\x.png", TRequestAnswer::raBlocked, ""},
      {"a file", 1, "C:\\parts\\x.png", TRequestAnswer::raFile, "C:\\parts\\x.png"},
      {"a file, any answer but 2 and 4", 0, "C:\\x.png", TRequestAnswer::raFile, "C:\\x.png"},
      {"buffer still the URL", 1, "", TRequestAnswer::raNone, ""},
      {"blocked by name", 1, "C:\\KV\\default.BMP", TRequestAnswer::raBlocked, ""},
      {"no terminator", 1, std::string(kRequestUrlBuffer, 'z'), TRequestAnswer::raFile,
       std::string(kRequestUrlBuffer, 'z')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TRequestResult result = RequestUrlFromHost(url, [&](char* buffer) {
      EXPECT_EQ(std::string(buffer), url);
      if (!row.written.empty())
        std::memcpy(buffer, row.written.data(), std::min(row.written.size() + 1, kRequestUrlBuffer));
      return row.answer;
    });
    EXPECT_EQ(result.Answer, row.expected);
    EXPECT_EQ(result.File, row.file);
  }
  // The longest URL the buffer holds goes out terminated; a longer one is not asked.
  int asked = 0;
  const std::string longest(kMaxRequestUrl, 'u');
  RequestUrlFromHost(longest, [&](char* buffer) {
    ++asked;
    EXPECT_EQ(buffer[kMaxRequestUrl], '\0');
    EXPECT_EQ(std::strlen(buffer), kMaxRequestUrl);
    return 2;
  });
  RequestUrlFromHost(longest + "u", [&](char*) { return ++asked; });
  EXPECT_EQ(asked, 1);
}

TEST(RequestUrl, DefaultBmpIsMatchedAsALeadingPartOfItsName) {
  // clang-format off
  struct Row {
    const char16_t* text;
    bool blocked;
  } rows[] = {{u"Default.bmp", true}, {u"C:\\x\\DEFAULT.BMP", true}, {u"http://h/d/Def", true}, {u"D", true},
              {u"Default.bmpx", false}, {u"C:\\x\\", false}, {u"", false}, {u"x.bmp", false},
              {u"Default.bmp\\other.png", false}};
  // clang-format on
  for (const Row& row : rows) EXPECT_EQ(IsDefaultBmp(row.text), row.blocked) << OmbrelHost::U8(row.text);
}

// What the viewer serves for each kind of embedded resource, the host
// answering from a script.
TEST_F(ViewerTest, EmbeddedResourcesByTheHostsAnswer) {
  auto viewer = Make();
  std::string part = folder.write("part.png", "PNG");
  answer_request = [&](const std::string& url, char* buffer) -> int32_t {
    if (url == "cid:pic1") return std::strcpy(buffer, part.c_str()), 1;
    if (url == "cid:blocked" || url == "http://example.com/blocked.png")
      return std::strcpy(buffer, "C:\\KV\\Default.bmp"), 1;
    if (url == "cid:placeholder") return 4;
    return 2;
  };
  struct Row {
    const char16_t* url;
    std::string source;  // "=" the URL itself (a download), "cache" a file in the cache folder
    const char* asked;
  } rows[] = {
      {u"cid:pic1", "cache", "cid:pic1"},
      {u"http://example.com/pic.png", "=", "http://example.com/pic.png"},
      {u"http://example.com/dir/", "=", "http://example.com/dir"},
      {u"http://example.com/blocked.png", "", "http://example.com/blocked.png"},
      {u"cid:blocked", "=", "cid:blocked"},
      {u"cid:placeholder", "=", "cid:placeholder"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(OmbrelHost::U8(row.url));
    requested.clear();
    std::u16string source;
    viewer->FileRequest(row.url, u"name", source);
    ASSERT_EQ(requested, std::vector<std::string>{row.asked});
    if (row.source == "=") {
      EXPECT_EQ(source, row.url);
    } else if (row.source == "cache") {
      EXPECT_EQ(source.rfind(cache(), 0), 0u) << OmbrelHost::U8(source);
      EXPECT_NE(GetFileAttributesW(StrTools::W(source)), INVALID_FILE_ATTRIBUTES);
      EXPECT_EQ(GetFileAttributesA(part.c_str()), INVALID_FILE_ATTRIBUTES);  // moved, not copied
    } else {
      EXPECT_EQ(OmbrelHost::U8(source), row.source);
    }
  }
  // Too long for the host's buffer: not asked, left as the browser host gave it.
  requested.clear();
  std::u16string source;
  viewer->FileRequest(u"cid:" + std::u16string(kMaxRequestUrl, u'x'), u"name", source);
  EXPECT_TRUE(requested.empty());
  EXPECT_TRUE(source.empty());
}

TEST_F(ViewerTest, PreparedMessageNamedByViewerAndContentAndGoneWithTheViewer) {
  std::string message = folder.write("msg.htm", "<html><body><p>hello</p></body></html>");
  auto first = Make();
  auto second = Make();
  first->Command(VC_RENDER_FILE, Word("iso-8859-1"), Word(message.c_str()));
  const std::u16string name = first->CurrentFile();
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(name.rfind(cache(), 0), 0u);
  EXPECT_EQ(name.size(), cache().size() + 8 + 24 + 4) << OmbrelHost::U8(name);
  first->Command(VC_RENDER_FILE, Word("iso-8859-1"), Word(message.c_str()));
  EXPECT_EQ(first->CurrentFile(), name);
  second->Command(VC_RENDER_FILE, Word("iso-8859-1"), Word(message.c_str()));
  EXPECT_NE(second->CurrentFile(), name);
  EXPECT_EQ(second->CurrentFile().substr(cache().size() + 8), name.substr(cache().size() + 8));
  EXPECT_NE(GetFileAttributesW(StrTools::W(name)), INVALID_FILE_ATTRIBUTES);
  first.reset();
  EXPECT_EQ(GetFileAttributesW(StrTools::W(name)), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace Ombrel
