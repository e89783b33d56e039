// The viewer form's own behaviour over a live viewer: its keyboard table,
// the help page toggle, the page's shortcut-icon links, the printed header
// and footer bands, and a close request that parks the form.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/win_handles.h"
#include "host/testing/temp_folder.h"
#include "host/testing/test_dib.h"
#include "htmlengine/tests/viewer_fixture.h"
#include "platform/components/application.h"
#include "platform/components/thread_timer.h"
#include "varnhtml/dialog_service.h"
#include "varnhtml/print_bands.h"
#include "varnhtml/remote_cache.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/viewer_commands.h"
#include "varnhtml/viewer_form.h"
#include "varnhtml/tests/viewer_host.h"

namespace {

using namespace viewer_tests;

// One callback as the host received it. Default equality lets a test compare a whole sequence,
// order included. Where lParam is a buffer, 0 is stored in its place and the contents go into
// text, since an address could not be predicted.
struct Call {
  uint32_t code, wParam, lParam;
  std::string text;
  bool operator==(const Call&) const = default;
};

// What the callback answers with and what it has recorded. It is a global because the callback is
// a plain function, and SetUp replaces it for each test.
struct Host {
  std::string home;
  std::string header;  // the page header the host writes
  std::vector<Call> calls;
  std::function<void()> on_picture;  // run at the first picture request
};
Host host;

// Plays the host: it fills the buffers the viewer passes, records the calls that tests look at,
// and runs a test's hook from inside a picture request. Codes it does not record leave no trace in
// host.calls.
int32_t WINAPI Callback(void*, uint32_t code, uint32_t wParam, uint32_t lParam) {
  char* buffer = reinterpret_cast<char*>(static_cast<uintptr_t>(lParam));
  if (code == CB_GET_DIRECTORY && buffer) std::strcpy(buffer, host.home.c_str());
  // The extra byte carries the terminator. This has to come before the recording below, which
  // reads the same buffer back as text.
  if (code == CB_PRINT_HEADER && buffer) std::memcpy(buffer, host.header.c_str(), host.header.size() + 1);
  if (code == CB_KEY_PRESS || code == CB_PAGE_INFO) host.calls.push_back({code, wParam, lParam, ""});
  if (code == CB_STATUS_TEXT || code == CB_PRINT_HEADER) host.calls.push_back({code, wParam, 0, buffer ? buffer : ""});
  // The hook is taken out of host before it runs. A hook that starts another load could cause a
  // further picture request, which then finds it empty and does not run it again.
  if (code == CB_REQUEST_URL && host.on_picture) std::exchange(host.on_picture, nullptr)();
  if (code == CB_RIGHT_CLICK) {
    // The record's three strings are joined with "|", so an empty word shows as a trailing bar.
    const auto* r = reinterpret_cast<const TRightClickRecord*>(buffer);
    host.calls.push_back(
        {code, static_cast<uint32_t>(r->zero), 0, std::string(r->url) + "|" + r->target + "|" + r->word});
  }
  // Recorded so that a call with code 0 shows up as an extra entry in any test that compares the
  // whole list.
  if (code == 0) host.calls.push_back({code, wParam, 0, "code 0"});
  return code == CB_REQUEST_URL ? 4 : 0;
}

// Writes all three modifiers each time, up as well as down, so SetModifiers(0) releases whatever
// was held. It changes the key table of this thread only.
void SetModifiers(uint32_t m) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = (m & CB_KEY_SHIFT) ? 0x80 : 0;
  keys[VK_CONTROL] = (m & CB_KEY_CTRL) ? 0x80 : 0;
  keys[VK_MENU] = (m & CB_KEY_ALT) ? 0x80 : 0;
  SetKeyboardState(keys);
}

// The host's main window that Alt+F4 asks to close: never shown.
UINT host_command = 0;
// Keeps the last command sent to the window and then lets the default handling go on.
LRESULT CALLBACK FrameProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND) host_command = static_cast<UINT>(wp);
  return DefWindowProcW(w, msg, wp, lp);
}

// Each test gets a new Host, parent window and viewer. Keys go straight to the viewer's key
// handler, and the effect is read from the control, from the shared settings or from host.calls.
class ViewerForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // Host and its folder are set before NewViewer, because from then on the viewer can call back
    // and ask for the directory.
    host = Host{};
    host.home = home.path() + "\\";
    parent = NewParent();
    slot = NewViewer(parent, Callback);
    ASSERT_NE(slot, 0u);
    static uint32_t ticks = 0;
    // Each reading advances the clock by half a second, so scroll delays pass without waiting.
    scroll_clock() = [] { return ticks += 500; };
  }
  void TearDown() override {
    SetModifiers(0);
    ViewerCommand(slot, VC_DESTROY, 0, 0);
    DestroyWindow(parent);
    scroll_clock() = [] { return static_cast<uint32_t>(GetTickCount()); };
  }
  void Render(const std::string& html) {
    const std::string file = home.path() + "\\m.htm";
    std::ofstream(file, std::ios::binary) << html;
    ASSERT_EQ(ViewerCommand(slot, VC_RENDER_FILE, P("windows-1252"), P(file.c_str())), 1);
    // Loading causes callbacks of its own. Dropping them here means a test sees only what happens
    // after the page is up.
    host.calls.clear();
  }
  static std::string Paragraphs(int n) {
    std::string html = "<html><body>";
    for (int i = 1; i <= n; ++i) html += "<p>Paragraph " + std::to_string(i) + "</p>";
    return html + "</body></html>";
  }
  // Looked up through slot on every use, so it follows a test that puts another viewer into slot.
  THVChild& Form() { return *FormOf(slot); }
  htmlengine::THTMLViewer& Viewer() { return *Form().HTMLViewer; }
  // The key as the viewer hears it, with the modifiers held.
  WORD Key(WORD key, uint32_t m) {
    SetModifiers(m);
    // The handler takes the key by reference and may set it to 0 to swallow it. The changed value
    // is returned, so a test can expect 0 for a handled key.
    Viewer().OnKeyDown(nullptr, key, 0);
    SetModifiers(0);
    return key;
  }
  TempFolder home{"varnform"};
  BaseIconv iconv{home.path()};  // the host names the folder as its base too
  HWND parent = nullptr;
  uint32_t slot = 0;
};

// Bit values, so they combine with "|" in the tables. They are also the modifiers expected in the
// recorded calls.
constexpr uint32_t S = CB_KEY_SHIFT, C = CB_KEY_CTRL, A = CB_KEY_ALT;

TEST_F(ViewerForm, KeysSentConvertedOrKept) {
  Render("<html><body><p>some text</p></body></html>");
  // clang-format off
  const struct {
    // Each row gives a key with its modifiers, whether the host hears of it and as what, and
    // whether the document is emptied. Backspace alone or with Shift arrives as Ctrl+H but is not
    // sent with Ctrl; Ctrl+Numpad 5 arrives as Ctrl+5, while with Shift it keeps its own code.
    WORD key;
    uint32_t m;
    bool sent;
    uint32_t code, mods;
    bool cleared;
  } rows[] = {
      {VK_BACK, 0, true, 'H', C, false},           {VK_BACK, S, true, 'H', C, false},
      {VK_BACK, C, false, 0, 0, false},            {VK_NUMPAD5, C, true, '5', C, false},
      {VK_NUMPAD5, S, true, VK_NUMPAD5, S, false}, {VK_OEM_PLUS, 0, true, '+', 0, true},
      {VK_ADD, C, true, '+', C, true},             {VK_SUBTRACT, S, true, '-', S, true},
      {'U', 0, false, 0, 0, false},                {'U', C, false, 0, 0, false},
      {'N', C, true, 'N', C, false},               {'P', A, true, 'P', A, false},
      {VK_F1, 0, true, VK_F1, 0, false},           {'D', S, false, 0, 0, false},
      {'D', 0, true, 'D', 0, false},               {VK_DELETE, 0, true, VK_DELETE, 0, false},
      {'Q', C | A, true, 'Q', C | A, false},       {VK_SHIFT, S, false, 0, 0, false},
      {VK_CONTROL, C, false, 0, 0, false},         {VK_F4, 0, false, 0, 0, false},
  };
  // clang-format on
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.key) + " with " + std::to_string(r.m));
    // Loaded again for each row, because the plus and minus rows leave the document empty. It also
    // clears the calls of the row before.
    Render("<html><body><p>some text</p></body></html>");
    Key(r.key, r.m);
    std::vector<Call> expected;
    if (r.sent) expected.push_back({CB_KEY_PRESS, r.code, r.mods, ""});
    EXPECT_EQ(host.calls, expected);
    // Selecting everything yields no text only when the document was cleared.
    Viewer().SelectAll();
    EXPECT_EQ(Viewer().SelText().empty(), r.cleared);
  }
}

// The caret keys move the dummy caret and the selection; none is sent.
TEST_F(ViewerForm, CaretKeysMoveAndSelect) {
  Render("<html><body><p>alpha beta gamma</p><p>second line</p><p>third</p></body></html>");
  htmlengine::THTMLViewer& v = Viewer();
  auto selected = [&] { return v.SelText(); };
  v.SetSelStart(0);
  Key(VK_RIGHT, S);
  Key(VK_RIGHT, S);
  Key(VK_RIGHT, S);
  EXPECT_EQ(selected(), u"alp");
  // Shift+Left moves the caret end back while the other end stays at 0, so "alp" shrinks to "al".
  Key(VK_LEFT, S);
  EXPECT_EQ(selected(), u"al");
  v.SetSelStart(0);
  // With Ctrl the caret moves by words: to the right it stops at the end of a word, to the left at
  // the start of one. That is why going back from "alpha beta" leaves the space after "alpha".
  Key(VK_RIGHT, C | S);
  EXPECT_EQ(selected(), u"alpha");
  Key(VK_RIGHT, C | S);
  EXPECT_EQ(selected(), u"alpha beta");
  Key(VK_LEFT, C | S);
  EXPECT_EQ(selected(), u"alpha ");
  // From offset 2 the selection runs to the end of the line, without the first two letters.
  v.SetSelStart(2);
  Key(VK_END, S);
  EXPECT_EQ(selected(), u"pha beta gamma");
  Key(VK_HOME, 0);
  EXPECT_EQ(v.CaretPos(), 0);
  Key(VK_DOWN, S);
  EXPECT_EQ(selected().find(u"alpha beta gamma"), 0u);
  EXPECT_EQ(selected().find(u"second"), std::u16string::npos);  // up to the next line's start
  Key(VK_F8, C);                                                // the caret's line: the second
  EXPECT_EQ(selected().find(u"second line"), 0u);
  Key(VK_END, C);
  const int32_t last = v.CaretPos();
  EXPECT_GT(last, 20);
  // From the end of the document to its start, so the selection holds the first paragraph as well
  // as the third.
  Key(VK_HOME, C | S);
  EXPECT_NE(selected().find(u"third"), std::u16string::npos);
  EXPECT_EQ(selected().find(u"alpha"), 0u);
  Key(VK_END, C);
  Key(VK_SPACE, C);  // twenty lines up: the top
  EXPECT_EQ(v.CaretPos(), 0);
  // The text is shorter than one page, so Page Down goes to the last position.
  Key(VK_NEXT, 0);
  EXPECT_EQ(v.CaretPos(), last);
  // Modifiers the rows do not name: neither handled nor sent.
  Key(VK_LEFT, A);
  Key(VK_SPACE, S);
  Key(VK_UP, C);
  EXPECT_EQ(v.CaretPos(), last);
  // Nothing has been recorded since Render, so none of the keys pressed in this test reached the
  // host.
  EXPECT_TRUE(host.calls.empty());
}

// The rows approach the limits from inside and then press on them. From 30 the multiply key
// reaches 32, while from 31 Ctrl+Page Up also gives 32, cut off at the limit.
TEST_F(ViewerForm, ZoomKeysStayWithinEightToThirtyTwoAndReload) {
  Render(Paragraphs(3));
  const struct {
    WORD key;
    uint32_t m;
    double from, to;
  } rows[] = {
      {VK_PRIOR, C, 31, 32},    {VK_PRIOR, C, 32, 32},      {VK_NEXT, C, 9, 8},    {VK_NEXT, C, 8, 8},
      {VK_MULTIPLY, 0, 30, 32}, {VK_OEM_PERIOD, S, 32, 32}, {VK_DIVIDE, 0, 10, 8}, {VK_OEM_COMMA, C, 8, 8},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.key) + " from " + std::to_string(r.from));
    Viewer().DefFontSize = r.from;
    // Emptied first, so that a current file afterwards proves a reload. This holds for the rows at
    // the limit too, where the size does not change.
    Viewer().Clear();
    EXPECT_EQ(Key(r.key, r.m), 0);
    EXPECT_EQ(Viewer().DefFontSize, r.to);
    EXPECT_FALSE(Viewer().CurrentFile().empty());  // the form's file loaded again
    EXPECT_TRUE(host.calls.empty());
  }
}

TEST_F(ViewerForm, ControlShiftKeysToggleWithTheirStatusTexts) {
  Render(Paragraphs(3));
  VarnSettings& s = varn_settings();
  // The starting values decide which text each press reports, so they are read before the first
  // key.
  const bool css = s.wantcss, preview = s.preview;
  Key('R', C | S);
  EXPECT_EQ(s.wantcss, !css);
  Key('N', C | S);
  EXPECT_EQ(s.preview, !preview);
  Key('N', C | S);
  EXPECT_EQ(s.preview, preview);
  const std::string css_text = css ? "CSS disabled" : "CSS enabled";
  const std::string on = preview ? "Print Preview disabled" : "Print Preview enabled";
  const std::string off = preview ? "Print Preview enabled" : "Print Preview disabled";
  // Ctrl+Shift+R reports one text. Each Ctrl+Shift+N reports its text and then an empty one, so
  // two presses give four entries.
  EXPECT_EQ(host.calls, (std::vector<Call>{{CB_STATUS_TEXT, 0, 0, css_text},
                                           {CB_STATUS_TEXT, 0, 0, on},
                                           {CB_STATUS_TEXT, 0, 0, ""},
                                           {CB_STATUS_TEXT, 0, 0, off},
                                           {CB_STATUS_TEXT, 0, 0, ""}}));
  // The preview setting is back after its second press; CSS was toggled once and has to be
  // restored by hand.
  s.wantcss = css;
  Key('A', C);
  const std::u16string all = Viewer().SelText();
  EXPECT_EQ(all.find(u"Paragraph 1"), 0u);
  EXPECT_NE(all.find(u"Paragraph 3"), std::u16string::npos);
}

TEST_F(ViewerForm, AltF4AsksTheHostWindowOnly) {
  // A window of the test's own stands in for the host's main window, with FrameProc noting the
  // command it gets.
  WNDCLASSW wc{};
  wc.lpfnWndProc = FrameProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"Frame";
  RegisterClassW(&wc);
  HWND frame = CreateWindowExW(0, L"Frame", L"Velmora Mail", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                               wc.hInstance, nullptr);
  Render(Paragraphs(1));
  host_command = 0;
  EXPECT_EQ(Key(VK_F4, A), 0);
  // The request is picked up from the frame's message queue, so it has to be dispatched before
  // host_command is read.
  MSG msg;
  while (PeekMessageW(&msg, frame, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(host_command, 111u);
  EXPECT_TRUE(host.calls.empty());
  // The window goes first, because a class cannot be unregistered while a window of it exists.
  DestroyWindow(frame);
  UnregisterClassW(L"Frame", wc.hInstance);
}

TEST_F(ViewerForm, HelpToggleComesBackToTheMessageAndItsPosition) {
  const std::string help = home.write("help.htm", "<html><body><p>Help page</p></body></html>");
  varn_module().help_page = help;
  Render(Paragraphs(200));
  const std::string message = Viewer().CurrentFile();
  // Scrolled away from the top, so that returning to the message without its position would be
  // noticed.
  Viewer().SetVScrollBarPosition(300);
  const auto position = Viewer().GetPosition();
  Key(VK_F1, S);
  EXPECT_NE(Viewer().CurrentFile(), message);
  ASSERT_FALSE(host.calls.empty());
  // Searching backwards from index 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(host.calls[0].text.rfind("VarnHtml ", 0), 0u) << host.calls[0].text;
  Key(VK_F1, S);
  EXPECT_EQ(Viewer().CurrentFile(), message);
  EXPECT_EQ(Viewer().GetPosition(), position);
  EXPECT_EQ(host.calls.back(), (Call{CB_STATUS_TEXT, 0, 0, ""}));
}

TEST_F(ViewerForm, ShortcutIconSetsTheBaseOnlyForPictureKinds) {
  // The .ico link leaves the base empty. The .png link sets it to scheme and host only, so
  // "/a/b/fav.png" is dropped.
  const struct {
    const char* href;
    const char* base;
  } rows[] = {{"https://icons.example/a/fav.ico", ""}, {"http://pics.example/a/b/fav.png", "http://pics.example"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.href);
    // The base outlives a load, so it is emptied to keep one row's result out of the next.
    Viewer().SetBase("");
    Render(std::string("<html><head><link rel=\"shortcut icon\" href=\"") + r.href +
           "\"><link rel=\"stylesheet\" href=\"x.css\"></head><body>x</body></html>");
    // Rendering reported the link; the calls were cleared after it, so render
    // through the viewer alone to see them.
    Viewer().LoadFromFile(Viewer().CurrentFile());
    EXPECT_EQ(Viewer().Base(), r.base);
    // One report only: the style sheet link in the same head adds none.
    EXPECT_EQ(host.calls, (std::vector<Call>{{CB_PAGE_INFO, 2, 0, ""}}));
    host.calls.clear();
  }
}

TEST_F(ViewerForm, HeaderAndFooterBandsFollowThePrintFlags) {
  // The host's page gets a head with a table style, and a rule is added after its body.
  EXPECT_EQ(HeaderPage("<html><body><table><tr><td>a</td></tr></table></body></html>"),
            "<html><head><style type=\"text/css\">table {font-size: 100%}</style><title></title></head><body><table>"
            "<tr><td>a</td></tr></table></body><hr></html>");
  // Long enough for at least two pages, which the checks on page 1 and on later pages need.
  Render(Paragraphs(150));
  htmlengine::testing::EmfPrinter printer;
  Viewer().SetPrinter(&printer);
  VarnSettings& s = varn_settings();
  auto texts = [&](size_t page) {
    std::wstring all;
    for (const auto& t : printer.pages[page]->Texts) all += t.text + L"|";
    return all;
  };

  // Flag 2 prints the page number at the foot of each page, counted from 1, so page index 0
  // carries "- 1 -".
  s.prtflags = 2;
  ViewerCommand(slot, VC_PRINT, 0, 0);
  ASSERT_GE(printer.pages.size(), 2u);
  for (size_t i = 0; i < printer.pages.size(); ++i)
    EXPECT_NE(texts(i).find(L"- " + std::to_wstring(i + 1) + L" -"), std::wstring::npos) << i;
  EXPECT_TRUE(host.calls.empty());  // no header asked for

  printer.pages.clear();
  s.prtflags = 1;
  // A long header does not overflow its buffer.
  host.header = "<html><body><table><tr><td>From the host</td></tr><tr><td>" + std::string(60000, 'x') +
                "</td></tr></table></body></html>";
  ViewerCommand(slot, VC_PRINT, 0, 0);
  ASSERT_GE(printer.pages.size(), 2u);
  EXPECT_NE(texts(0).find(L"From the host"), std::wstring::npos);
  // Flag 1 prints the host's header only, so the page number must be missing.
  EXPECT_EQ(texts(1).find(L"- 2 -"), std::wstring::npos);
  ASSERT_EQ(host.calls.size(), 1u);  // page 1 only
  EXPECT_EQ(host.calls[0].code, CB_PRINT_HEADER);
  EXPECT_EQ(host.calls[0].text, host.header);
  EXPECT_EQ(Viewer().PrintMarginTop, 2.0);  // the design value comes back after printing
  s.prtflags = 0;
  // The printer is a local object, so the viewer must let go of it before the test returns.
  Viewer().SetPrinter(nullptr);
}

// The text a metafile page draws, its pieces joined by "|".
int CALLBACK TextRecord(HDC, HANDLETABLE*, const ENHMETARECORD* r, int, LPARAM text) {
  if (r->iType == EMR_EXTTEXTOUTW) {
    auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(r);
    // The offset counts bytes from the start of the record, so it is added to a byte pointer
    // before the cast. The text has no promised terminator, hence the explicit length.
    auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(r) + t->emrtext.offString);
    *reinterpret_cast<std::wstring*>(text) += std::wstring(chars, t->emrtext.nChars) + L"|";
  }
  // A nonzero result continues the enumeration; 0 would end it at this record.
  return 1;
}
std::wstring PageText(comp::TMetafile& page) {
  std::wstring all;
  // No device context is needed, since the callback reads the records and plays none of them.
  EnumEnhMetaFile(nullptr, page.Handle(), TextRecord, &all, nullptr);
  return all;
}

// Runs step from a message loop once ready() holds (the preview pumps
// messages while its pages are made, before it shows).
void WhenReady(std::function<bool()> ready, std::function<void()> step) {
  // The timer's closure needs the id that StartThreadTimer returns only after the closure is made,
  // so the two share it through a pointer.
  auto id = std::make_shared<UINT_PTR>(0);
  *id = comp::StartThreadTimer(50, [id, ready, step] {
    if (!ready()) return;
    std::function<void()> run = step;  // stopping the timer frees this closure
    // Stopped before the step runs. The step pumps messages itself, and a timer still alive would
    // start it a second time from inside.
    comp::StopThreadTimer(*id);
    run();
  });
}

// A key as the keyboard gives it to a focused control, handled. Posted to
// the control itself: in a parallel run another program may hold the focus.
void PressKey(HWND target, WORD key) {
  // The messages carry what a keyboard would put in lParam: repeat count 1, the scan code from bit
  // 16 and, for the release, the two top bits.
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  PostMessageW(target, WM_KEYDOWN, key, 1 | (scan << 16));
  PostMessageW(target, WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000);
  for (int i = 0; i < 3; ++i) comp::Application().ProcessMessages();
}

// Ctrl+Shift+P with the preview setting: the message's pages in a preview
// over the host's window, paged to its ends, closed by Escape; then the
// same key with the setting off prints as many pages on the same paper.
TEST_F(ViewerForm, PreviewShowsTheMessagesPagesModallyAndPrintingAgrees) {
  Render(Paragraphs(150));
  VarnSettings& s = varn_settings();
  const bool printsetup = s.printsetup;
  const auto prtflags = s.prtflags;
  s.prtflags = 2;  // the page-number footer, which the preview shows too
  HWND top = GetAncestor(Form().Handle(), GA_ROOT);
  // Filled while the preview is open and checked once it has closed. The defaults fail the checks,
  // so a step that never ran cannot pass unnoticed.
  struct Seen {
    bool shown = false, top_enabled = true, escaped = false;
    int pages = 0, at_end = 0, at_start = 0;
    std::wstring label, end_label, first, before_last, last;
    int paper = 0, ink = 0;  // pixels of the shown page
  } seen;
  auto shown = [&] { return Form().preview && Form().preview->Visible(); };
  auto look_and_page = [&] {
    SetModifiers(0);  // Ctrl+Shift is still down from the key that opened it
    comp::TPreviewForm* p = Form().preview;
    seen.shown = true;
    seen.top_enabled = IsWindowEnabled(top) != FALSE;
    seen.pages = p->PageCount();
    if (seen.pages == 0) {
      // Without pages there is nothing to look at, but the preview must still be closed or the key
      // press would not return.
      p->SetModalResult(comp::mrCancel);
      return;
    }
    seen.label = p->PageLabel->Caption();
    seen.first = PageText(p->MFPrinter().Pages(0));
    // Pages counts from 0 while CurrentPage counts from 1, so the last page is at index pages - 1.
    if (seen.pages > 1) seen.before_last = PageText(p->MFPrinter().Pages(seen.pages - 2));
    seen.last = PageText(p->MFPrinter().Pages(seen.pages - 1));
    TestDib dib(p->Page->Width(), p->Page->Height());
    dib.grab(p->Page->Handle());
    dib.save_for_review("varnhtml_preview");
    RECT area = p->Page->ClientRect();
    InflateRect(&area, -10, -10);
    // The sheet's rectangle comes from the preview's own FitPage, so the count covers the paper
    // and not the area around it. The loops stay one pixel inside to leave out its edge.
    const RECT paper = comp::TPreviewPage::FitPage(area, p->MFPrinter().PageWidth(), p->MFPrinter().PageHeight());
    for (int y = paper.top + 1; y < paper.bottom - 1; ++y)
      for (int x = paper.left + 1; x < paper.right - 1; ++x) {
        // Pure white counts as paper, and a pixel whose brightest channel is below 224 as ink.
        // Lighter greys from smoothing count as neither, such as 230 in all three channels.
        const COLORREF c = dib.at(x, y);
        if (c == RGB(255, 255, 255)) ++seen.paper;
        else if (std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 224) ++seen.ink;  // text, smoothed
      }
    // More presses than needed: with 5 pages this sends 6, though 4 reach the last page. The rest
    // show that paging stops at the end, and the loop below does the same at the start.
    for (int i = 0; i <= seen.pages; ++i) PressKey(p->PrintButton->Handle(), VK_NEXT);
    seen.at_end = p->CurrentPage();
    seen.end_label = p->PageLabel->Caption();
    for (int i = 0; i <= seen.pages; ++i) PressKey(p->PrintButton->Handle(), VK_PRIOR);
    seen.at_start = p->CurrentPage();
    PressKey(p->PrintButton->Handle(), VK_ESCAPE);
    seen.escaped = p->ModalResult() == comp::mrCancel;
    if (!seen.escaped) p->SetModalResult(comp::mrCancel);  // the test goes on
  };
  // Armed before the key is pressed, because Key returns only after the modal preview has closed.
  WhenReady(shown, look_and_page);
  s.preview = true;
  EXPECT_EQ(Key('P', C | S), 0);
  s.preview = false;

  ASSERT_TRUE(seen.shown);
  EXPECT_TRUE(seen.escaped);
  EXPECT_FALSE(seen.top_enabled);  // modal over the host's window
  ASSERT_GT(seen.pages, 1);
  EXPECT_EQ(seen.label, L"Page 1 of " + std::to_wstring(seen.pages));
  EXPECT_EQ(seen.at_end, seen.pages);
  EXPECT_EQ(seen.end_label, L"Page " + std::to_wstring(seen.pages) + L" of " + std::to_wstring(seen.pages));
  EXPECT_EQ(seen.at_start, 1);
  // Checked first, since subtracting 6 from a smaller size would wrap around.
  ASSERT_GE(seen.first.size(), 6u);
  EXPECT_EQ(seen.first.rfind(L"Paragraph 1|", 0), 0u) << seen.first;
  EXPECT_EQ(seen.first.substr(seen.first.size() - 6), L"- 1 -|") << seen.first;
  // The last paragraph is missing on the page before, so the last page really holds the end of the
  // text.
  EXPECT_EQ(seen.before_last.find(L"Paragraph 150|"), std::wstring::npos);
  const std::wstring end = L"Paragraph 150|- " + std::to_wstring(seen.pages) + L" -|";
  ASSERT_GE(seen.last.size(), end.size());
  EXPECT_EQ(seen.last.substr(seen.last.size() - end.size()), end) << seen.last;
  EXPECT_GT(seen.paper, seen.ink);  // the page is drawn: white paper with its text on it
  EXPECT_GT(seen.ink, 50);
  EXPECT_EQ(Form().preview, nullptr);
  EXPECT_TRUE(Form().preview_cancel);
  EXPECT_TRUE(IsWindowEnabled(top));

  // The viewer works on, and printing at once gives as many pages on the
  // paper the preview was laid out for (the screen: this prefix has no printer).
  ScreenDC screen;
  const int w = GetDeviceCaps(screen.get(), HORZRES), h = GetDeviceCaps(screen.get(), VERTRES);
  htmlengine::testing::EmfPrinter printer;
  // The printer gets the screen's resolution and size, with no offset, so that its page breaks can
  // be compared with the preview's.
  printer.geometry = {
      GetDeviceCaps(screen.get(), LOGPIXELSX), GetDeviceCaps(screen.get(), LOGPIXELSY), w, h, w, h, 0, 0};
  Viewer().SetPrinter(&printer);
  s.printsetup = false;
  EXPECT_EQ(Key('P', C | S), 0);
  EXPECT_EQ(static_cast<int>(printer.pages.size()), seen.pages);
  // With the print dialog: its pages, or nothing when it is cancelled.
  s.printsetup = true;
  // Pages 2 to 3, both included, give two pages. The cancelled dialog prints none, although its
  // range would cover the whole message.
  const struct {
    bool ok;
    int from, to;
    size_t pages;
  } rows[] = {{true, 2, 3, 2}, {false, 1, 99, 0}};
  for (const auto& r : rows) {
    printer.pages.clear();
    // The dialog is offered the range 1 to 99 and answers by changing both numbers through their
    // references.
    dialog_service().print_pages = [&](int& from, int& to) {
      EXPECT_EQ(from, 1);
      EXPECT_EQ(to, 99);
      from = r.from, to = r.to;
      return r.ok;
    };
    Key('P', C | S);
    EXPECT_EQ(printer.pages.size(), r.pages) << r.ok;
  }
  ResetDialogService();
  EXPECT_EQ(Viewer().PrintMarginTop, 1.0);  // footer only: no header room
  EXPECT_EQ(Viewer().PrintMarginBottom, 2.0);
  Viewer().SetPrinter(nullptr);
  s.printsetup = printsetup;
  s.prtflags = prtflags;
}

// Closing the window does not end the form. Its slot refuses commands until the next NewViewer,
// which gets the same number back and works again.
TEST_F(ViewerForm, CloseParksTheForm) {
  Render(Paragraphs(2));
  SendMessageW(Form().Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ViewerCommand(slot, VC_SHOW, 1, 0), 0);  // parked: not in use
  const uint32_t again = NewViewer(parent, Callback, 100, 100);
  EXPECT_EQ(again, slot);
  EXPECT_EQ(ViewerCommand(again, VC_SHOW, 1, 0), 1);
}

TEST_F(ViewerForm, RightClickOnEmptySpaceAllowsFetching) {
  Render(Paragraphs(2));
  // Fetching is switched off first, so that finding it on afterwards is the work of the click,
  // which carries a link and a target but no word.
  varn_module().pool.Slot(slot).remote_fetch = false;
  htmlengine::TRightClickParameters p;
  p.URL = "http://link.example/";
  p.Target = "_blank";
  Viewer().OnRightClick(&Viewer(), p);
  EXPECT_EQ(host.calls, (std::vector<Call>{{CB_RIGHT_CLICK, 0, 0, "http://link.example/|_blank|"}}));
  EXPECT_TRUE(varn_module().pool.Slot(slot).remote_fetch);
}

TEST_F(ViewerForm, PictureIsSavedFromTheCacheOnlyWithAName) {
  Render(Paragraphs(1));
  RemoteCache& cache = remote_cache();
  // The cache folder lies in the home of the run's first viewer, which an
  // earlier test may have removed.
  std::error_code ec;
  std::filesystem::create_directories(cache.directory(), ec);
  const std::string data = cache.NewDataFilePath();
  const std::string bytes(10000, 'g');  // more than one block
  std::ofstream(data, std::ios::binary) << bytes;
  // Both addresses share one data file, and the cache is given its bare name without the folder.
  // The entries differ only in whether the address ends in a file name with an extension.
  cache.CacheAdd("http://pics.example/a/photo.jpg", data.substr(data.find_last_of('\\') + 1));
  cache.CacheAdd("http://pics.example/a/noname", data.substr(data.find_last_of('\\') + 1));
  std::vector<std::string> asked;
  const std::string chosen = home.file("saved.jpg");
  dialog_service().save_file = [&](const std::string& name, const std::string& folder, const std::string& title,
                                   std::string& out) {
    asked.push_back(name + " in " + folder + ": " + title);
    out = chosen;
    return true;
  };
  // No question is asked when the last part of the address has no extension, nor for a picture
  // that is not in the cache.
  Form().SavePicture("http://pics.example/a/noname");
  Form().SavePicture("http://pics.example/a/not-cached.png");
  EXPECT_TRUE(asked.empty());
  Form().SavePicture("http://pics.example/a/photo.jpg");
  ResetDialogService();
  EXPECT_EQ(asked, std::vector<std::string>{"photo.jpg in " + cache.directory() +
                                            ": Save graphic image - select a directory and filename"});
  // Compared inside EXPECT_TRUE, so a failure does not print ten thousand bytes.
  EXPECT_TRUE(read_whole_file(chosen) == bytes);
}

TEST_F(ViewerForm, StyleSheetsOnlyFromTheUsersOwnFile) {
  char old[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, old);
  // The user's sheet is set up in the current directory. The old one is restored at the end,
  // because Windows does not remove a folder while a process has it as its current directory.
  SetCurrentDirectoryA(home.path().c_str());
  home.write("varndef.css", "p {color: red}");
  home.write("message.css", "p {color: blue}");
  VarnSettings& s = varn_settings();
  for (bool wanted : {false, true}) {
    s.wantcss = wanted;
    // The message's own sheet is requested both times and its blue rule is never returned. With
    // CSS off the answer is empty data, with CSS on it is the content of varndef.css.
    const htmlengine::TPictureStream sheet = Viewer().OnhtStreamRequest(&Viewer(), home.file("message.css"));
    EXPECT_EQ(sheet.Kind, htmlengine::TPictureStream::Bytes);
    EXPECT_EQ(std::string(sheet.Data.begin(), sheet.Data.end()), wanted ? "p {color: red}" : "") << wanted;
  }
  s.wantcss = false;
  SetCurrentDirectoryA(old);
}

// A host that destroys the viewer or renders another message from inside a
// picture request of the message being loaded: both wait for that load.
TEST_F(ViewerForm, DestroyAndRenderDuringALoadWaitForIt) {
  const std::string picture = "<html><body><p>first</p><img src=\"http://pics.example/a.gif\"></body></html>";
  const std::string second = home.write("second.htm", "<html><body><p>second</p></body></html>");
  // Neither 0 nor 1, so a hook that never ran is told apart from a command that answered.
  int32_t inner = -1;
  // Runs while the first message is still loading. The command answers 1 at once, and the second
  // message is what the viewer shows once the outer load is over.
  host.on_picture = [&] { inner = ViewerCommand(slot, VC_RENDER_FILE, P("windows-1252"), P(second.c_str())); };
  Render(picture);
  EXPECT_EQ(inner, 1);
  Viewer().SelectAll();
  EXPECT_EQ(Viewer().SelText(), u"second");

  host.on_picture = [&] { inner = ViewerCommand(slot, VC_DESTROY, 0, 0); };
  const std::string file = home.write("third.htm", picture);
  EXPECT_EQ(ViewerCommand(slot, VC_RENDER_FILE, P("windows-1252"), P(file.c_str())), 1);
  EXPECT_EQ(inner, 1);
  EXPECT_FALSE(Form().Visible());
  EXPECT_EQ(ViewerCommand(slot, VC_SHOW, 1, 0), 0);  // parked once the load was over
  // The old viewer is parked, so the fixture gets a live one for TearDown to destroy.
  slot = NewViewer(parent, Callback, 100, 100);
}

}  // namespace
