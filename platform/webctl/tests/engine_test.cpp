// The stand-in's navigations: the control's events in their order, the
// download-control answer, res: addresses, local files and frames, and
// what it refuses to open.
#include <gtest/gtest.h>

#include "platform/webctl/tests/fake_platform.h"

namespace webctl::standin {
namespace {

using testing::EventList;
using testing::FakePlatform;
using Seen = std::vector<std::string>;

class Engine : public ::testing::Test {
 protected:
  Engine() : engine(platform, events) {}
  void File(const char16_t* path, const char* html) { platform.files[path] = html; }
  // Returns a copy of the events of this one navigation. Pump runs the posted work; without it
  // only the events raised inside Navigate2 itself would be there.
  Seen Navigate(const char16_t* url, int32_t flags = 0) {
    events.seen.clear();
    engine.Navigate2(url, flags, u"");
    platform.Pump();
    return events.seen;
  }
  // Needs a navigation that has produced a document, as the pointer is not checked. Each
  // navigation brings a new document, so call this again afterwards instead of keeping the
  // reference.
  DomDocument& TopDoc() { return *engine.Top()->doc_; }

  // The platform and the event list must stay declared before the engine: members are built in
  // this order and destroyed in reverse, and the engine works with both. It sees later changes to
  // them, which is how tests alter files and answers between navigations.
  FakePlatform platform;
  EventList events;
  StandinEngine engine;
};

TEST_F(Engine, CompletionIsPostedNeverSynchronous) {
  File(u"C:\\m\\a.htm", "<p>a</p>");
  // CommandStateChange is recorded only with this switch on, which keeps it out of the lists the
  // other tests expect.
  events.withCommands = true;
  engine.Navigate2(u"C:\\m\\a.htm", 0x300, u"");
  // Only the question whether to navigate is raised inside the call. Until the queue is pumped the
  // view is at ready state 1 and has no document, so a host must not read one right after
  // Navigate2.
  EXPECT_EQ(events.seen, (Seen{"BeforeNavigate2 top file:///C:/m/a.htm"}));
  EXPECT_EQ(engine.Top()->ReadyState(), 1);
  EXPECT_EQ(engine.Top()->GetDocument(), nullptr);
  platform.Pump();
  // With a single history entry both commands are off. Command 1 is forward and command 2 is back,
  // as the history test shows.
  EXPECT_EQ(events.seen, (Seen{"BeforeNavigate2 top file:///C:/m/a.htm", "NavigateComplete2 top file:///C:/m/a.htm",
                               "CommandStateChange 1 off", "CommandStateChange 2 off",
                               "DocumentComplete top file:///C:/m/a.htm ready 4"}));
  EXPECT_EQ(engine.Top()->LocationUrl(), u"file:///C:/m/a.htm");
  EXPECT_EQ(TopDoc().Body()->InnerText(), u"a");
  EXPECT_EQ(engine.LastNavigateFlags(), 0x300);
  // The log keeps the address as the caller gave it, while the events and LocationUrl carry the
  // file: form.
  EXPECT_EQ(engine.Log().front(), "navigate C:\\m\\a.htm flags 0x300");
}

TEST_F(Engine, FramesCompleteInsideTheirParent) {
  File(u"C:\\m\\top.htm", "<frameset><frame name=a src=a.htm><frame name=b src=sub/b.htm></frameset>");
  File(u"C:\\m\\a.htm", "<iframe name=c src=c.htm></iframe>");
  File(u"C:\\m\\c.htm", "c");
  File(u"C:\\m\\sub\\b.htm", "b");
  // Frames load depth first. Frame c lies inside a and completes before it, and a completes before
  // b is even asked about. The top document comes last, so its DocumentComplete means that every
  // frame here is done.
  EXPECT_EQ(Navigate(u"file:///C:/m/top.htm"),
            (Seen{"BeforeNavigate2 top file:///C:/m/top.htm", "NavigateComplete2 top file:///C:/m/top.htm",
                  "BeforeNavigate2 frame:a file:///C:/m/a.htm", "NavigateComplete2 frame:a file:///C:/m/a.htm",
                  "BeforeNavigate2 frame:c file:///C:/m/c.htm", "NavigateComplete2 frame:c file:///C:/m/c.htm",
                  "DocumentComplete frame:c file:///C:/m/c.htm ready 4",
                  "DocumentComplete frame:a file:///C:/m/a.htm ready 4",
                  "BeforeNavigate2 frame:b file:///C:/m/sub/b.htm", "NavigateComplete2 frame:b file:///C:/m/sub/b.htm",
                  "DocumentComplete frame:b file:///C:/m/sub/b.htm ready 4",
                  "DocumentComplete top file:///C:/m/top.htm ready 4"}));
  // The frames as the document's embedded browser objects.
  const auto frames = TopDoc().Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0]->LocationUrl(), u"file:///C:/m/a.htm");
  EXPECT_EQ(frames[0]->GetDocument()->WindowName(), u"a");
  EXPECT_FALSE(frames[0]->GetDocument()->IsTopWindow());
  EXPECT_TRUE(TopDoc().IsTopWindow());
  // The nested frame c belongs to a's document and is not counted among the two of the top one.
  EXPECT_EQ(frames[0]->GetDocument()->Frames().size(), 1u);
}

TEST_F(Engine, SelfLoadingFramesAreBounded) {
  // Each copy holds two more copies, so without a limit the frames would double at every level: 2,
  // 4, 8 and so on.
  File(u"C:\\m\\loop.htm", "<iframe src=loop.htm></iframe><iframe src=loop.htm></iframe>");
  const Seen seen = Navigate(u"C:\\m\\loop.htm");
  // The one extra BeforeNavigate2 is that of the top document, which is not a frame. The top must
  // still complete once the limit is reached.
  EXPECT_LE(std::count_if(seen.begin(), seen.end(), [](const std::string& s) { return s.rfind("Before", 0) == 0; }),
            kMaxFrames + 1);
  EXPECT_EQ(seen.back(), "DocumentComplete top file:///C:/m/loop.htm ready 4");
}

TEST_F(Engine, CancelledBeforeNavigateStopsThere) {
  File(u"C:\\m\\a.htm", "a");
  events.cancelBefore = {"file:///C:/m/a.htm"};
  EXPECT_EQ(Navigate(u"C:\\m\\a.htm"), (Seen{"BeforeNavigate2 top file:///C:/m/a.htm"}));
  EXPECT_EQ(engine.Top()->ReadyState(), 0);
  // The host is asked before the file is opened, so a cancelled navigation reads nothing. The
  // ready state stays 0 because no page was loaded before.
  EXPECT_TRUE(platform.reads.empty());
}

TEST_F(Engine, ErrorsOfNavigations) {
  struct Case {
    const char16_t* url;
    int32_t downloadControl;
    const char* error;
  };
  // clang-format off
  const Case cases[] = {
      {u"http://127.0.0.1:1/x.htm", 0x10000000, "800C0007"},
      {u"http://127.0.0.1:1/x.htm", 0, "800C0004"},
      {u"C:\\m\\missing.htm", 0, "800C0005"},
      {u"res://nosuch.dll/page.htm", 0, "800C0005"},
      {u"\\\\server\\share\\x.htm", 0, "800C000E"},
      {u"file://server/share/x.htm", 0, "800C000E"},
      {u"gopherish:thing", 0, "800C000D"},
  };
  // clang-format on
  for (const Case& c : cases) {
    platform.downloadControl = c.downloadControl;
    events.cancelErrors = true;
    const Seen cancelled = Navigate(c.url);
    // Cancelled, a navigation leaves two events, BeforeNavigate2 and the error. The code is the
    // last eight characters of the second one.
    ASSERT_EQ(cancelled.size(), 2u) << ToUtf8(c.url);
    EXPECT_EQ(cancelled[1].substr(cancelled[1].size() - 8), c.error) << ToUtf8(c.url);
    // Not cancelled, the error page is shown under the address.
    events.cancelErrors = false;
    const Seen shown = Navigate(c.url);
    // The error page adds NavigateComplete2 and DocumentComplete to the two events above, so a
    // failed address completes like any other page unless the host cancels the error.
    ASSERT_EQ(shown.size(), 4u) << ToUtf8(c.url);
    EXPECT_EQ(shown[2].rfind("NavigateComplete2 top", 0), 0u);
    EXPECT_NE(TopDoc().Body()->InnerText().find(u"cannot be displayed"), std::u16string::npos);
  }
  // Nothing remote was ever opened, and the web refusals are on record.
  for (const std::string& read : platform.reads) EXPECT_EQ(read.rfind("C:\\", 0), 0u) << read;
  // Two rows use this address and each row navigates twice, once cancelled and once shown, which
  // makes four.
  EXPECT_EQ(std::count(engine.Log().begin(), engine.Log().end(), "network refused http://127.0.0.1:1/x.htm"), 4);
  EXPECT_EQ(std::count(engine.Log().begin(), engine.Log().end(), "refused remote file \\\\server\\share\\x.htm"), 2);
}

TEST_F(Engine, ResourcesAndTheErrorPagesOfAnEmptyHost) {
  // The resource is registered under an upper-case page name and a lower-case module name, and
  // asked for the other way round. Finding it ignores case, while the events repeat the address as
  // it was written.
  platform.resources[u"ombrel.dll/BLANKPAGE.HTM"] = "<html><body></body></html>\r\n";
  EXPECT_EQ(Navigate(u"res://Ombrel.dll/blankpage.htm").back(),
            "DocumentComplete top res://Ombrel.dll/blankpage.htm ready 4");
  // None of these pages is registered with the platform, yet they load with three events and no
  // error. The engine has its own HTTP error pages, for an empty module name as well.
  for (const char16_t* page : {u"res:///http_404.htm", u"res:///HTTP_403.htm", u"res://ieframe.dll/http_404.htm"}) {
    EXPECT_EQ(Navigate(page).size(), 3u) << ToUtf8(page);
    EXPECT_NE(TopDoc().Title().find(u"HTTP 40"), std::u16string::npos) << ToUtf8(page);
  }
}

TEST_F(Engine, NewWindowsAndDownloads) {
  // The file does not exist in this test, and it need not: the request ends at NewWindow2, before
  // BeforeNavigate2 or any attempt to load.
  EXPECT_EQ(Navigate(u"C:\\m\\a.htm", nav::kOpenInNewWindow), (Seen{"NewWindow2"}));
  File(u"C:\\m\\setup.exe", "MZ");
  // A program file passes BeforeNavigate2 but then turns into a download, so no NavigateComplete2
  // follows and the view gets no new document.
  EXPECT_EQ(Navigate(u"C:\\m\\setup.exe"), (Seen{"BeforeNavigate2 top file:///C:/m/setup.exe", "FileDownload"}));
  EXPECT_EQ(engine.Log().back(), "download cancelled file:///C:/m/setup.exe");
  File(u"C:\\m\\note.txt", "a <b> & c");
  Navigate(u"C:\\m\\note.txt");
  // Plain text is shown literally. Were it parsed as markup, the b in angle brackets would vanish
  // from the text.
  EXPECT_EQ(TopDoc().Body()->InnerText(), u"a <b> & c");
}

TEST_F(Engine, DownloadControlIsAskedForEveryNavigationAndObeyed) {
  // One page holds a script, an object and a web frame, so each of the three flags below has
  // something to hold back.
  File(u"C:\\m\\s.htm", "<script>x()</script><object></object><iframe src=http://h/f.htm></iframe>");
  platform.downloadControl = dlctl::kNoScripts | dlctl::kNoRunActiveX | dlctl::kNoFrameDownload;
  Navigate(u"C:\\m\\s.htm");
  EXPECT_EQ(platform.asked, 1);
  EXPECT_EQ(TopDoc().downloadControl_, platform.downloadControl);
  // This is a reference to the live log, so the counts further down include what later navigations
  // add.
  const auto& log = engine.Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "scripts would have run"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "network refused http://h/f.htm"), 0);
  // A change applies from the next navigation on.
  platform.downloadControl = 0;
  // The loaded document keeps the answer it was opened with, even though the platform's answer has
  // changed since.
  EXPECT_EQ(TopDoc().downloadControl_, dlctl::kNoScripts | dlctl::kNoRunActiveX | dlctl::kNoFrameDownload);
  const Seen seen = Navigate(u"C:\\m\\s.htm");
  // The frame is tried this time, but the count grows by one only: the container is asked for the
  // navigation as a whole, not again for its frames.
  EXPECT_EQ(platform.asked, 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "scripts would have run"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "activex would have run"), 1);
  // The frame has no name, hence nothing between the colon and the space.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "NavigateError frame: http://h/f.htm 800C0004"), 1);
  // Pictures show only from local files, and only while pictures load.
  File(u"C:\\m\\p.htm", "<img src=a.gif><img src=http://h/b.gif><img src=\"res://x.dll/c.bmp\">");
  // None of the three pictures exists on the platform. ShownPictures goes by address and flag
  // alone: first nothing, as the answer is still 0, then the file: and res: pictures once
  // kDlImages is set, and never the http one.
  Navigate(u"C:\\m\\p.htm");
  EXPECT_TRUE(engine.ShownPictures().empty());
  platform.downloadControl = dlctl::kDlImages;
  Navigate(u"C:\\m\\p.htm");
  EXPECT_EQ(engine.ShownPictures(), (std::vector<Text>{u"file:///C:/m/a.gif", u"res://x.dll/c.bmp"}));
  // A container that does not answer gets the control's defaults.
  platform.downloadControl.reset();
  Navigate(u"C:\\m\\s.htm");
  EXPECT_EQ(TopDoc().downloadControl_, dlctl::kDefault);
}

TEST_F(Engine, FrameDownloadFlagKeepsOnlyWebFramesAway) {
  File(u"C:\\m\\fs.htm", "<frameset><frame name=a src=a.htm><frame name=w src=http://h/w.htm></frameset>");
  File(u"C:\\m\\a.htm", "a");
  platform.downloadControl = dlctl::kNoFrames | dlctl::kNoFrameDownload;
  // The local frame loads although both frame flags are set. The web frame raises no event at all,
  // not even an error, and the top document completes without it.
  EXPECT_EQ(Navigate(u"C:\\m\\fs.htm"),
            (Seen{"BeforeNavigate2 top file:///C:/m/fs.htm", "NavigateComplete2 top file:///C:/m/fs.htm",
                  "BeforeNavigate2 frame:a file:///C:/m/a.htm", "NavigateComplete2 frame:a file:///C:/m/a.htm",
                  "DocumentComplete frame:a file:///C:/m/a.htm ready 4",
                  "DocumentComplete top file:///C:/m/fs.htm ready 4"}));
  // The frame that was kept away still has its place in Frames, so indexes match the markup.
  // Callers must expect a null document there.
  ASSERT_EQ(TopDoc().Frames().size(), 2u);
  EXPECT_EQ(TopDoc().Frames()[1]->ReadyState(), 0);
  EXPECT_EQ(TopDoc().Frames()[1]->GetDocument(), nullptr);
}

TEST_F(Engine, HistoryWalksAndReplaces) {
  for (const char16_t* p : {u"C:\\m\\a.htm", u"C:\\m\\b.htm", u"C:\\m\\c.htm"}) File(p, "x");
  events.withCommands = true;
  Navigate(u"C:\\m\\a.htm");
  const Seen second = Navigate(u"C:\\m\\b.htm");
  // Indexes 0 and 1 are BeforeNavigate2 and NavigateComplete2; the command states follow them.
  EXPECT_EQ(second[2], "CommandStateChange 1 off");
  EXPECT_EQ(second[3], "CommandStateChange 2 on");
  Navigate(u"C:\\m\\c.htm", nav::kNoHistory);  // replaces b
  // The third navigation overwrote the current entry instead of adding one, so the list stays at
  // two.
  EXPECT_EQ(engine.History(), (std::vector<Text>{u"file:///C:/m/a.htm", u"file:///C:/m/c.htm"}));
  events.seen.clear();
  // The result tells only whether there was an entry to go to. The move itself completes in Pump,
  // and the list keeps c, which turns forward on.
  EXPECT_TRUE(engine.GoBack());
  platform.Pump();
  EXPECT_EQ(engine.Top()->LocationUrl(), u"file:///C:/m/a.htm");
  EXPECT_EQ(events.seen[2], "CommandStateChange 1 on");
  EXPECT_FALSE(engine.GoBack());
  // HistoryGo takes a file name in any case or a signed offset. From entry 0, C.HTM leads to entry
  // 1 and -1 leads back.
  EXPECT_TRUE(TopDoc().HistoryGo(u"C.HTM"));
  platform.Pump();
  EXPECT_EQ(engine.Top()->LocationUrl(), u"file:///C:/m/c.htm");
  EXPECT_TRUE(TopDoc().HistoryGo(u"-1"));
  platform.Pump();
  EXPECT_EQ(engine.Top()->LocationUrl(), u"file:///C:/m/a.htm");
  // A name that matches no entry and an offset past the end are both refused, and nothing is
  // navigated.
  EXPECT_FALSE(TopDoc().HistoryGo(u"nowhere"));
  EXPECT_FALSE(TopDoc().HistoryGo(u"5"));
}

// A handler that writes the address of the document just navigated, as
// the host does to show its warn page, replaces that document later.
TEST_F(Engine, AddressWrittenDuringCompletionNavigatesAgain) {
  File(u"C:\\m\\fs.htm", "<frameset><frame name=a src=a.htm><frame name=b src=b.htm></frameset>");
  File(u"C:\\m\\a.htm", "a");
  File(u"C:\\m\\b.htm", "b");
  platform.resources[u"ombrel.dll/WARNPAGE.HTM"] = "warn";
  // This runs at NavigateComplete2, when the sender already has its document. The address test
  // matters: the warn page completes through the same handler, and without the test it would be
  // navigated to again each time.
  events.onComplete = [](const BrowserPtr& sender, const Text& url) {
    if (url == u"file:///C:/m/a.htm") sender->GetDocument()->SetUrl(u"res://ombrel.dll/warnpage.htm");
  };
  // Writing the address raises BeforeNavigate2 at once, inside the handler, but the new page
  // arrives through the queue, after b and the top have completed. The replaced a.htm never gets a
  // DocumentComplete.
  EXPECT_EQ(Navigate(u"C:\\m\\fs.htm"),
            (Seen{"BeforeNavigate2 top file:///C:/m/fs.htm", "NavigateComplete2 top file:///C:/m/fs.htm",
                  "BeforeNavigate2 frame:a file:///C:/m/a.htm", "NavigateComplete2 frame:a file:///C:/m/a.htm",
                  "BeforeNavigate2 frame:a res://ombrel.dll/warnpage.htm", "BeforeNavigate2 frame:b file:///C:/m/b.htm",
                  "NavigateComplete2 frame:b file:///C:/m/b.htm", "DocumentComplete frame:b file:///C:/m/b.htm ready 4",
                  "DocumentComplete top file:///C:/m/fs.htm ready 4",
                  "NavigateComplete2 frame:a res://ombrel.dll/warnpage.htm",
                  "DocumentComplete frame:a res://ombrel.dll/warnpage.htm ready 4"}));
  EXPECT_EQ(TopDoc().Frames()[0]->GetDocument()->Body()->InnerText(), u"warn");
}

TEST_F(Engine, StopDropsWhatIsUnderWay) {
  File(u"C:\\m\\a.htm", "a");
  engine.Navigate2(u"C:\\m\\a.htm", 0, u"");
  // The completion is already posted at this point. Stop has to make it do nothing when Pump
  // reaches it, and the view goes back to ready state 0.
  engine.Stop();
  events.seen.clear();
  platform.Pump();
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(engine.Top()->ReadyState(), 0);
}

TEST_F(Engine, ExecWBCommands) {
  // Without a document the zoom command is supported but not enabled, and running it gives no
  // value.
  EXPECT_EQ(engine.QueryStatusWB(olecmd::kZoom), olecmd::kSupported);
  EXPECT_EQ(engine.ExecWB(olecmd::kZoom, 2, 1), std::nullopt);  // nothing shown yet
  File(u"C:\\m\\a.htm", "a");
  Navigate(u"C:\\m\\a.htm");
  EXPECT_EQ(engine.QueryStatusWB(olecmd::kOpticalZoom), olecmd::kSupported | olecmd::kEnabled);
  EXPECT_EQ(engine.QueryStatusWB(999), 0u);
  EXPECT_EQ(engine.ExecWB(olecmd::kZoom, 2, 0), Variant(0));
  EXPECT_EQ(engine.ExecWB(olecmd::kZoom, 2, 5), std::nullopt);
  // An empty argument reads the zoom without setting it. The answer is still 0, so the refused 5
  // just before left the value alone.
  EXPECT_EQ(engine.ExecWB(olecmd::kZoom, 2, {}), Variant(0));
  EXPECT_EQ(engine.ExecWB(olecmd::kOpticalZoom, 2, 150), Variant(150));
  EXPECT_EQ(engine.ZoomPercent(), 150);
  // The forced failure must leave the zoom as it was, at 150. It is lifted before the next try, so
  // that the refusal of 5 is down to the value itself.
  engine.FailCommand(olecmd::kOpticalZoom, true);
  EXPECT_EQ(engine.ExecWB(olecmd::kOpticalZoom, 2, 120), std::nullopt);
  EXPECT_EQ(engine.ZoomPercent(), 150);
  engine.FailCommand(olecmd::kOpticalZoom, false);
  EXPECT_EQ(engine.ExecWB(olecmd::kOpticalZoom, 2, 5), std::nullopt);
  // These check only that a value came back, not which one. The log tells the cases apart: without
  // a prompt it says print, with the default option it says print dialog.
  EXPECT_TRUE(engine.ExecWB(olecmd::kPrint, olecmd::kDontPromptUser, {}));
  EXPECT_TRUE(engine.ExecWB(olecmd::kPrint, olecmd::kDoDefault, {}));
  EXPECT_TRUE(engine.ExecWB(olecmd::kPageSetup, olecmd::kDoDefault, {}));
  const std::vector<std::string> tail(engine.Log().end() - 3, engine.Log().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"print", "print dialog", "page setup dialog"}));
}

}  // namespace
}  // namespace webctl::standin
