// The browser host's document tools and commands on the stand-in: links of
// elements, body font, elements beside the body, the document walk, the
// selection, zoom, find and replace, history, the window procedure and the
// message filter, pumping while loading, and saving.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ascii_case.h"
#include "host/testing/message_sequence.h"
#include "ombrel/services/url_routines.h"
#include "ombrel/tests/host_fixture.h"

namespace OmbrelHost {
namespace {

using CommandsTest = HostTest;

// The third argument of FindHRefElement lets the search climb to the parents: from the image
// inside the link, false finds nothing and true finds the anchor around it.
TEST_F(CommandsTest, LinksOfElements) {
  Load(Page("links.htm",
            "<a id=a href=\"sub/page.htm\"><img id=i src=\"p.bmp\"></a><a id=w href=\" www.h.test/x\">w</a>"
            "<a id=abs href=\"HTTP://h.test/Y\">y</a>"));
  THRefElement link;
  host->FindHRefElement(ById(Doc(), u"i"), false, false, link);
  EXPECT_EQ(link.HRefType, THRefType::htNoHRef);
  EXPECT_EQ(link.Element, nullptr);
  // The record of the failed search is used again, so the call must overwrite its type and
  // element.
  host->FindHRefElement(ById(Doc(), u"i"), false, true, link);
  EXPECT_EQ(link.HRefType, THRefType::htAnchor);
  EXPECT_EQ(link.Element, ById(Doc(), u"a"));
  // A relative address keeps the control's expansion.
  EXPECT_EQ(link.Url, ReadWebData::CanonicalizeUrl(FileUrl(folder.file("sub\\page.htm")), false));
  // A raw "www." address gains the web prefix; an absolute one wins.
  host->FindHRefElement(ById(Doc(), u"w"), false, false, link);
  EXPECT_EQ(link.Url, u"http://www.h.test/x");
  host->FindHRefElement(ById(Doc(), u"abs"), false, false, link);
  // Compared without regard to case, since the page writes the scheme as "HTTP" and either
  // spelling is accepted here.
  EXPECT_TRUE(ascii_starts_nocase(link.Url, u"http://h.test/Y")) << U8(link.Url);
  EXPECT_FALSE(link.Error);
}

// An element of the stand-in whose typed properties cannot be read, as a
// failing call of the system control's model gives.
class UnreadableElement : public webctl::Element {
 public:
  // Passes everything on to the wrapped element except AsElement, Property and SetProperty.
  explicit UnreadableElement(ElementPtr inner) : e_(std::move(inner)) {}
  webctl::NodeKind Kind() const override { return e_->Kind(); }
  Text NodeName() const override { return e_->NodeName(); }
  Text NodeValue() const override { return e_->NodeValue(); }
  webctl::NodePtr ParentNode() const override { return e_->ParentNode(); }
  webctl::NodePtr PreviousSibling() const override { return e_->PreviousSibling(); }
  webctl::NodePtr NextSibling() const override { return e_->NextSibling(); }
  webctl::NodePtr FirstChild() const override { return e_->FirstChild(); }
  webctl::NodePtr LastChild() const override { return e_->LastChild(); }
  std::vector<webctl::NodePtr> ChildNodes() const override { return e_->ChildNodes(); }
  bool RemoveNode(bool deep) override { return e_->RemoveNode(deep); }
  // Null instead of the wrapped element, which would let the caller reach its readable properties
  // past this class.
  ElementPtr AsElement() override { return nullptr; }
  Text TagName() const override { return e_->TagName(); }
  Text Id() const override { return e_->Id(); }
  bool SetId(const Text& v) override { return e_->SetId(v); }
  Text Title() const override { return e_->Title(); }
  bool SetTitle(const Text& v) override { return e_->SetTitle(v); }
  Text InnerHtml() const override { return e_->InnerHtml(); }
  bool SetInnerHtml(const Text& v) override { return e_->SetInnerHtml(v); }
  Text InnerText() const override { return e_->InnerText(); }
  bool SetInnerText(const Text& v) override { return e_->SetInnerText(v); }
  Text OuterHtml() const override { return e_->OuterHtml(); }
  ElementPtr ParentElement() const override { return e_->ParentElement(); }
  webctl::CollectionPtr Children() override { return e_->Children(); }
  webctl::CollectionPtr All() override { return e_->All(); }
  // Attributes stay readable, so the address as the page wrote it can still be had after the typed
  // property has failed.
  std::optional<Text> GetAttribute(const Text& n, int32_t f) const override { return e_->GetAttribute(n, f); }
  bool SetAttribute(const Text& n, const Text& v) override { return e_->SetAttribute(n, v); }
  bool RemoveAttribute(const Text& n) override { return e_->RemoveAttribute(n); }
  bool InsertAdjacentHtml(webctl::Where w, const Text& h) override { return e_->InsertAdjacentHtml(w, h); }
  ElementPtr InsertAdjacentElement(webctl::Where w, const ElementPtr& x) override {
    return e_->InsertAdjacentElement(w, x);
  }
  bool Focus() override { return e_->Focus(); }
  bool Blur() override { return e_->Blur(); }
  Text Style(webctl::StyleProp p) const override { return e_->Style(p); }
  bool SetStyle(webctl::StyleProp p, const Text& v) override { return e_->SetStyle(p, v); }
  Text CurrentStyle(webctl::StyleProp p) const override { return e_->CurrentStyle(p); }
  Text RuntimeStyle(webctl::StyleProp p) const override { return e_->RuntimeStyle(p); }
  bool SetRuntimeStyle(webctl::StyleProp p, const Text& v) override { return e_->SetRuntimeStyle(p, v); }
  // No value is how a failed read shows; an empty text would be a property that was read and is
  // empty.
  std::optional<Text> Property(webctl::Prop) const override { return std::nullopt; }
  bool SetProperty(webctl::Prop, const Text&) override { return false; }
  bool SetOnSubmit(webctl::SinkPtr h) override { return e_->SetOnSubmit(std::move(h)); }
  webctl::DocumentPtr OwnerDocument() const override { return e_->OwnerDocument(); }

 private:
  ElementPtr e_;
};

// The link still counts as an anchor although its address cannot be read; only the Error flag and
// the text in Url tell of the failure.
TEST_F(CommandsTest, AnUnreadableLinkGivesAnErrorRecord) {
  Load(Page("err.htm", "<a id=a href=\"http://h.test/x\">x</a>"));
  auto unreadable = std::make_shared<UnreadableElement>(ById(Doc(), u"a"));
  THRefElement link;
  host->FindHRefElement(unreadable, false, false, link);
  EXPECT_EQ(link.HRefType, THRefType::htAnchor);
  EXPECT_TRUE(link.Error);
  // The error text, then the address as written (escaped unless decoded,
  // as the tooltip reads it).
  EXPECT_EQ(link.Url.rfind(u"The", 0), 0u) << U8(link.Url);
  EXPECT_EQ(link.Url.substr(link.Url.size() - 15), u"http://h.test/x") << U8(link.Url);
  host->FindHRefElement(unreadable, true, false, link);
  EXPECT_TRUE(link.Error);
  // Two characters more than above: with decoding on, the colon and the blank before the address
  // must stand there unescaped.
  EXPECT_EQ(link.Url.substr(link.Url.size() - 17), u": http://h.test/x") << U8(link.Url);
}

// The font family is set for both versions, the size in points only for a version above 6, where
// BodyFontSize and the body's style must agree.
TEST_F(CommandsTest, BodyFontFollowsTheBrowserVersion) {
  for (int version : {6, 7}) {
    Make(version);
    const std::string page = Page("font.htm", "<body><p>x</p></body>");
    // Called before any page is loaded: the size must be remembered without a body to put it on.
    host->SetBodyFont(u"Liberation Serif", int32_t{10});
    EXPECT_EQ(U8(host->BodyFontSize()), version > 6 ? "10pt" : "") << version;
    Load(page);
    // Set once more with the page there, so that the style of the loaded body is what gets tested.
    host->SetBodyFont(u"Liberation Serif", int32_t{10});
    EXPECT_EQ(U8(Doc()->Body()->Style(webctl::StyleProp::FontSize)), version > 6 ? "10pt" : "") << version;
    EXPECT_EQ(Doc()->Body()->Style(webctl::StyleProp::FontFamily), u"Liberation Serif");
  }
  // A body with its own font keeps it.
  host->SetEnableMediaAccess(true);
  Load(Page("own.htm", "<body style=\"font-family: Mono; font-size: 20pt\">x</body>"));
  // The host left by the loop is the version 7 one with a 10pt font set, so Mono and 20pt can only
  // come from the page itself.
  EXPECT_EQ(Doc()->Body()->Style(webctl::StyleProp::FontFamily), u"Mono");
  EXPECT_EQ(Doc()->Body()->Style(webctl::StyleProp::FontSize), u"20pt");
}

// A null document in these calls means the one loaded in the host, as the changes show up in
// Doc().
TEST_F(CommandsTest, ElementsBesideTheBody) {
  Load(Page("beside.htm", "<body><div id=first>1</div><p>x</p><span id=last>2</span></body>"));
  EXPECT_FALSE(host->DisplayElement(nullptr, u"First", TElementPosition::epAfterBegin, false)) << "ids match exactly";
  EXPECT_EQ(ById(Doc(), u"first")->Style(webctl::StyleProp::Display), u"");
  EXPECT_TRUE(host->DisplayElement(nullptr, u"first", TElementPosition::epAfterBegin, false));
  EXPECT_EQ(ById(Doc(), u"first")->Style(webctl::StyleProp::Display), u"none");
  // Showing an element writes "inline" and does not bring back the earlier style, which was empty
  // for this div.
  EXPECT_TRUE(host->DisplayElement(nullptr, u"first", TElementPosition::epAfterBegin, true));
  EXPECT_EQ(ById(Doc(), u"first")->Style(webctl::StyleProp::Display), u"inline");
  // epBeforeEnd picks the last element inside the body, here the span with the id "last".
  EXPECT_TRUE(host->DeleteElement(nullptr, TElementPosition::epBeforeEnd));
  EXPECT_FALSE(ById(Doc(), u"last"));
  auto added = host->InsertElement(nullptr, u"DIV", u"note", u"<b>n</b>", u"tip", TAlignment::taRightJustify,
                                   TElementPosition::epAfterBegin);
  // Stops the test here on null, since the lines below use the element.
  ASSERT_TRUE(added);
  EXPECT_EQ(Doc()->Body()->FirstChild()->AsElement(), added);
  EXPECT_EQ(added->Style(webctl::StyleProp::TextAlign), u"right");
  EXPECT_EQ(added->Title(), u"tip");
  // A place after the body's end lies outside it, so nothing is inserted and null comes back.
  EXPECT_EQ(host->InsertElement(nullptr, u"DIV", u"x", u"", u"", TAlignment::taCenter, TElementPosition::epAfterEnd),
            nullptr);
  EXPECT_EQ(host->HtmlEncode(u"a<b>&c"), u"a&lt;b&gt;&amp;c");
  EXPECT_EQ(host->StripTags(u"<b>bold</b> text"), u"bold text");
}

// A document is visited after the frames it holds: leaf before middle, then second, and outer
// last.
TEST_F(CommandsTest, DocumentsAreWalkedFramesFirst) {
  // Needed before the load, as the frames' documents are what the walk is about.
  host->SetEnableFrames(true);
  Page("leaf.htm", "<title>leaf</title>x");
  Page("middle.htm", "<title>middle</title><iframe src=\"leaf.htm\"></iframe>");
  Page("second.htm", "<title>second</title>y");
  Load(Page("outer.htm",
            "<title>outer</title><iframe src=\"middle.htm\"></iframe><iframe src=\"second.htm\"></iframe>"));
  std::vector<std::string> order;
  EXPECT_TRUE(host->ForEachDocument(nullptr, [&](const webctl::DocumentPtr& doc) {
    order.push_back(U8(doc->Title()));
    return true;
  }));
  EXPECT_EQ(order, (std::vector<std::string>{"leaf", "middle", "second", "outer"}));
  order.clear();
  // A callback that returns false ends the whole walk, not just its branch: after middle neither
  // second nor outer is visited, and the result is false.
  EXPECT_FALSE(host->ForEachDocument(nullptr, [&](const webctl::DocumentPtr& doc) {
    order.push_back(U8(doc->Title()));
    return doc->Title() != u"middle";
  }));
  EXPECT_EQ(order, (std::vector<std::string>{"leaf", "middle"}));
  // The page was written as "second.htm", so finding it in capitals shows that the frame's address
  // is matched without regard to case.
  EXPECT_TRUE(host->FindFrame(FileUrl(folder.file("SECOND.HTM"))));
  EXPECT_FALSE(host->FindFrame(FileUrl(folder.file("none.htm"))));
}

// Positions count characters of the body's text from 0: in "Hello world" the "w" is at 6, and 5
// characters from there are "world".
TEST_F(CommandsTest, SelectionStartAndLength) {
  Load(Page("sel.htm", "<p id=p>Hello world</p>"));
  EXPECT_EQ(host->SelStart(), 0);
  EXPECT_EQ(host->SelLength(), 0);
  host->SetSelStart(6);
  host->SetSelLength(5);
  EXPECT_EQ(host->SelectedText(), u"world");
  EXPECT_EQ(host->SelStart(), 6);
  EXPECT_EQ(host->SelLength(), 5);
}

// Version 6 knows only the text sizes 0 to 4, which stand for 80 to 120 in steps of 10; values
// outside are brought to the nearer end, so 60 becomes 80 and 300 becomes 120. Version 7 takes the
// percentage itself, from 10 to 1000.
TEST_F(CommandsTest, ZoomSteps) {
  struct Case {
    int version;
    int zoom;
    // The step taken after the zoom is set; null for none.
    void (TBrowserHost::*step)();
    int expected;
    const char* log;  // what the control was told last
  };
  const Case cases[] = {
      {6, 85, nullptr, 85, "text size 0"},
      {6, 60, nullptr, 80, "text size 0"},
      {6, 100, nullptr, 100, "text size 2"},
      {6, 120, &TBrowserHost::ZoomIn, 120, "text size 4"},
      {6, 80, &TBrowserHost::ZoomOut, 80, "text size 0"},
      {6, 300, nullptr, 120, "text size 4"},
      {7, 100, &TBrowserHost::ZoomIn, 110, "zoom 110"},
      {7, 1000, &TBrowserHost::ZoomIn, 1000, "zoom 1000"},
      {7, 10, &TBrowserHost::ZoomOut, 10, "zoom 10"},
      {7, 85, nullptr, 85, "zoom 85"},
  };
  for (const Case& c : cases) {
    Make(c.version);
    Load(Page("z.htm", "<p>z</p>"));
    // A step starts from this value, so the test cannot go on if setting it failed.
    ASSERT_TRUE(host->SetZoomValue(c.zoom));
    if (c.step) (host.get()->*c.step)();
    EXPECT_EQ(host->ZoomValue(), c.expected) << c.version << " " << c.zoom;
    // The last log entry shows what reached the control, which can differ from the host's value:
    // with version 6 a zoom of 85 is kept but sent as text size 0.
    EXPECT_EQ(Engine().Log().back(), c.log) << c.version << " " << c.zoom;
  }
  // A failing command keeps the zoom.
  Engine().FailCommand(webctl::olecmd::kOpticalZoom, true);
  // The host is still that of the last case, version 7 at 85, so both the refused 50 and the
  // refused step must leave 85.
  EXPECT_FALSE(host->SetZoomValue(50));
  host->ZoomIn();
  EXPECT_EQ(host->ZoomValue(), 85);
  Engine().FailCommand(webctl::olecmd::kOpticalZoom, false);
  // The configured zoom comes back with the next message.
  host->Zoom = 130;
  Load(Page("z2.htm", "<p>z</p>"));
  EXPECT_EQ(host->ZoomValue(), 130);
}

// Ctrl+wheel in the browser window steps the zoom by 10: towards the user
// (a negative delta) in, away from the user out; Ctrl+F and Ctrl+G go to
// the host first.
TEST_F(CommandsTest, MessageFilter) {
  Load(Page("w.htm", "<p>w</p>"));
  HWND browser = host->BrowserHandle();
  ASSERT_TRUE(browser);
  // The steps are measured from here, so the test does not depend on the zoom a new host starts
  // with.
  const int start = host->ZoomValue();
  PostMessageW(browser, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-WHEEL_DELTA)), 0);
  Pump();
  EXPECT_EQ(host->ZoomValue(), start + 10);
  // Two notches away from the user take 20 off start + 10, which leaves start - 10.
  PostMessageW(browser, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), 0);
  PostMessageW(browser, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), 0);
  Pump();
  EXPECT_EQ(host->ZoomValue(), start - 10);
  // Not exactly Ctrl: the control scrolls, the zoom stays.
  PostMessageW(browser, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL | MK_SHIFT, static_cast<WORD>(-WHEEL_DELTA)), 0);
  Pump();
  EXPECT_EQ(host->ZoomValue(), start - 10);

  // Ctrl+F and Ctrl+G reach the host's key-press path before the control:
  // handled there, they are never dispatched to the browser window.
  std::vector<std::string> keys;
  // Each key is noted as its letter and the shift state, so "F/4" is F with the state 4 that Ctrl
  // alone gives. Setting handled keeps the key from the control.
  host->OnKeyPress = [&](int32_t key, TShiftState shift, bool& handled) {
    keys.push_back(std::string(1, static_cast<char>(key)) + "/" + std::to_string(shift));
    handled = true;
  };
  // Watches what the browser window really receives; a key handled by the host must be missing
  // here.
  WindowMessages dispatched(browser, [](UINT m) { return m == WM_KEYDOWN; });
  BYTE state[256];
  GetKeyboardState(state);
  // A posted key message carries no Ctrl state, so Ctrl is marked as down in the thread's key
  // table, where the high bit means pressed.
  state[VK_CONTROL] = 0x80;
  SetKeyboardState(state);
  PostMessageW(browser, WM_KEYDOWN, 'F', 0);
  PostMessageW(browser, WM_KEYDOWN, 'G', 0);
  PostMessageW(browser, WM_KEYDOWN, 'H', 0);
  // Bit 29 of a key message's lParam is set while Alt is held.
  PostMessageW(browser, WM_KEYDOWN, 'F', 1 << 29);  // with Alt: not exactly Ctrl
  Pump();
  // Ctrl is released before the checks, so a failing ASSERT cannot leave it down for later tests.
  state[VK_CONTROL] = 0;
  SetKeyboardState(state);
  // Guards the two index accesses below; further entries are allowed.
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[0], "F/4");
  EXPECT_EQ(keys[1], "G/4");
  // H has no part in the filter and the F with Alt is not exactly Ctrl+F, so both go on to the
  // window.
  EXPECT_EQ(dispatched.wparams_of(WM_KEYDOWN), (std::vector<WPARAM>{'H', 'F'}));
}

// The page holds "word" four times, the second and third hidden in different ways (display and
// visibility). The beep count is never reset, so each expected number includes the beeps before
// it.
TEST_F(CommandsTest, FindSkipsHiddenMatches) {
  Load(Page("find.htm",
            "<p id=a>one word</p><p style=\"display:none\">hidden word</p><p style=\"visibility:hidden\">"
            "invisible word</p><p id=b>last Word</p>"));
  host->FindText(u"word", u"", 8);
  EXPECT_EQ(host->SelectedText(), u"word");
  EXPECT_EQ(Doc()->SelectionRange()->ParentElement(), ById(Doc(), u"a"));
  host->FindText(u"word", u"", 0);
  EXPECT_EQ(Doc()->SelectionRange()->ParentElement(), ById(Doc(), u"b")) << "the hidden ones are skipped";
  EXPECT_EQ(beeps, 0);
  // The search goes on from the selection in the last paragraph and does not wrap round to the
  // first match.
  host->FindText(u"word", u"", 0);
  EXPECT_EQ(beeps, 1) << "nothing after the last";
  // Backwards past the hidden matches ends normally at the first.
  host->FindText(u"word", u"", 4);
  EXPECT_EQ(Doc()->SelectionRange()->ParentElement(), ById(Doc(), u"a"));
  EXPECT_EQ(beeps, 1);
  // With case matched, the "word" of the first paragraph no longer counts and the "Word" of the
  // last is found.
  host->FindText(u"Word", u"", 8 | 1);
  EXPECT_EQ(Doc()->SelectionRange()->ParentElement(), ById(Doc(), u"b")) << "match case";
  // An empty search text finds nothing and beeps like a failed search.
  host->FindText(u"", u"", 0);
  EXPECT_EQ(beeps, 2);
  // Replace-all touches only visible matches.
  host->FindText(u"word", u"WORD", 8 | 16);
  // Both visible matches are replaced although they differ in case, as the match-case flag is not
  // given.
  EXPECT_EQ(ById(Doc(), u"a")->InnerText(), u"one WORD");
  EXPECT_EQ(ById(Doc(), u"b")->InnerText(), u"last WORD");
  EXPECT_NE(Doc()->Body()->InnerHtml().find(u"hidden word"), Text::npos);
  EXPECT_EQ(beeps, 2);
  // Replacing all without a single match beeps once, whereas the successful replacement above left
  // the count at 2.
  host->FindText(u"nowhere", u"x", 8 | 16);
  EXPECT_EQ(beeps, 3);
}

// Every step back or forward asks OnWalkHistory first and happens only when the handler sets
// allow.
TEST_F(CommandsTest, HistoryAsTheOwnerAllows) {
  const std::string a = Page("a.htm", "<p>a</p>"), b = Page("b.htm", "<p>b</p>");
  Load(a);
  Load(b);
  bool go = false;
  std::vector<std::string> asked;
  // The address handed over is that of the page being left, not of the one to go to: going back
  // from b asks about b.
  host->OnWalkHistory = [&](const Text& url, bool backwards, bool& allow) {
    asked.push_back(U8(url) + (backwards ? " back" : " forward"));
    allow = go;
  };
  host->GoBack(u"");
  Pump();
  EXPECT_EQ(Location(), FileUrl(b)) << "Go false does nothing";
  EXPECT_EQ(asked, std::vector<std::string>{U8(FileUrl(b)) + " back"});
  // Ctrl+Left in the browser window walks back once the owner agrees.
  go = true;
  // Ctrl is set in the thread's key table because the posted key message does not carry it.
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PostMessageW(host->BrowserHandle(), WM_KEYDOWN, VK_LEFT, 0);
  // Pumps for longer, as the key must first pass the filter and the page must then load.
  Pump(100);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(Location(), FileUrl(a));
  // The handler still allows the walk, so going forward returns to b.
  host->GoForward(u"");
  Pump();
  EXPECT_EQ(Location(), FileUrl(b));
  // A fresh host has no back entry: nobody is asked.
  Make();
  asked.clear();
  // The new host has no handlers of the old one, so this one is set again; it must stay unused.
  host->OnWalkHistory = [&](const Text&, bool, bool&) { asked.push_back("asked"); };
  host->GoBack(u"");
  EXPECT_TRUE(asked.empty());
}

// While a page loads, posted, sent and painted messages are handled; a
// key for another window of the thread stays queued, input for the
// browser window is dropped.
TEST_F(CommandsTest, PumpLeavesOtherWindowsInput) {
  // Created on the test's own thread, so its messages share one queue with those of the browser
  // window.
  HWND other = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, Parent(), nullptr, nullptr, nullptr);
  host->LoadFile(U16(Page("slow.htm", "<p>x</p>")));
  // The page must still be loading, or the pump below would have no completion left to deliver.
  ASSERT_LT(host->WebBrowser()->ReadyState(), 4);
  PostMessageW(other, WM_KEYDOWN, 'Q', 0);
  PostMessageW(host->BrowserHandle(), WM_KEYDOWN, 'Z', 0);
  host->PumpPendingMessages();
  // 4 is the ready state of a completely loaded document.
  EXPECT_EQ(host->WebBrowser()->ReadyState(), 4) << "the completion was dispatched";
  MSG msg;
  // Taking the message out proves that the pump left it queued, and removes it before the window
  // is destroyed.
  EXPECT_TRUE(PeekMessageW(&msg, other, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_EQ(msg.wParam, WPARAM('Q'));
  // The Z must be gone from the queue, as input for the browser window is not kept for later while
  // loading.
  EXPECT_FALSE(PeekMessageW(&msg, host->BrowserHandle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  DestroyWindow(other);
}

// Saving writes the original web addresses back in place of what was shown, into the page and into
// frame files below the download folder. A frame file elsewhere belongs to the user and keeps its
// content byte for byte.
TEST_F(CommandsTest, SavedWithTheOriginalAddresses) {
  host->SetEnableMediaAccess(true);
  host->SetEnableFrames(true);
  const std::string cache = folder.folder("cache");
  // This folder decides which of the two frame files counts as a copy that saving may rewrite.
  host->DownloadList().SetDestFolder(U16(cache));
  const std::string outside = folder.write("outside.htm", "<p>the user's own file</p>");
  const std::string inside = folder.write("cache\\copy.htm", "<img src=\"http://h.test/in.png\">");
  Load(Page("saved.htm",
            "<!DOCTYPE html><html><body><img src=\"http://h.test/p.png\"><img src=\"http://h.test/q.png\">"
            "<iframe src=\"" +
                U8(FileUrl(outside)) + "\"></iframe><iframe src=\"" + U8(FileUrl(inside)) +
                "\"></iframe></body></html>"));
  const std::string target = folder.file("out.htm");
  ASSERT_TRUE(host->SaveToFile(U16(target)));
  const std::string saved = read_whole_file(target);
  // The file starts with the UTF-8 byte order mark; the offsets below count from behind its 3
  // bytes.
  ASSERT_EQ(saved.substr(0, 3), "\xEF\xBB\xBF");
  // 17 is the 15 characters of the doctype and the CR LF that follows it.
  EXPECT_EQ(saved.substr(3, 17), "<!DOCTYPE html>\r\n");
  EXPECT_NE(saved.find("src=\"http://h.test/p.png\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("src=\"http://h.test/q.png\""), std::string::npos) << saved;
  // The placeholder picture shown for an image must not reach the saved file.
  EXPECT_EQ(saved.find("blankimg.bmp"), std::string::npos) << saved;
  EXPECT_EQ(read_whole_file(outside), "<p>the user's own file</p>") << "a file outside the cache is not touched";
  const std::string copy = read_whole_file(inside);
  EXPECT_EQ(copy.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(copy.find("src=\"http://h.test/in.png\""), std::string::npos) << copy;

  Load(Page("plain.htm", "<p>no doctype</p>"));
  ASSERT_TRUE(host->SaveToFile(U16(target)));
  // 3 bytes of byte order mark and the 5 of "<html": no doctype is added to a page that had none.
  EXPECT_TRUE(ascii_equal_nocase(read_whole_file(target).substr(0, 8), "\xEF\xBB\xBF<html"));
  // A folder that does not exist makes saving fail; it is not created.
  EXPECT_FALSE(host->SaveToFile(U16(folder.file("no folder\\x.htm"))));
}

TEST_F(CommandsTest, PrintingAndScrolling) {
  Load(Page("print.htm", "<p>print</p>"));
  int locked = 0;
  THostSeams seams;
  // Counts only the locking calls, so a matching unlock does not change the number.
  seams.LockForeground = [&](UINT code) {
    locked += code == LSFW_LOCK;
    return true;
  };
  // A host of its own, since the seams are handed over when it is built.
  auto printing = std::make_unique<TBrowserHost>(Parent(), RECT{0, 0, 100, 100}, webctl::Backend::StandIn, seams);
  ASSERT_TRUE(printing->Initialize(false));
  printing->LoadFile(U16(Page("print2.htm", "<p>print</p>")));
  Pump(100);
  // The engine's log shows what the control was last told to do, so no real printer or dialog is
  // needed.
  auto& engine = *webctl::EngineOf(*printing->WebBrowser());
  printing->Print();
  EXPECT_EQ(engine.Log().back(), "print");
  printing->PrintSetup = true;
  printing->Print();
  EXPECT_EQ(engine.Log().back(), "page setup dialog") << "the page setup only, nothing printed";
  // One lock in total over both calls to Print.
  EXPECT_EQ(locked, 1);
  printing->PageDown();
  printing->PageUp();
}

// Page completion comes once per load, whatever the frames do.
TEST_F(CommandsTest, OneCompletionPerLoad) {
  // The frame pages are written first, so they exist when a case loads them; "none.htm" is left
  // out on purpose for the missing frame.
  Page("leaf.htm", "<p>leaf</p>");
  Page("mid.htm", "<iframe src=\"leaf.htm\"></iframe>");
  struct Case {
    const char* what;
    std::string html;
    bool frames, files_only;
  };
  const Case cases[] = {
      {"no frames", "<p>x</p>", false, false},
      {"nested frames", "<iframe src=\"mid.htm\"></iframe><iframe src=\"leaf.htm\"></iframe>", true, false},
      {"frames disabled", "<iframe src=\"mid.htm\"></iframe>", false, true},
      {"a web frame warned of", "<iframe src=\"http://h.test/f.htm\"></iframe>", true, true},
      {"a missing frame", "<iframe src=\"none.htm\"></iframe>", true, true},
  };
  for (const Case& c : cases) {
    // Both settings must be in place before the load, which reads the frames under them.
    host->SetEnableFrames(c.frames);
    host->FilesOnly = c.files_only;
    // Emptied for each case, so the list holds the completions of this one load.
    completions.clear();
    const std::string page = Page("seq.htm", c.html);
    Load(page);
    // Gives a late second completion, such as one from a frame, time to arrive before the check.
    Pump(100);
    // Comparing the whole list catches a missing completion, a repeated one and one that names a
    // frame instead of the page.
    EXPECT_EQ(completions, std::vector<std::string>{U8(FileUrl(page))}) << c.what;
  }
}

}  // namespace
}  // namespace OmbrelHost
