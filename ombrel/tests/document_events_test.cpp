// Document events: the sink's rows at the port with a fake event, the
// connection rules, and the host's link, key, tooltip and context-menu
// answers on the stand-in.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ombrel/dom_text.h"
#include "ombrel/tests/host_fixture.h"

namespace OmbrelHost {
namespace {

class FakeEvent : public webctl::Event {
 public:
  ElementPtr SrcElement() const override { return source; }
  Text Type() const override { return type; }
  int32_t Button() const override { return button; }
  bool ShiftKey() const override { return shift; }
  bool CtrlKey() const override { return ctrl; }
  bool AltKey() const override { return alt; }
  int32_t KeyCode() const override { return key; }
  webctl::Point Screen() const override { return {12, 34}; }
  bool CancelBubble() const override { return cancel_bubble; }
  void SetCancelBubble(bool c) override { cancel_bubble = c, written = true; }
  webctl::Variant ReturnValue() const override { return return_value; }
  void SetReturnValue(const webctl::Variant& v) override { return_value = v; }

  ElementPtr source;
  Text type;
  int32_t button = 0, key = 0;
  bool shift = false, ctrl = false, alt = false;
  bool cancel_bubble = false, written = false;
  webctl::Variant return_value;
};

// Each row: the Cancel its handler is handed, and what the event gets
// when the handler leaves it so.
TEST(DocEventSink, RowsPresetCancelAndWriteTheResult) {
  // Any element will do as the source; the stand-in's parser makes one.
  auto doc = webctl::standin::DomDocument::Parse(u"about:blank", u"<body><p id=p>x</p></body>");
  auto source = doc->Body();
  struct Case {
    int32_t dispid;
    const char16_t* type;
    int32_t button;
    bool preset;    // the Cancel the handler is given
    bool written;   // the event's result is set
    bool returned;  // returnValue when the handler leaves Cancel alone
  };
  const Case cases[] = {
      {webctl::dispid::kSubmit, u"submit", 0, false, true, true},
      {webctl::dispid::kSubmit, u"click", 0, false, false, false},  // only a real submission
      {webctl::dispid::kContextMenu, u"contextmenu", 2, false, true, true},
      {webctl::dispid::kMouseOver, u"mouseover", 0, false, true, true},
      {webctl::dispid::kMouseOver, u"mouseover", 1, false, false, false},  // a button is held
      {webctl::dispid::kMouseOut, u"mouseout", 0, false, true, true},
      {webctl::dispid::kMouseDown, u"mousedown", 1, true, true, false},
      {webctl::dispid::kMouseDown, u"mousedown", 2, true, true, false},  // right: cancelled unasked
      {webctl::dispid::kMouseUp, u"mouseup", 1, true, true, false},
      {webctl::dispid::kKeyDown, u"keydown", 0, false, true, true},
      {webctl::dispid::kKeyPress, u"keypress", 0, false, true, true},
      {webctl::dispid::kKeyUp, u"keyup", 0, false, true, true},
      {webctl::dispid::kClick, u"click", 1, true, true, false},
  };
  for (const Case& c : cases) {
    auto event = std::make_shared<FakeEvent>();
    event->source = source;
    event->type = c.type;
    event->button = c.button;
    TDocEventHandler sink;
    sink.Ready = [] { return true; };
    sink.CurrentEvent = [&] { return event; };
    std::vector<bool> handed;
    auto record = [&](bool& cancel) { handed.push_back(cancel); };
    sink.OnFormSubmit = [&](const ElementPtr&, bool& cancel) { record(cancel); };
    sink.OnContextMenu = [&](const ElementPtr&, POINT origin, bool& cancel) {
      EXPECT_EQ(origin.x, 12);
      record(cancel);
    };
    sink.OnMouseOver = [&](const ElementPtr&, bool& cancel) { record(cancel); };
    sink.OnMouseOut = [&](const ElementPtr&) { handed.push_back(false); };
    sink.OnMouseDown = sink.OnMouseUp = [&](const ElementPtr&, TShiftState b, TShiftState, bool& cancel) {
      EXPECT_EQ(b, shift::kLeft);
      record(cancel);
    };
    sink.OnKeyDown = sink.OnKeyPress =
        sink.OnKeyUp = [&](const ElementPtr&, int32_t, TShiftState, bool& cancel) { record(cancel); };
    sink.OnClick = [&](const ElementPtr&, TShiftState, TShiftState, bool& cancel) { record(cancel); };
    sink.Invoke(c.dispid);
    const std::string what = std::to_string(c.dispid) + " " + std::to_string(c.button);
    const bool asked = c.written && !(c.dispid == webctl::dispid::kMouseDown && c.button != 1);
    ASSERT_EQ(handed.size(), asked ? 1u : 0u) << what;
    if (asked) EXPECT_EQ(handed[0], c.preset) << what;
    EXPECT_EQ(event->written, c.written) << what;
    if (c.written) {
      EXPECT_EQ(event->cancel_bubble, !c.returned) << what;
      EXPECT_EQ(event->return_value, webctl::Variant(c.returned)) << what;
    }

    // Not assigned: the row does nothing at all.
    TDocEventHandler bare;
    bare.Ready = [] { return true; };
    auto untouched = std::make_shared<FakeEvent>(*event);
    untouched->written = false;
    bare.CurrentEvent = [&] { return untouched; };
    bare.Invoke(c.dispid);
    EXPECT_FALSE(untouched->written) << what;
  }

  // Nothing before the control is complete.
  TDocEventHandler waiting;
  auto event = std::make_shared<FakeEvent>();
  event->source = source;
  event->type = u"click";
  bool called = false;
  waiting.Ready = [] { return false; };
  waiting.CurrentEvent = [&] { return event; };
  waiting.OnClick = [&](const ElementPtr&, TShiftState, TShiftState, bool&) { called = true; };
  waiting.Invoke(webctl::dispid::kClick);
  EXPECT_FALSE(called);
  EXPECT_FALSE(event->written);
}

TEST(DocEventSink, SelectionChangeFallsBackOnTheTopBody) {
  auto doc = webctl::standin::DomDocument::Parse(u"about:blank", u"<body>x</body>");
  TDocEventHandler sink;
  sink.Ready = [] { return true; };
  sink.CurrentEvent = [] { return nullptr; };
  sink.TopBody = [&] { return doc->Body(); };
  ElementPtr heard;
  sink.OnSelChange = [&](const ElementPtr& e) { heard = e; };
  sink.Invoke(webctl::dispid::kSelectionChange);
  EXPECT_EQ(heard, doc->Body());
}

class EventsTest : public HostTest {
 protected:
  void Press(const ElementPtr& e, bool shift_key = false) {
    for (const char16_t* type : {u"mousedown", u"mouseup", u"click"}) {
      EventInit init{type, 1, shift_key};
      results.push_back(Engine().Raise(e, init));
    }
    Pump();
  }
  std::vector<webctl::standin::RaiseResult> results;
  std::vector<std::string> clicks;
  void RecordClicks(TMouseEvent cancel_on = TMouseEvent::meClick, bool cancel = false) {
    host->OnLinkClick = [this, cancel_on, cancel](const Text& url, const Text& label, bool is_file, TMouseEvent e,
                                                  bool& handled) {
      static const char* names[] = {"click", "down", "up"};
      clicks.push_back(std::string(names[static_cast<int>(e)]) + " " + U8(url) + " " + U8(label) +
                       (is_file ? " file" : ""));
      if (cancel && e == cancel_on) handled = true;
    };
  }
};

const char kLinks[] =
    "<a id=web href=\"http://h.test/page.htm\">web</a> <a id=js href=\"javascript:alert(1)\">js</a> "
    "<a id=res href=\"res://x.dll/y.htm\">res</a> <a id=local href=\"other.htm\" target=side>local</a> <p id=p>p</p>";

TEST_F(EventsTest, OneClickAsksForThePressTheReleaseAndTheClick) {
  Load(Page("links.htm", kLinks));
  RecordClicks(TMouseEvent::meDown, true);
  Press(ById(Doc(), u"web"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"down http://h.test/page.htm web", "up http://h.test/page.htm web",
                                              "click http://h.test/page.htm web"}));
  ASSERT_EQ(results.size(), 3u);
  EXPECT_FALSE(results[0].defaultAction) << "Handled on the press cancels the press";
  EXPECT_TRUE(results[1].defaultAction);
  EXPECT_TRUE(results[2].defaultAction);
  // Outgoing links are off: the handler's answer ends the rule, the click
  // went on and the navigation rules showed the warn page.
  EXPECT_EQ(Location().rfind(ModulePages().WarnPageUrl(), 0), 0u);
}

TEST_F(EventsTest, ScriptAndResourceLinksAreBlockedBeforeTheHandler) {
  Load(Page("links.htm", kLinks));
  RecordClicks();
  Press(ById(Doc(), u"js"));
  Press(ById(Doc(), u"res"));
  EXPECT_TRUE(clicks.empty());
  for (const auto& r : results) EXPECT_FALSE(r.defaultAction);
  // With scripts on, a script link reaches the handler; res: never does.
  host->SetEnableScriptContent(true);
  results.clear();
  Press(ById(Doc(), u"js"));
  EXPECT_EQ(clicks.size(), 3u);
  clicks.clear();
  Press(ById(Doc(), u"res"));
  EXPECT_TRUE(clicks.empty());
  // A right press is cancelled with no handler asked.
  host->OnLinkClick = nullptr;
  results.clear();
  results.push_back(Engine().Raise(ById(Doc(), u"p"), {u"mousedown", 2}));
  EXPECT_FALSE(results[0].defaultAction);
}

TEST_F(EventsTest, LinksWithoutAHandler) {
  const std::string page = Page("links.htm", kLinks);
  Page("other.htm", "<p>other page</p>");
  Load(page);
  // Outgoing links off: the target goes and the control follows in this
  // view, where the rules warn of the web page.
  Press(ById(Doc(), u"web"));
  EXPECT_EQ(Location().rfind(ModulePages().WarnPageUrl(), 0), 0u);
  EXPECT_TRUE(shell.empty());
  // Allowed, with Shift: the shell opens it and the click is cancelled.
  host->AllowOutgoingLinks = true;
  Load(page);
  results.clear();
  Press(ById(Doc(), u"web"), true);
  EXPECT_EQ(shell, (std::vector<std::string>(3, "http://h.test/page.htm")));
  EXPECT_FALSE(results[2].defaultAction);
  EXPECT_EQ(Location(), FileUrl(page));
  // A local link with a target of its own still opens in this view.
  Press(ById(Doc(), u"local"));
  EXPECT_EQ(Doc()->Body()->InnerText(), u"other page");
}

TEST_F(EventsTest, CtrlShortcutsRunUnlessTheKeyWasHandled) {
  Load(Page("keys.htm", "<p id=p>text</p>"));
  std::vector<std::string> keys;
  bool handle = false;
  host->OnKeyPress = [&](int32_t key, TShiftState shift, bool& handled) {
    keys.push_back(std::to_string(key) + "/" + std::to_string(shift));
    handled = handle;
  };
  auto saves = [&] {
    const auto& log = Engine().Log();
    return std::count(log.begin(), log.end(), std::string("save as dialog"));
  };
  // Ctrl+S arrives as the control character 19.
  Engine().Raise(ById(Doc(), u"p"), {u"keypress", 0, false, true, false, 19});
  EXPECT_EQ(keys, std::vector<std::string>{"83/4"});
  EXPECT_EQ(saves(), 1);
  handle = true;
  Engine().Raise(ById(Doc(), u"p"), {u"keypress", 0, false, true, false, 19});
  EXPECT_EQ(saves(), 1);
  // Ctrl+Shift+S is no shortcut.
  handle = false;
  Engine().Raise(ById(Doc(), u"p"), {u"keypress", 0, true, true, false, 19});
  EXPECT_EQ(saves(), 1);
}

TEST_F(EventsTest, UrlTooltips) {
  const std::string page = Page("tips.htm",
                                "<a id=web href=\"http://www.h.test/a/b.htm?q\"><b id=wb>web</b></a>"
                                "<a id=file href=\"tips.htm#part\"><i id=fi>file</i></a>");
  Load(page);
  bool domain = false, hash = false, skip_clear = false;
  host->OnSetUrlToolTip = [&](Text&, bool& domain_only, bool& hash_only, bool&) {
    domain_only = domain;
    hash_only = hash;
  };
  host->OnClearUrlToolTip = [&](Text&, bool& skip) { skip = skip_clear; };
  bool over = false;
  host->OnLinkOver = [&](const Text&, const Text&, bool, bool&) { over = true; };
  auto tip_of = [&](const char16_t* id, int button = 0) {
    over = false;
    Engine().Raise(ById(Doc(), id), {u"mouseover", button});
    return U8(ById(Doc(), id)->Title());
  };
  EXPECT_EQ(tip_of(u"wb"), "http://www.h.test/a/b.htm?q");
  EXPECT_TRUE(over);
  domain = true;
  EXPECT_EQ(tip_of(u"wb"), "www.h.test");
  const std::string path = folder.file("tips.htm");
  EXPECT_EQ(tip_of(u"fi"), path + "#part");
  hash = true;
  EXPECT_EQ(tip_of(u"fi"), "#part");
  // A held button: no element event, but the tip is still set.
  domain = hash = false;
  EXPECT_EQ(tip_of(u"wb", 1), "http://www.h.test/a/b.htm?q");
  EXPECT_FALSE(over);
  // Leaving clears the titles unless the handler skips it.
  Engine().Raise(ById(Doc(), u"wb"), {u"mouseout"});
  EXPECT_EQ(ById(Doc(), u"wb")->Title(), u"");
  tip_of(u"wb");
  skip_clear = true;
  Engine().Raise(ById(Doc(), u"wb"), {u"mouseout"});
  EXPECT_EQ(ById(Doc(), u"wb")->Title(), u"http://www.h.test/a/b.htm?q");
}

TEST_F(EventsTest, ContextMenuAndConnections) {
  const std::string page =
      Page("menu.htm", "<a id=a href=\"http://h.test/x\"><span id=s>label<img id=i src=\"pic.bmp\"></span></a>");
  folder.write("pic.bmp", "BM");
  Load(page);
  std::vector<std::string> menus;
  bool suppress = true;
  host->OnContextMenuClick = [&](const Text& url, const Text& label, const Text& image, const Text& location,
                                 POINT origin, bool& handled) {
    menus.push_back(U8(url) + "|" + U8(label) + "|" + U8(image) + "|" + std::to_string(origin.x));
    EXPECT_EQ(location, FileUrl(page));
    handled = suppress;
  };
  auto span = ById(Doc(), u"s");
  auto r = Engine().Raise(span, {u"contextmenu", 2, false, false, false, 0, {40, 50}});
  ASSERT_EQ(menus.size(), 1u);
  // The one picture inside the link gives the picture address.
  EXPECT_EQ(menus[0], "http://h.test/x|label|file://" + folder.file("pic.bmp") + "|40");
  EXPECT_FALSE(r.defaultAction);
  suppress = false;
  EXPECT_TRUE(Engine().Raise(span, {u"contextmenu", 2}).defaultAction);

  // One connection per document: the host's own, or a foreign one left alone.
  auto doc = Doc();
  auto cookies = doc->Connections();
  ASSERT_EQ(cookies.size(), 1u);
  auto& events = static_cast<webctl::ControlEvents&>(*host);
  auto top = std::dynamic_pointer_cast<webctl::BrowserObject>(Engine().Top());
  events.DocumentComplete(top, FileUrl(page));
  EXPECT_EQ(doc->Connections(), cookies);
  struct Foreign : webctl::EventSink {
    void Invoke(int32_t) override { ++heard; }
    int heard = 0;
  };
  auto foreign = std::make_shared<Foreign>();
  doc->Unadvise(cookies[0]);
  auto foreign_cookie = doc->Advise(foreign);
  events.DocumentComplete(top, FileUrl(page));
  EXPECT_EQ(doc->Connections(), std::vector<uint32_t>{*foreign_cookie});
}

TEST_F(EventsTest, DestroyUnhooksEverything) {
  Page("inner.htm", "<form id=g action=x></form>");
  host->SetEnableFrames(true);
  Load(Page("hooked.htm", "<form id=f action=\"y\"></form><iframe src=\"inner.htm\"></iframe>"));
  auto doc = Doc();
  auto frame = doc->Frames().at(0)->GetDocument();
  ASSERT_EQ(doc->Connections().size(), 1u);
  ASSERT_EQ(frame->Connections().size(), 1u);
  const int hooks = comp::Application().MessageHookCount();
  // A second host's filter sits above this one; removal is by identity.
  TBrowserHost second(Parent(), RECT{0, 0, 50, 50}, webctl::Backend::StandIn);
  EXPECT_EQ(comp::Application().MessageHookCount(), hooks + 1);
  host.reset();
  EXPECT_EQ(comp::Application().MessageHookCount(), hooks);
  EXPECT_TRUE(doc->Connections().empty());
  EXPECT_TRUE(frame->Connections().empty());
  // A submission after the host went reaches no handler.
  auto result =
      webctl::standin::RaiseEvent(*std::static_pointer_cast<webctl::standin::DomDocument>(doc),
                                  std::dynamic_pointer_cast<webctl::standin::DomNode>(ById(doc, u"f")), {u"submit"});
  EXPECT_EQ(result.sinksCalled, 0);
}

}  // namespace
}  // namespace OmbrelHost
