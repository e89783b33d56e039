// The message viewer's work around a message, over the stand-in control
// with a scripted settings context and a recording host callback: the
// network-stack question, download progress and the picture-cancel
// question, the page warnings, the deferred actions, the keys and drops
// the viewer's window passes on, the context menu off a link and printing
// with the header table.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/testing/script_server.h"
#include "interfaces/renderer_api.h"
#include "ombrel/link_checks.h"
#include "ombrel/message_viewer.h"
#include "ombrel/services/str_hash.h"
#include "ombrel/tests/host_fixture.h"

namespace Ombrel {
namespace {

using OmbrelHost::Pump;
using OmbrelHost::U16;
using OmbrelHost::U8;

// The host interface carries addresses in 32-bit parameters, so the pointer is cut to its low 32
// bits. The receiver gets the whole address back only while it fits in those bits.
uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// One callback as it arrived. The two parameters stay raw numbers; the text is copied during the
// call, so a check made later does not depend on how long the viewer keeps its buffer.
struct Call {
  uint32_t code, wparam, lparam;
  std::string text;  // of CB_STATUS_TEXT
};

// The host: every call recorded; CB_WINSOCK (0, 0) and CB_PRINT_HEADER
// answered from the test.
struct FakeHost {
  // In order of arrival. Tests clear it just before the step they look at, so that counts and
  // status lists start from there.
  std::vector<Call> calls;
  // With 2 the network-stack question can come up; NetworkStackQuestion sets 1 for a host that
  // already has its stack.
  int32_t winsock_answer = 2;
  // Copied with its closing zero into the buffer the viewer hands over, so it has to fit there.
  std::string header;
  // CB_REQUEST_URL: the URL asked, the buffer to write into; the answer.
  std::function<int32_t(const std::string& url, char* buffer)> request;
  std::vector<std::string> Status() const {
    std::vector<std::string> out;
    for (const Call& c : calls)
      if (c.code == CB_STATUS_TEXT) out.push_back(c.text);
    return out;
  }
  // Counts the calls that match in all three values. Count(CB_WINSOCK, 1, 3) finds the request to
  // load the stack but not the (0, 0) question that came before it.
  size_t Count(uint32_t code, uint32_t wparam, uint32_t lparam) const {
    size_t n = 0;
    for (const Call& c : calls) n += c.code == code && c.wparam == wparam && c.lparam == lparam;
    return n;
  }
};

// `ref` is the last field of TViewerArgs and must point to a living FakeHost. The call is recorded
// before it is answered, so codes that fall through to the final 0 can be counted too.
int32_t WINAPI HostProc(void* ref, uint32_t code, uint32_t wparam, uint32_t lparam) {
  auto& host = *static_cast<FakeHost*>(ref);
  const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(lparam));
  // `lparam` is read as text for CB_STATUS_TEXT alone. With other codes it may be a plain number,
  // such as the 3 in (1, 3), and reading from there would crash.
  host.calls.push_back({code, wparam, lparam, code == CB_STATUS_TEXT && text ? text : ""});
  // Only the question with `wparam` 0 gets the scripted answer; the load request (1, 3) ends in
  // the 0 below.
  if (code == CB_WINSOCK && wparam == 0) return host.winsock_answer;
  if (code == CB_REQUEST_URL && text) {
    char* buffer = reinterpret_cast<char*>(uintptr_t{lparam});
    // One buffer brings the URL in and takes the answer out. The first argument becomes a
    // std::string copy, so the request function can still compare the URL while it writes over the
    // buffer. Without a scripted function the answer is 2, the same that the scripted one gives
    // for an address it does not supply.
    return host.request ? host.request(buffer, buffer) : 2;
  }
  if (code == CB_PRINT_HEADER && text) {
    std::memcpy(reinterpret_cast<char*>(uintptr_t{lparam}), host.header.c_str(), host.header.size() + 1);
    return 1;
  }
  return 0;
}

// The settings and the user, scripted; each question recorded.
struct TestContext : TViewerContext {
  // Options() hands out a copy, so a change made here reaches the viewer only when it asks again.
  TViewerOptions options;
  // One log for questions and actions together, which keeps their order. The first word tells them
  // apart: Questions() picks the lines that start with "ask", and the network-stack test those
  // that start with "saved".
  std::vector<std::string> done;
  // `answer` serves all three kinds of question; `tick` is reported only by the one with a check
  // box, and independently of the answer.
  bool answer = false, tick = false;
  // Belongs to the context and not to a viewer, so a second viewer in the same test sees what the
  // first one blocked.
  std::set<std::u16string> blocked;
  bool folder_manager = false;
  bool wipe_ok = true;

  TViewerOptions Options() override { return options; }
  // Writes the choice back into `options` as well as logging it, so the next question is decided
  // on the saved values, as it would be with real settings.
  void SaveWinsockOptions(bool show_hint, bool load) override {
    options.ShowWinsockHint = show_hint;
    options.LoadWinSock = load;
    done.push_back(std::string("saved hint ") + (show_hint ? "on" : "off") + " load " + (load ? "on" : "off"));
  }
  // Texts come back as their own names, so the expected strings below hold names such as
  // "WipeSuccess" and do not depend on any wording or language.
  std::u16string Text(const char16_t* name) override { return name; }
  // Joins the name and the arguments with bars: DomainCheck on listed.example gives
  // "BlacklistCheck|listed.example". That shows which text was chosen and what was put into it.
  std::u16string Format(const char16_t* name, std::initializer_list<comp::TFormatArg> args) override {
    std::u16string out = name;
    for (const comp::TFormatArg& arg : args) out += u"|" + arg.Text();
    return out;
  }
  bool ImagesBlocked(const std::u16string& hash) override { return blocked.count(hash) != 0; }
  void BlockImages(const std::u16string& hash) override { blocked.insert(hash); }
  bool HostHasFolderManager() override { return folder_manager; }
  void LoadMessageInBrowser() override { done.push_back("open in browser"); }
  bool ChangeOptions(HWND) override {
    done.push_back("options");
    return false;
  }
  bool WipeCache() override {
    done.push_back("wipe");
    return wipe_ok;
  }
  // The log line ends with the time limit, as in "ask check LoadWinsockConfirmation 20".
  bool AskYesCheckTimed(const std::u16string& html, int seconds, bool& ticked) override {
    done.push_back("ask check " + U8(html) + " " + std::to_string(seconds));
    ticked = tick;
    return answer;
  }
  bool AskYesTimed(const std::u16string& html, int seconds) override {
    done.push_back("ask timed " + U8(html) + " " + std::to_string(seconds));
    return answer;
  }
  // Logs the default button before the time limit: "no 20" is a question that defaults to No with
  // a limit of 20, "yes 0" one that defaults to Yes with a limit of 0.
  bool AskWithBrowserMenu(const std::u16string& html, bool default_no, int seconds) override {
    done.push_back("ask menu " + U8(html) + (default_no ? " no" : " yes") + " " + std::to_string(seconds));
    return answer;
  }
  std::u16string HelpFile() override { return u"C:\\Ombrel\\VarnHlpIE-en.htm"; }
  HWND ActiveMdiChild() override { return active_child; }
  // Answered from the same flag as HostHasFolderManager(), so a test switches both at once.
  bool ActiveIsFolderManager() override { return folder_manager; }
  void TrackBrowserMenu(HWND owner) override { done.push_back(owner ? "browser menu" : "browser menu without owner"); }
  void ShowHelp(HWND, const std::u16string& url) override {
    done.push_back("help" + (url.empty() ? "" : " " + U8(url)));
  }
  HWND active_child = nullptr;
};

// Compared by value in all three fields, so a drained queue can be checked against a list written
// in the test.
struct Posted {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  bool operator==(const Posted& o) const { return message == o.message && wparam == o.wparam && lparam == o.lparam; }
};
// Takes messages of one kind for one window out of the queue without dispatching them. The window
// procedure does not see them, and a later Pump finds nothing left to run.
std::vector<Posted> Drain(HWND window, UINT message) {
  std::vector<Posted> out;
  MSG msg;
  while (PeekMessageW(&msg, window, message, message, PM_REMOVE)) out.push_back({msg.message, msg.wParam, msg.lParam});
  return out;
}

// File checks on every click, the user refusing.
struct TTestLinkChecks {
  UrlLists::TTldList tlds{5};
  UrlLists::TFileList files{5};
  std::vector<std::string> asked;
  // Has to stay below the lists and `asked`: members are initialised in the order of declaration,
  // and Parts() fills in `tlds` and stores the addresses of both lists. The stored addresses and
  // the captured `this` also mean that the object must not be copied or moved.
  TLinkChecks checks{Parts()};
  // Turns the blacklist and fraud checks off and the extension warning fully on, so that the
  // questions a test sees come from the file checks.
  TLinkCheckParts Parts() {
    tlds.OnTldCheck = [](const std::u16string&, uint32_t, std::u16string&) { return false; };
    TLinkCheckParts parts;
    parts.WantBlacklist = parts.WantFraudChecks = [] { return secOff; };
    parts.WarnExtensions = [] { return secComplete; };
    parts.TldList = &tlds;
    parts.FileList = &files;
    // Records the question and refuses it, which lets a test check that a refusal stops the link.
    parts.AskNoIcon = [this](const std::u16string& html) {
      asked.push_back(U8(html));
      return false;
    };
    // Drops the arguments and returns the bare name, so a recorded question shows which texts were
    // used but not what was filled in.
    parts.Format = [](const std::u16string& name, std::initializer_list<comp::TFormatArg>) { return name; };
    return parts;
  }
};

// Viewers keep pointers to `host` and `context`. Both live in the fixture, while the viewers are
// locals of the test body and so are gone before them.
class MessageViewerTest : public ::testing::Test {
 protected:
  // Runs the queue once and then empties both logs, so a test starts without the calls that
  // creation causes. A test about creation itself has to build its TMyBrowser directly. An empty
  // `cache` leaves the viewer without a cache folder of its own.
  std::unique_ptr<TMyBrowser> Make(const std::u16string& cache = u"") {
    TViewerArgs args{{0, 0, 300, 200}, OmbrelHost::Parent(), 0, &HostProc, &host};
    auto viewer =
        std::make_unique<TMyBrowser>(args, webctl::Backend::StandIn, cache, OmbrelHost::THostSeams{}, CP_ACP, &context);
    Pump();
    host.calls.clear();
    context.done.clear();
    return viewer;
  }
  // Goes in through the host's command with the address of the path. The queue is run before
  // returning, so the path is still alive while the page loads and any questions have been logged
  // by the time the caller looks.
  void Render(TMyBrowser& viewer, const std::string& path) {
    viewer.Command(VC_RENDER_FILE, 0, Word(path.c_str()));
    Pump(150);
  }
  // Filters the log without emptying it, so repeated calls add up until the test clears
  // context.done.
  std::vector<std::string> Questions() {
    std::vector<std::string> out;
    for (const std::string& d : context.done)
      if (d.rfind("ask", 0) == 0) out.push_back(d);
    return out;
  }

  TempFolder folder{"ombrel_message_viewer"};
  FakeHost host;
  TestContext context;
};

// The question needs three things at once: the hint on, loading off and a host that answers 2. The
// last three rows each break one of them. Among the rows that ask, Yes saves "hint off load on"
// and sends (1, 3), No with the tick saves "hint off load off", and a plain No saves nothing, so
// the next picture asks again.
TEST_F(MessageViewerTest, NetworkStackQuestion) {
  auto viewer = Make();
  struct Row {
    const char* what;
    bool show_hint, load_winsock;
    int32_t host_answer;  // to CB_WINSOCK (0, 0)
    bool yes, tick;
    bool asked, load_sent;
    const char* saved;  // "" nothing saved
  } rows[] = {
      {"stack not loaded, Yes", true, false, 2, true, false, true, true, "saved hint off load on"},
      {"No with the box ticked", true, false, 2, false, true, true, false, "saved hint off load off"},
      {"No, box clear: asked again next time", true, false, 2, false, false, true, false, ""},
      {"the host has its stack", true, false, 1, true, false, false, false, ""},
      {"hint off", false, false, 2, true, false, false, false, ""},
      {"loaded anyway", true, true, 2, true, false, false, false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Set anew in every row, because a saved answer from the row before has changed the options.
    // The viewer is the same throughout, so this also shows that the decision is made at each
    // request.
    context.options.ShowWinsockHint = row.show_hint;
    context.options.LoadWinSock = row.load_winsock;
    host.winsock_answer = row.host_answer;
    context.answer = row.yes;
    context.tick = row.tick;
    host.calls.clear();
    context.done.clear();
    std::u16string source;
    viewer->FileRequest(u"http://pictures.example/a.png", u"a.png", source);
    // Whatever the answer, the picture goes on the download road.
    EXPECT_EQ(source, u"http://pictures.example/a.png");
    EXPECT_EQ(Questions().size(), row.asked ? 1u : 0u);
    if (row.asked) {
      EXPECT_EQ(Questions()[0], "ask check LoadWinsockConfirmation 20");
    }
    // Only the Yes row expects the load request; the question (0, 0) does not count here because
    // all three values must match.
    EXPECT_EQ(host.Count(CB_WINSOCK, 1, 3), row.load_sent ? 1u : 0u);
    std::vector<std::string> saved;
    for (const std::string& d : context.done)
      if (d.rfind("saved", 0) == 0) saved.push_back(d);
    // An empty `saved` stands for an empty list, so the row fails if anything at all was saved.
    EXPECT_EQ(saved, *row.saved ? std::vector<std::string>{row.saved} : std::vector<std::string>{});
  }
}

// Builds the viewer directly, because Make() would have cleared the host's calls before the load
// request could be counted.
TEST_F(MessageViewerTest, OptionsAppliedAtCreationAskForTheStackWhenSet) {
  context.options.LoadWinSock = true;
  context.options.AllowFrames = true;
  context.options.PrintSetup = false;
  TViewerArgs args{{0, 0, 300, 200}, OmbrelHost::Parent(), 0, &HostProc, &host};
  TMyBrowser viewer(args, webctl::Backend::StandIn, u"", OmbrelHost::THostSeams{}, CP_ACP, &context);
  EXPECT_EQ(host.Count(CB_WINSOCK, 1, 3), 1u);
  EXPECT_TRUE(viewer.EnableFrames());
  EXPECT_TRUE(viewer.EnableMediaAccess());
  EXPECT_TRUE(viewer.FilesOnly);
  EXPECT_FALSE(viewer.PrintSetup);
  // The text name is wrapped in its red markup by the viewer, not by the context, which returns
  // the bare name.
  EXPECT_EQ(U8(viewer.BlankPageWarning), "<span style=\"color:red; font-weight:bold\">BlankPageWarning</span>");
}

TEST_F(MessageViewerTest, ProgressAndThePictureCancelQuestion) {
  std::string message = folder.write("m.htm", "<html><body><p>text</p></body></html>");
  auto viewer = Make(U16(folder.folder("cache") + "\\"));
  Render(*viewer, message);
  // Blocked pictures are remembered by this hash, so the checks further down mean nothing if it is
  // empty.
  ASSERT_FALSE(viewer->MessageHash().empty());
  // No trigger file in the current folder: no download log.
  EXPECT_EQ(GetFileAttributesA(folder.file("cache\\Ombrel.log").c_str()), INVALID_FILE_ATTRIBUTES);
  ReadWebData::TDownloadList& list = viewer->DownloadList();
  list.ConnectTimeout = 30;
  std::u16string source;
  viewer->FileRequest(u"http://pictures.example/a.png", u"a.png", source);
  host.calls.clear();
  ReadWebData::TDownloadItem item;
  item.StatusText = u"timed out";
  viewer->DownloadCallback(item, ReadWebData::TCallbackStatus::dsConnectingToServer);
  viewer->DownloadCallback(item, ReadWebData::TCallbackStatus::dsInitializing);
  viewer->DownloadCallback(item, ReadWebData::TCallbackStatus::dsFinalized);
  // Three stages are reported but a single status line arrives, so the host is not told about each
  // of them.
  EXPECT_EQ(host.Status(), std::vector<std::string>{"a.png = 3"});

  // The rows run in order on one rendering. A time-out of 15 is too short to ask and 16 is enough.
  // The fourth row, at 30, would qualify as well, but the question has been used up by the third.
  struct Row {
    const char* what;
    uint32_t error, timeout;
    bool asked;
  } rows[] = {
      {"no error", 0, 20, false},
      {"a short time-out", 12002, 15, false},
      {"slow and failed", 12002, 16, true},
      {"asked once a message", 12002, 30, false},
  };
  context.answer = false;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    context.done.clear();
    item.ErrorCode = row.error;
    item.TimeoutSeconds = row.timeout;
    viewer->DownloadCallback(item, ReadWebData::TCallbackStatus::dsErrorCode);
    // "timed out" is the item's StatusText passed on as the argument of the text; the closing 20
    // is the time limit of the question.
    EXPECT_EQ(Questions(), row.asked ? std::vector<std::string>{"ask timed ImageLoadCancelConfirmation|timed out 20"}
                                     : std::vector<std::string>{});
  }
  EXPECT_FALSE(viewer->Escaped());
  // A new rendering asks again; Yes stops the pictures of this message,
  // also the next time it is shown.
  Render(*viewer, message);
  // `item` still holds the last row's error and its time-out of 30, so the same callback that was
  // silent a moment ago asks again after the new rendering.
  context.answer = true;
  viewer->DownloadCallback(item, ReadWebData::TCallbackStatus::dsErrorCode);
  EXPECT_TRUE(viewer->Escaped());
  // Yes stores the hash of the message on display and nothing else, which ties the block to this
  // one message.
  EXPECT_EQ(context.blocked, std::set<std::u16string>{viewer->MessageHash()});
  // Progress of a cancelled message is dropped: the stage reported here must leave the status list
  // empty.
  host.calls.clear();
  viewer->DownloadCallback(item, ReadWebData::TCallbackStatus::dsConnectingToServer);
  EXPECT_TRUE(host.Status().empty());
  // Nothing is asked this time. The stored hash is found again, so the viewer starts out escaped
  // and tells the host that the pictures were cancelled.
  Render(*viewer, message);
  EXPECT_TRUE(viewer->Escaped());
  EXPECT_NE(std::find(host.Status().begin(), host.Status().end(), "ImageLoadCancelled"), host.Status().end());
  // This viewer shares the context and so the list of blocked hashes. Its message has other
  // content, and therefore it is not affected.
  auto other = Make(U16(folder.folder("cache") + "\\"));
  Render(*other, folder.write("n.htm", "<html><body><p>other</p></body></html>"));
  EXPECT_FALSE(other->Escaped());
}

TEST_F(MessageViewerTest, PageWarningsOncePerRenderingAndNeverForOwnPages) {
  const std::string page =
      folder.write("w.htm",
                   "<html><head><meta http-equiv=\"refresh\" content=\"5; url=http://elsewhere.example/a%20b\"></head>"
                   "<body><p>text</p><script>var x;</script></body></html>");
  context.options.Redirection = true;
  context.options.ActiveContent = true;
  context.answer = true;
  auto viewer = Make();
  Render(*viewer, page);
  // The redirection comes first, then the active content, and both default to No. The address is
  // shown decoded: "a%20b" in the page becomes "a b" in the question.
  EXPECT_EQ(Questions(), (std::vector<std::string>{"ask menu RedirConfirmation|http://elsewhere.example/a b no 20",
                                                   "ask menu SecurityWarning|SecurityScripts no 20"}));
  EXPECT_FALSE(viewer->ShowingWarnings());
  EXPECT_EQ(viewer->MenuData().Document, ReadWebData::UrlToLocalPath(viewer->WebBrowser()->LocationUrl()));
  EXPECT_FALSE(viewer->MenuData().Document.empty());
  // Yes: the message opens in the browser once the question is gone.
  Pump(100);
  // Both questions were answered Yes, and each one leads to its own opening.
  EXPECT_EQ(std::count(context.done.begin(), context.done.end(), "open in browser"), 2);
  context.done.clear();
  // Loading the same page again without a new render command is still the same rendering, so it
  // does not repeat the questions. The Render below starts a new one and gets both back.
  viewer->LoadFile(U16(page));
  Pump(150);
  EXPECT_TRUE(Questions().empty());
  Render(*viewer, page);
  EXPECT_EQ(Questions().size(), 2u);
  context.done.clear();
  // A page of the program itself is shown with both options still on, so the silence is due to the
  // page and not to the settings.
  viewer->OpenUrl(OmbrelHost::ModulePages().BlankPageUrl());
  Pump(150);
  EXPECT_TRUE(Questions().empty());
  // Options off: nothing asked.
  context.options.Redirection = context.options.ActiveContent = false;
  // The viewer was created with both options on. The change counts only because the options are
  // asked for again at rendering time.
  Render(*viewer, page);
  EXPECT_TRUE(Questions().empty());
}

// With No as the answer the form is cancelled and the browser stays closed. Unlike the page
// warnings, this question defaults to Yes and is passed a limit of 0.
TEST_F(MessageViewerTest, FormsAreNeverSentTheUserMayOpenTheMessageInABrowser) {
  auto viewer = Make();
  bool cancel = false;
  context.answer = false;
  viewer->FormSubmit(u"file:///C:/m.htm", u"<b>evil.example</b>", cancel);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(Questions(), std::vector<std::string>{"ask menu SubmitFormHint|<<b>evil.example</b>> yes 0"});
  Pump(50);
  EXPECT_EQ(std::count(context.done.begin(), context.done.end(), "open in browser"), 0);
}

TEST_F(MessageViewerTest, DeferredActionsRunFromTheQueue) {
  auto viewer = Make();
  HWND browser = viewer->BrowserHandle();
  struct Row {
    WPARAM wparam;
    LPARAM lparam;
    const char* done;
  } rows[] = {{0, -1, "options"}, {0, -2, "open in browser"}, {0, -4, "help"}, {1, -1, ""}, {0, -5, ""}};
  // `wparam` must be 0 and `lparam` a known action. The row with 1 and the row with -5 must run
  // nothing and leave the log empty.
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.wparam << "/" << row.lparam);
    context.done.clear();
    PostMessageW(browser, kViewerAction, row.wparam, row.lparam);
    EXPECT_TRUE(context.done.empty());  // nothing before the queue runs
    Pump(50);
    EXPECT_EQ(context.done, *row.done ? std::vector<std::string>{row.done} : std::vector<std::string>{});
  }
  // Both calls only queue their action, and the actions run in the order in which they were
  // queued.
  viewer->ChangeOptionsLater();
  viewer->ShowHelpLater();
  Pump(50);
  EXPECT_EQ(context.done, (std::vector<std::string>{"options", "help"}));
}

// Stands for the host's window. The list pointer is null until the test sets it, and messages
// already arrive while the window is being created, hence the check. The return value 77 is a
// marker that lets the test recognise this window's answer when it comes back through the viewer.
LRESULT CALLBACK RecordingParentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COMMAND || m == WM_DROPFILES) {
    auto* seen = reinterpret_cast<std::vector<std::string>*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (seen) seen->push_back((m == WM_COMMAND ? "command " : "drop ") + std::to_string(wp));
    return 77;
  }
  return DefWindowProcW(w, m, wp, lp);
}

TEST_F(MessageViewerTest, DeleteAndDroppedFilesGoToTheParent) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &RecordingParentProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ViewerRecordingParent";
  RegisterClassW(&wc);
  HWND parent = CreateWindowExW(0, wc.lpszClassName, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 200,
                                OmbrelHost::Parent(), nullptr, wc.hInstance, nullptr);
  // Declared outside the window, whose user data only points here, so it has to outlive the
  // messages sent below.
  std::vector<std::string> seen;
  SetWindowLongPtrW(parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&seen));
  TViewerArgs args{{0, 0, 300, 200}, parent, 0, &HostProc, &host};
  TMyBrowser viewer(args, webctl::Backend::StandIn, u"", OmbrelHost::THostSeams{}, CP_ACP, &context);
  uint32_t shift = 0;
  TLinkActions actions;
  // Reads the local variable at the time of the key, so changing `shift` between two keys is
  // enough to simulate the Shift key.
  actions.ShiftState = [&] { return shift; };
  viewer.SetLinkActions(actions);
  std::vector<std::string> shortcuts;
  // Returns true for P alone, while every key that gets this far is recorded.
  viewer.OnShortcutKey = [&](WPARAM key, LPARAM) {
    shortcuts.push_back(std::to_string(key));
    return key == 'P';
  };
  HWND browser = viewer.BrowserHandle();
  // Without a folder manager Delete is treated as an ordinary shortcut. After the flag is set it
  // goes to the parent as a command and no longer reaches the shortcut handler, which is why
  // VK_DELETE appears once in `shortcuts`.
  SendMessageW(browser, WM_KEYDOWN, VK_DELETE, 0);
  context.folder_manager = true;
  SendMessageW(browser, WM_KEYDOWN, VK_DELETE, 0);
  shift = 1;
  SendMessageW(browser, WM_KEYDOWN, VK_DELETE, 0);
  SendMessageW(browser, WM_KEYDOWN, 'P', 0);
  // 1234 is not a real drop handle; it serves only to show that the value is passed on unchanged.
  // The 77 shows that the parent's result is returned to the sender.
  EXPECT_EQ(SendMessageW(browser, WM_DROPFILES, 1234, 0), 77);
  // Delete arrives as 205, and with the shift state at 1 as 205 + 1000 = 1205. The first Delete is
  // missing because there was no folder manager yet.
  EXPECT_EQ(seen, (std::vector<std::string>{"command 205", "command 1205", "drop 1234"}));
  EXPECT_EQ(shortcuts, (std::vector<std::string>{std::to_string(VK_DELETE), "80"}));
  DestroyWindow(parent);
}

TEST_F(MessageViewerTest, SelectionOffALinkBecomesTheMenuLink) {
  struct Row {
    const char16_t* selected;
    const char* link;
  } rows[] = {
      {u"> > http://exam\r\n> ple.com/a  \r\n", "http://example.com/a"},
      {u"\t ann@example.com ", "ann@example.com"},
      {u"", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(U8(SelectionLink(row.selected)), row.link);

  std::string message = folder.write("sel.htm", "<html><body><p>ann@example.com</p></body></html>");
  auto viewer = Make(U16(folder.folder("cache_sel") + "\\"));
  Render(*viewer, message);
  viewer->SelectAll();
  // Both the link and its title are empty, so the selected text takes their place. SelectionLink()
  // gives the bare mail address; the "mailto:" in the menu data is added on this way.
  viewer->ContextMenuClick(u"", u"", POINT{1, 2}, u"", u"file:///C:/page.htm");
  EXPECT_EQ(U8(viewer->MenuData().HRef), "mailto:ann@example.com");
  EXPECT_EQ(U8(viewer->MenuData().Title), "mailto:ann@example.com");
  EXPECT_EQ(viewer->MenuData().Protocol, 7);
  EXPECT_EQ(host.Count(CB_RIGHT_CLICK, 0, 0), 1u);
  // A picture under the menu: a missing file or the host's placeholder is
  // none, a data: address stays as it is.
  const std::string picture = folder.write("pic.png", "PNG");
  struct Picture {
    std::u16string url;
    std::string kept;
  } pictures[] = {
      {U16("file:///" + picture), picture},
      {u"file:///C:/nowhere/missing.png", ""},
      {u"data:image/png;base64,iVBO", "data:image/png;base64,iVBO"},
  };
  // A link is given this time, so the selection plays no part and only the picture differs. An
  // existing file: address is kept as a plain local path.
  for (const Picture& p : pictures) {
    viewer->ContextMenuClick(u"http://example.com/", u"x", POINT{}, p.url, u"");
    EXPECT_EQ(U8(viewer->MenuImageFile()), p.kept);
  }
}

TEST_F(MessageViewerTest, PrintsWithTheHeaderTableAndPutsTheTitleBack) {
  const std::string page =
      folder.write("p.htm", "<html><head><title>Own title</title></head><body><p>body text</p></body></html>");
  context.options.PrintSetup = false;
  auto viewer = Make();
  Render(*viewer, page);
  // Gives the title a known value, so the check after printing can tell whether it was put back.
  viewer->SetTitleText(u"Own title");
  // Holds one case for each thing checked below: a greeting before the first header, a name and
  // value separated by a tab, an escaped address, and an image tag inside a value.
  host.header = "Greetings<br>\r\n<BR>From:\tAnn &lt;ann@example.com&gt;<BR>X-Note: <img src=x onerror=y>&amp; more";
  // The viewer's table carries an id hashed from this text. The test works out the same id to find
  // the table, so the text and the length of 8 must agree with the viewer's.
  const std::u16string id = StrTools::HashText(u"Velmora Mail Headers", 8);
  ASSERT_EQ(id.size(), 8u);
  webctl::standin::StandinEngine& engine = *webctl::EngineOf(*viewer->WebBrowser());
  // Rendering has filled the engine's log; emptying it makes the check for "print" speak about
  // this printing alone.
  engine.ClearLog();
  viewer->PrintDocument();
  EXPECT_TRUE(engine.Log().empty());  // posted: it prints from the queue
  Pump(100);
  // One print job asks the host for the header once.
  EXPECT_EQ(
      std::count_if(host.calls.begin(), host.calls.end(), [](const Call& c) { return c.code == CB_PRINT_HEADER; }), 1);
  // Joined only to show the whole log if the check on the next line fails.
  std::string log;
  for (const std::string& line : engine.Log()) log += line + "\n";
  EXPECT_NE(std::find(engine.Log().begin(), engine.Log().end(), "print"), engine.Log().end()) << log;
  EXPECT_EQ(viewer->TitleText(), u"Own title");
  auto doc = viewer->GetDocument();
  auto table = OmbrelHost::ById(doc, id.c_str());
  ASSERT_NE(table, nullptr);
  const std::string html = U8(table->InnerHtml());
  EXPECT_NE(html.find("From:"), std::string::npos) << html;
  EXPECT_NE(html.find("ann@example.com"), std::string::npos) << html;
  // As an element the tag would show up as "<img" in the inner HTML. Its absence means that markup
  // from a header value does not become part of the page.
  EXPECT_EQ(html.find("<img"), std::string::npos) << html;
  EXPECT_EQ(html.find("Greetings"), std::string::npos) << html;
  // The table stays in the document after printing but is hidden on screen, so the displayed
  // message looks as it did before.
  EXPECT_EQ(U8(table->CurrentStyle(webctl::StyleProp::Display)), "none");
  // Printed again: still one table.
  viewer->PrintDocument();
  Pump(100);
  auto all = doc->All();
  int tables = 0;
  // Goes through all elements and adds one for each match, because a lookup by id would return one
  // table even if there were two.
  for (int32_t i = 0; i < all->Length(); ++i) tables += all->Item(i)->Id() == id;
  EXPECT_EQ(tables, 1);
}

TEST_F(MessageViewerTest, WipeSaysSoOnlyWhenNothingFailed) {
  auto viewer = Make();
  // The failing pass must leave the status list empty, so the host is not told of a success that
  // did not happen.
  for (bool ok : {true, false}) {
    host.calls.clear();
    context.wipe_ok = ok;
    viewer->WipeCache();
    EXPECT_EQ(host.Status(), ok ? std::vector<std::string>{"WipeSuccess"} : std::vector<std::string>{});
  }
}

// The walk is refused in every row, because `go` comes back false. The blank page and the
// message's own file bring the message back instead; a web address or a missing file does nothing.
TEST_F(MessageViewerTest, HistoryNeverMovesTheBrowserButReloadsTheMessage) {
  const std::string message = folder.write("h.htm", "<html><body><p>message</p></body></html>");
  auto viewer = Make(U16(folder.folder("cache_history") + "\\"));
  Render(*viewer, message);
  const std::u16string shown = viewer->WebBrowser()->LocationUrl();
  struct Row {
    std::u16string url;
    bool reloads;
  } rows[] = {{OmbrelHost::ModulePages().BlankPageUrl(), true},
              {U16("file:///" + message), true},
              {u"http://example.com/", false},
              {u"file:///C:/nowhere/gone.htm", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(U8(row.url));
    // Each row starts from the blank page. Otherwise the message of the row before would still be
    // on display, and the comparison at the end would hold without any reload.
    viewer->OpenUrl(OmbrelHost::ModulePages().BlankPageUrl());
    Pump(100);
    bool go = true;
    viewer->OnWalkHistory(row.url, true, go);
    Pump(100);
    EXPECT_FALSE(go);
    EXPECT_EQ(viewer->WebBrowser()->LocationUrl() == shown, row.reloads);
  }
}

// The host's part cannot be moved into the cache while another program
// holds it: it is shown from where it lies, not fetched from the web.
std::string supplied_part;
// Ignores `ref`, which the test passes as null, and so takes the path from the variable above. The
// path is written over the URL in the same buffer, and 1 says that the part was supplied.
int32_t WINAPI SupplyingHost(void*, uint32_t code, uint32_t, uint32_t lparam) {
  if (code != CB_REQUEST_URL) return 0;
  std::strcpy(reinterpret_cast<char*>(uintptr_t{lparam}), supplied_part.c_str());
  return 1;
}

TEST_F(MessageViewerTest, PartThatCannotBeMovedIsServedWhereItIs) {
  const std::string part = folder.write("held.png", "PNG");
  // A share mode of 0 keeps others from opening, moving or deleting the file until the handle is
  // closed. This is what makes the move into the cache fail.
  HANDLE held = CreateFileA(part.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  supplied_part = part;
  TViewerArgs args{{0, 0, 300, 200}, OmbrelHost::Parent(), 0, &SupplyingHost, nullptr};
  TMyBrowser answering(args, webctl::Backend::StandIn, U16(folder.folder("cache_parts") + "\\"));
  std::u16string source;
  answering.FileRequest(u"cid:held@example", u"held.png", source);
  EXPECT_EQ(source, U16(part));
  // Released only after the check; while it is held, the temporary folder could not be removed
  // either.
  CloseHandle(held);
}

// A received message end to end: its pictures from the host, the web
// once the host has its network stack, or blocked by the host's answer.
TEST_F(MessageViewerTest, MessagePicturesFromTheHostAndTheWeb) {
  ScriptServer server(PICTURE_SERVER_SCRIPT, PICTURE_RUN_DIR);
  ASSERT_TRUE(server.start());
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  const std::string part = folder.write("part1.bmp", "BM part");
  const std::string html_part = folder.write("part2.htm", "<html><body><p>inner part</p></body></html>");
  // 1 means that the buffer now holds a local path, 2 that the host has nothing and the picture
  // may come from the web. The blocked picture is answered with a path as well, so the viewer has
  // to recognise that path as a refusal.
  host.request = [&](const std::string& url, char* buffer) -> int32_t {
    if (url == "cid:pic1") return std::strcpy(buffer, part.c_str()), 1;
    if (url == "cid:frame1") return std::strcpy(buffer, html_part.c_str()), 1;
    if (url == base + "/blocked.png" || url == "cid:blocked") return std::strcpy(buffer, "C:\\KV\\Default.bmp"), 1;
    return 2;
  };
  context.answer = true;  // yes, load the network stack
  // One picture for each road: "a" is a part from the host, "b" comes from the web, "c" is a web
  // address the host refuses and "d" is a refused part.
  const std::string message =
      folder.write("pictures.htm", "<html><body><p>text</p><img id=a src=\"cid:pic1\"><img id=b src=\"" + base +
                                       "/ok.bmp\"><img id=c src=\"" + base +
                                       "/blocked.png\"><img id=d src=\"cid:blocked\"></body></html>");
  auto viewer = Make(U16(folder.folder("cache_pictures") + "\\"));
  // The download log is written while the trigger file is in the current folder.
  char previous_folder[MAX_PATH] = {};
  // The current folder belongs to the whole process, so it is kept here and put back below.
  GetCurrentDirectoryA(MAX_PATH, previous_folder);
  SetCurrentDirectoryA(folder.folder("logging").c_str());
  folder.write("logging\\Ombrel.log", "");
  Render(*viewer, message);
  Pump(300);
  // Put back before the first check, since a failing ASSERT leaves the test at once and would
  // otherwise leave later tests in this folder.
  SetCurrentDirectoryA(previous_folder);
  // The trigger file lies in the current folder, but the log itself is written to the viewer's
  // cache folder.
  const std::string log = read_whole_file(folder.file("cache_pictures\\Ombrel.log"));
  EXPECT_NE(log.find(base + "/ok.bmp: "), std::string::npos) << log;
  auto src = [&](const char16_t* id) {
    auto e = OmbrelHost::ById(viewer->GetDocument(), id);
    auto v = e ? e->Property(webctl::Prop::Src) : std::nullopt;
    return v ? U8(*v) : std::string("<none>");
  };
  const std::string cache = folder.file("cache_pictures");
  EXPECT_NE(src(u"a").find(cache), std::string::npos) << src(u"a");
  EXPECT_EQ(GetFileAttributesA(part.c_str()), INVALID_FILE_ATTRIBUTES);  // moved into the cache
  EXPECT_NE(src(u"b").find(cache), std::string::npos) << src(u"b");
  EXPECT_EQ(src(u"c"), U8(OmbrelHost::ModulePages().BlankImageUrl()));
  const std::vector<std::string> requests = server.log_lines();
  // Of the two web addresses in the message only ok.bmp was fetched; the refused one did not reach
  // the server. ASSERT protects the access to the first entry below.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].rfind("GET /ok.bmp ", 0), 0u) << requests[0];
  // The stack question once, and the host asked to load its stack.
  EXPECT_EQ(Questions(), std::vector<std::string>{"ask check LoadWinsockConfirmation 20"});
  EXPECT_EQ(host.Count(CB_WINSOCK, 1, 3), 1u);
  // A part that is HTML is prepared like a message.
  std::u16string source;
  // The supplied part2.htm must come back as a file inside the cache folder, still ending in
  // ".htm", and not as the path the host gave.
  viewer->FileRequest(u"cid:frame1", u"frame1", source);
  EXPECT_EQ(source.substr(source.size() - 4), u".htm");
  EXPECT_EQ(U8(source).rfind(cache, 0), 0u) << U8(source);
}

TEST_F(MessageViewerTest, HelpLinks) {
  auto viewer = Make();
  // A plain window that stands for the active child. Commands posted to it stay in the queue until
  // Drain takes them out.
  HWND child =
      CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD, 0, 0, 10, 10, OmbrelHost::Parent(), nullptr, nullptr, nullptr);
  context.active_child = child;
  // The help page's name is matched without regard to case and replaced by the path from
  // HelpFile(), with "#links" or "?topic=2" carried over. ShowPlainText goes to the browser window
  // as a Return key with a folder manager, and otherwise to the active child as command 211. An
  // unknown name does nothing.
  struct Row {
    const char16_t* url;
    bool folder_manager;
    const char* done;
    std::vector<Posted> to_browser, to_child;
  } rows[] = {
      {u"varn://varnhelp/varnhlpie-en.htm#links", false, "help C:\\Ombrel\\VarnHlpIE-en.htm#links", {}, {}},
      {u"varn://varnhelp/VarnHlpIE?topic=2", false, "help C:\\Ombrel\\VarnHlpIE-en.htm?topic=2", {}, {}},
      {u"varn://varnhelp/OpenInBrowser", false, "browser menu", {}, {}},
      {u"varn://varnhelp/ShowPlainText", true, "", {{WM_KEYDOWN, VK_RETURN, 0x001C0001}}, {}},
      {u"varn://varnhelp/ShowPlainText", false, "", {}, {{WM_COMMAND, 211, 0}}},
      {u"varn://varnhelp/Other", false, "", {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(U8(row.url));
    context.done.clear();
    context.folder_manager = row.folder_manager;
    viewer->HandleVarnUrl(row.url);
    EXPECT_EQ(context.done, *row.done ? std::vector<std::string>{row.done} : std::vector<std::string>{});
    // The queue is not run between the call and this check, so the posted messages are still there
    // to be compared.
    EXPECT_EQ(Drain(viewer->BrowserHandle(), WM_KEYDOWN), row.to_browser);
    EXPECT_EQ(Drain(child, WM_COMMAND), row.to_child);
  }
  // The browser menu is about the displayed message.
  EXPECT_EQ(viewer->MenuData().Document, ReadWebData::UrlToLocalPath(viewer->WebBrowser()->LocationUrl()));
  EXPECT_EQ(viewer->MenuData().HRef, viewer->MenuData().Document);
  // From the context menu too, and nothing else happens there.
  context.done.clear();
  host.calls.clear();
  viewer->ContextMenuClick(u"varn://varnhelp/OpenInBrowser", u"", POINT{});
  EXPECT_EQ(context.done, std::vector<std::string>{"browser menu"});
  // The link was dealt with by the viewer, so the host gets no right click for it.
  EXPECT_EQ(host.Count(CB_RIGHT_CLICK, 0, 0), 0u);
  DestroyWindow(child);
}

TEST_F(MessageViewerTest, LookUpProgressShowsTheDomainWithTheWaitCursor) {
  auto viewer = Make();
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW), wait = LoadCursorW(nullptr, IDC_WAIT);
  // Starts from a known cursor. System cursors are shared, so loading the same one again gives the
  // same handle and the handles can be compared.
  SetCursor(arrow);
  viewer->DomainCheck(true, u"listed.example");
  EXPECT_EQ(GetCursor(), wait);
  viewer->DomainCheck(false, u"other.example");
  // An empty domain ends the look-up: the arrow comes back and the status line is cleared with an
  // empty text.
  viewer->DomainCheck(false, u"");
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(host.Status(), (std::vector<std::string>{"BlacklistCheck|listed.example", "DnsLookup|other.example", ""}));
}

TEST_F(MessageViewerTest, PeekWithTheViewersListPutsEverythingBack) {
  ScriptServer server(PICTURE_SERVER_SCRIPT, PICTURE_RUN_DIR);
  ASSERT_TRUE(server.start());
  const std::u16string base = U16("http://127.0.0.1:" + std::to_string(server.port()));
  auto viewer = Make(U16(folder.folder("cache_peek") + "\\"));
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  TPeekAnswer answer = viewer->Peek(base + u"/ok.bmp", u"FileCheck ok.bmp");
  EXPECT_TRUE(answer.Content);
  EXPECT_EQ(answer.ErrorCode, 0u);
  EXPECT_EQ(answer.Data.substr(0, 2), "BM");
  // The peek uses the viewer's own download list, so this flag must be off again afterwards, or
  // later pictures would be treated as peeks too.
  EXPECT_FALSE(viewer->DownloadList().PeekFileOnly);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
  // The given text is shown during the peek and then replaced by an empty one, so no stale status
  // is left behind.
  EXPECT_EQ(host.Status(), (std::vector<std::string>{"FileCheck ok.bmp", ""}));
  // A file the server does not have answers with its own status.
  answer = viewer->Peek(base + u"/missing.png", u"FileCheck missing.png");
  // The server did answer, so Content is true even here; the failure is told by ErrorCode and the
  // server's own text.
  EXPECT_TRUE(answer.Content);
  EXPECT_EQ(answer.ErrorCode, 404u);
  EXPECT_EQ(U8(answer.StatusText), "Picture Missing (404).");
  // The click road: a program is asked about and the refusal stops the
  // link; a picture goes on to the host.
  TTestLinkChecks checks;
  TLinkActions actions;
  actions.Checks = &checks.checks;
  std::vector<std::string> launched;
  actions.Launch = [&](const std::u16string& url, bool) { launched.push_back(U8(url)); };
  viewer->SetLinkActions(actions);
  bool handled = false;
  viewer->LinkClick(base + u"/setup.exe", u"program", false, handled);
  // Two requests came from the peeks above, so the click on the program adds exactly one.
  EXPECT_EQ(server.log_lines().size(), 3u);
  EXPECT_EQ(checks.asked, std::vector<std::string>{"FileExtensionWarning<br>"});
  EXPECT_TRUE(launched.empty());
  SendMessageW(viewer->BrowserHandle(), WM_TIMER, static_cast<WPARAM>(-1), 0);
  viewer->LinkClick(base + u"/ok.bmp", u"picture", false, handled);
  // Still the one question from the program: a picture passes without asking and is launched with
  // its address unchanged.
  EXPECT_EQ(checks.asked.size(), 1u);
  EXPECT_EQ(launched, std::vector<std::string>{U8(base) + "/ok.bmp"});
  // The missing file raises the file-check question with the server's
  // status; refused, the link stays where it is.
  SendMessageW(viewer->BrowserHandle(), WM_TIMER, static_cast<WPARAM>(-1), 0);
  viewer->LinkClick(base + u"/missing.png", u"missing", false, handled);
  // Protects the access to the second entry in the checks that follow.
  ASSERT_EQ(checks.asked.size(), 2u);
  EXPECT_EQ(checks.asked[1].rfind("<p align=\"center\">FileCheckError</p>", 0), 0u) << checks.asked[1];
  EXPECT_NE(checks.asked[1].find("Picture Missing (404)."), std::string::npos) << checks.asked[1];
  EXPECT_EQ(launched.size(), 1u);
  // The result is kept in the file list, so the failed address can be looked up there after the
  // click.
  EXPECT_EQ(checks.files.FileCheck(base + u"/missing.png"), UrlLists::fcFailed);
}

}  // namespace
}  // namespace Ombrel
