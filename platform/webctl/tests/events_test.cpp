// Events the test driver raises inside a document: the window event while
// sinks run, their dispatch identifiers, returnValue and cancelBubble, and
// the default actions that follow.
#include <gtest/gtest.h>

#include "platform/webctl/tests/fake_platform.h"

namespace webctl::standin {
namespace {

using testing::EventList;
using testing::FakePlatform;

// Records what it saw of the window event; may cancel or stop bubbling.
class Sink : public EventSink {
 public:
  Sink(std::shared_ptr<DomDocument> doc, std::string name) : doc_(std::move(doc)), name_(std::move(name)) {}
  // A sink gets nothing but the identifier, so it has to fetch the event from the document while
  // the call lasts. If the document is gone or has no window event, only the name and the number
  // are recorded.
  void Invoke(int32_t dispid) override {
    const auto doc = doc_.lock();
    const EventPtr e = doc ? doc->WindowEvent() : nullptr;
    std::string line = name_ + " " + std::to_string(dispid);
    if (e) {
      line += " " + ToUtf8(e->Type()) + " src=" + ToUtf8(e->SrcElement()->Id()) +
              " button=" + std::to_string(e->Button()) + (e->ShiftKey() ? " shift" : "") +
              (e->CtrlKey() ? " ctrl" : "") + (e->AltKey() ? " alt" : "") + " key=" + std::to_string(e->KeyCode()) +
              " at=" + std::to_string(e->Screen().x) + "," + std::to_string(e->Screen().y);
      // Both answers are written to the event before Invoke returns, as the engine acts on them
      // afterwards.
      if (cancel) e->SetReturnValue(false);
      if (stopBubble) e->SetCancelBubble(true);
    }
    calls->push_back(line);
  }
  bool cancel = false;
  bool stopBubble = false;
  // Must be set before the first event, since Invoke writes through it unchecked. Both sinks of
  // the fixture share one list, which shows the order of their calls.
  std::vector<std::string>* calls = nullptr;

 private:
  std::weak_ptr<DomDocument> doc_;  // the document holds its sinks
  std::string name_;
};

class Events : public ::testing::Test {
 protected:
  // The page has to be navigated and pumped before its document is taken, since none exists
  // earlier. The sinks are only made here; each test connects the ones it needs.
  Events() : engine(platform, events) {
    platform.files[u"C:\\m\\a.htm"] =
        "<a id=link href=b.htm><b id=inner>go</b></a><a id=blank href=b.htm target=_blank>new</a>"
        "<form id=form action=b.htm><input id=ok type=submit></form><p id=p>text</p>";
    platform.files[u"C:\\m\\b.htm"] = "b";
    engine.Navigate2(u"C:\\m\\a.htm", 0, u"");
    platform.Pump();
    doc = engine.Top()->doc_;
    first = std::make_shared<Sink>(doc, "first");
    second = std::make_shared<Sink>(doc, "second");
    first->calls = second->calls = &calls;
  }
  // Searches the page loaded by the constructor. The doc member is not renewed when a link or form
  // navigates the view elsewhere.
  ElementPtr El(const char16_t* id) {
    const auto all = doc->All();
    for (int32_t i = 0; i < all->Length(); ++i)
      if (all->Item(i)->Id() == id) return all->Item(i);
    return nullptr;
  }
  // Clears the control's events but not the calls of the sinks, which a test clears itself.
  // Pumping lets a followed link load fully before the test looks at the view.
  RaiseResult Raise(const char16_t* id, EventInit init) {
    events.seen.clear();
    const RaiseResult r = engine.Raise(El(id), init);
    platform.Pump();
    return r;
  }

  FakePlatform platform;
  EventList events;
  StandinEngine engine;
  std::shared_ptr<DomDocument> doc;
  std::shared_ptr<Sink> first, second;
  std::vector<std::string> calls;
};

TEST_F(Events, SinksHearTheEventWithTheWindowEventSet) {
  doc->Advise(first);
  struct Case {
    // The fields are type, button, shift, ctrl, alt, key code and screen point. The first row,
    // with 2, true and 5,6, is heard as button=2 shift and at=5,6.
    EventInit init;
    const char* heard;
  };
  // clang-format off
  const Case cases[] = {
      {{u"mousedown", 2, true, false, false, 0, {5, 6}}, "first -605 mousedown src=p button=2 shift key=0 at=5,6"},
      {{u"mouseup", 4, false, true, true, 0, {}}, "first -607 mouseup src=p button=4 ctrl alt key=0 at=0,0"},
      {{u"click", 1, false, false, false, 0, {}}, "first -600 click src=p button=1 key=0 at=0,0"},
      {{u"mouseover", 0, false, false, false, 0, {}}, "first -2147418104 mouseover src=p button=0 key=0 at=0,0"},
      {{u"mouseout", 0, false, false, false, 0, {}}, "first -2147418103 mouseout src=p button=0 key=0 at=0,0"},
      {{u"keydown", 0, false, true, false, 70, {}}, "first -602 keydown src=p button=0 ctrl key=70 at=0,0"},
      {{u"keypress", 0, false, false, false, 97, {}}, "first -603 keypress src=p button=0 key=97 at=0,0"},
      {{u"keyup", 0, false, false, false, 70, {}}, "first -604 keyup src=p button=0 key=70 at=0,0"},
      {{u"contextmenu", 2, false, false, false, 0, {300, 400}}, "first 1023 contextmenu src=p button=2 key=0 at=300,400"},
      {{u"selectionchange", 0, false, false, false, 0, {}}, "first 1037 selectionchange src=p button=0 key=0 at=0,0"},
  };
  // clang-format on
  for (const Case& c : cases) {
    calls.clear();
    Raise(u"p", c.init);
    EXPECT_EQ(calls, (std::vector<std::string>{c.heard}));
  }
  // The window event is there only while the event is delivered.
  EXPECT_EQ(doc->WindowEvent(), nullptr);
  // The selection event raised after the context menu leaves no line in the log, so the menu's
  // line is still the last.
  EXPECT_EQ(engine.Log().back(), "context menu at 300,400");
}

TEST_F(Events, ReturnValueFalseCancelsTheDefaultAction) {
  doc->Advise(first);
  first->cancel = true;
  // The click lands on the B inside the link, so the link is found through its parent. The
  // cancelled click raises no BeforeNavigate2 and the view stays where it is.
  EXPECT_FALSE(Raise(u"inner", {u"click", 1}).defaultAction);
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(engine.Top()->LocationUrl(), u"file:///C:/m/a.htm");
  // The sink stays connected, so its answer must be reset or the next click would be cancelled
  // too.
  first->cancel = false;
  // A click inside a link follows it in the same view.
  EXPECT_TRUE(Raise(u"inner", {u"click", 1}).defaultAction);
  EXPECT_EQ(events.seen.front(), "BeforeNavigate2 top file:///C:/m/b.htm");
  EXPECT_EQ(engine.Top()->LocationUrl(), u"file:///C:/m/b.htm");
}

TEST_F(Events, CancelBubbleKeepsLaterSinksFromHearing) {
  doc->Advise(first);
  doc->Advise(second);
  Raise(u"p", {u"keydown", 0, false, false, false, 65});
  EXPECT_EQ(calls.size(), 2u);
  calls.clear();
  first->stopBubble = true;
  // Sinks are called in the order they were connected. The first one stops the event, so the
  // second is not reached and the count is 1 instead of 2.
  EXPECT_EQ(Raise(u"p", {u"keydown", 0, false, false, false, 65}).sinksCalled, 1);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Events, LinksToANewWindowAskFirst) {
  // No sink is connected, and the default action still runs. The link's target asks through
  // NewWindow2 alone, and once that is turned down the view does not navigate.
  Raise(u"blank", {u"click", 1});
  EXPECT_EQ(events.seen, (std::vector<std::string>{"NewWindow2"}));
  EXPECT_EQ(engine.Log().back(), "new window cancelled file:///C:/m/b.htm");
}

TEST_F(Events, SubmitCallsTheFormsHandlerWithDispidZero) {
  doc->Advise(first);
  // Only a form takes a submit handler; the paragraph refuses it. The second sink is not connected
  // to the document, so it hears the submit but not the click before it.
  EXPECT_TRUE(El(u"form")->SetOnSubmit(second));
  EXPECT_FALSE(El(u"p")->SetOnSubmit(second));
  second->cancel = true;
  // The submit button's click submits its form, which asks the handler.
  Raise(u"ok", {u"click", 1});
  // The click is heard first with the button as its source, then the submit with the form as its
  // source. Cancelling the submit is enough to stop the navigation.
  EXPECT_EQ(calls, (std::vector<std::string>{"first -600 click src=ok button=1 key=0 at=0,0",
                                             "second 0 submit src=form button=0 key=0 at=0,0"}));
  EXPECT_TRUE(events.seen.empty());
  second->cancel = false;
  // Raised directly on the form, the submit reaches the same handler. It no longer cancels, so the
  // form's action is resolved and opened in the view.
  Raise(u"form", {u"submit"});
  EXPECT_EQ(engine.Log()[engine.Log().size() - 1], "submit file:///C:/m/b.htm");
  EXPECT_EQ(engine.Top()->LocationUrl(), u"file:///C:/m/b.htm");
  // Unhooked, the form submits without asking.
}

TEST_F(Events, ConnectionsAndCookies) {
  EXPECT_TRUE(doc->Connections().empty());
  const auto a = doc->Advise(first);
  const auto b = doc->Advise(second);
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  // Connections lists the cookies in the order of connecting. A cookie is good for one Unadvise,
  // and a null sink gets none.
  EXPECT_EQ(doc->Connections(), (std::vector<uint32_t>{*a, *b}));
  EXPECT_EQ(doc->Advise(nullptr), std::nullopt);
  EXPECT_TRUE(doc->Unadvise(*a));
  EXPECT_FALSE(doc->Unadvise(*a));
  EXPECT_EQ(doc->Connections(), (std::vector<uint32_t>{*b}));
  // One sink is still connected here, but an event type the engine does not know reaches nobody.
  EXPECT_EQ(engine.Raise(El(u"p"), {u"nosuchevent"}).sinksCalled, 0);
}

TEST_F(Events, PointedElementAndCaretComeFromTheDriver) {
  EXPECT_EQ(doc->ElementFromPoint({10, 10}), nullptr);
  engine.SetPointedElement(El(u"p"));
  // The same point gave null before and gives the paragraph now: the driver's choice decides, not
  // the coordinates.
  EXPECT_EQ(doc->ElementFromPoint({10, 10}), El(u"p"));
  EXPECT_EQ(doc->CaretPos(), std::nullopt);
  EXPECT_TRUE(doc->SetCaretPos({3, 4}));
  EXPECT_EQ(doc->CaretPos(), (Point{3, 4}));
  // The caret's position was set without naming an element, and the answer is again the one the
  // driver pointed at.
  EXPECT_EQ(doc->ElementAtCaret(), El(u"p"));
}

}  // namespace
}  // namespace webctl::standin
