/*
 * Follows messages through the layer: a notification sent to a parent comes back to the child
 * control as a CN_ message, queued messages pass a stack of hooks before dispatch, and exceptions
 * stop at Guard or at the window procedure. Recorder and DrawnButton note what reaches them and
 * then call the base class, so that normal handling still takes place. Hooks and the error
 * reporter are shared by the whole program, so the tests that set them take them out again before
 * they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/components/application.h"
#include "platform/components/buttons.h"
#include "platform/components/forms.h"
#include "platform/components/guard.h"
#include "platform/components/panels.h"
#include "platform/components/scroll_bar.h"
#include "platform/components/tests/test_support.h"
#include "host/testing/message_sequence.h"
#include "htmlengine/win32/win_memory.h"

using namespace comp;
using test_support::Pump;

namespace {

// The range is half open: CN_BASE itself belongs to it, CN_BASE + 0x400 does not.
bool IsReflected(UINT message) { return message >= CN_BASE && message < CN_BASE + 0x400; }

// Records the reflected notifications it gets.
class Recorder : public TWinControl {
 public:
  using TWinControl::TWinControl;
  MessageSequence got;
  void WndProc(TMessage& m) override {
    // Recorded before the base class runs, because it receives the message by reference and may
    // change it.
    if (IsReflected(m.Msg)) got.add(Handle(), m.Msg, m.WParam, m.LParam);
    TWinControl::WndProc(m);
  }
};

class DrawnButton : public TBitBtn {
 public:
  using TBitBtn::TBitBtn;
  int draws = 0;

 protected:
  // Reached from the reflected draw notification, so a count above zero shows that the parent sent
  // it back to the button.
  void DrawItem(const DRAWITEMSTRUCT& item) override {
    ++draws;
    TBitBtn::DrawItem(item);
  }
};

TEST(Reflection, NotificationsReachTheChildAsCnMessages) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* child = new Recorder(&form);
  // The panel is the parent here, so the panel has to do the reflecting, not the form.
  child->SetParent(panel);
  form.Show();
  HWND parent = panel->Handle(), from = child->Handle();

  // WM_NOTIFY names its sender in hwndFrom; the three messages after it carry the child's window
  // in LPARAM.
  NMHDR header{from, 7, 123};
  SendMessageW(parent, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header));
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), reinterpret_cast<LPARAM>(from));
  SendMessageW(parent, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(from));
  HDC dc = GetDC(from);
  SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(from));
  ReleaseDC(from, dc);
  EXPECT_EQ(child->got.messages(), (std::vector<UINT>{CN_NOTIFY, CN_COMMAND, CN_VSCROLL, CN_CTLCOLORSTATIC}));
  EXPECT_EQ(child->got.of(CN_COMMAND).at(0).wparam, MAKEWPARAM(7, BN_CLICKED));  // the parameters travel along
  // A reflected notification is its window message moved up by CN_BASE, as
  // controls written for the layer's numbering expect.
  const std::pair<UINT, UINT> reflected[] = {{WM_NOTIFY, CN_NOTIFY},
                                             {WM_COMMAND, CN_COMMAND},
                                             {WM_VSCROLL, CN_VSCROLL},
                                             {WM_CTLCOLORSTATIC, CN_CTLCOLORSTATIC}};
  // For example, WM_NOTIFY is 0x4E, so CN_NOTIFY has to be CN_BASE + 0x4E.
  for (const auto& [message, notification] : reflected) EXPECT_EQ(notification, CN_BASE + message) << message;

  // A window that is not the layer's gets no reflection (it would take the
  // layer's numbers for its own messages), and nothing breaks.
  HWND foreign = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, parent, nullptr, nullptr, nullptr);
  {
    // The inner block ends the watcher's life before its window is destroyed.
    WindowMessages foreign_got(foreign, IsReflected);
    header.hwndFrom = foreign;
    SendMessageW(parent, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header));
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), reinterpret_cast<LPARAM>(foreign));
    EXPECT_TRUE(foreign_got.all().empty());
  }
  // Still the four from before: the foreign window's notifications did not go to the recorder
  // instead.
  EXPECT_EQ(child->got.all().size(), 4u);
  DestroyWindow(foreign);
}

TEST(Reflection, OwnerDrawnButtonPaintsThroughCnDrawItem) {
  TForm form(nullptr);
  auto* button = new DrawnButton(&form);
  button->SetParent(&form);
  button->SetText(L"Draw");
  form.Show();
  // UpdateWindow paints only when part of the window is invalid. The paint makes the button ask
  // its parent to draw it, and the parent reflects the request.
  button->Invalidate();
  UpdateWindow(button->Handle());
  Pump();
  EXPECT_GT(button->draws, 0);
}

TEST(Reflection, VerticalScrollReachesTheScrollBarFromItsParentOrDirectly) {
  TForm form(nullptr);
  auto* bar = new TScrollBar(&form);
  bar->SetParent(&form);
  bar->SetKind(TScrollBarKind::sbVertical);
  // Position 0, range 0 to 100, page 10.
  bar->SetParams(0, 0, 100, 10);
  bar->SetSmallChange(5);
  bar->SetLargeChange(20);
  form.Show();
  // Goes to the form, with the bar named in LPARAM; the later messages go to the bar itself and
  // need no sender.
  SendMessageW(form.Handle(), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar->Handle()));
  EXPECT_EQ(bar->Position(), 5);
  // Another module sends the reflected message to the bar's window itself.
  SendMessageW(bar->Handle(), CN_VSCROLL, SB_PAGEDOWN, 0);
  // 5 from the line step plus the large change of 20.
  EXPECT_EQ(bar->Position(), 25);
  SendMessageW(bar->Handle(), CN_VSCROLL, SB_BOTTOM, 0);
  // 100 - 10 + 1 = 91, not 100.
  EXPECT_EQ(bar->Position(), 91);  // the last page starts at max - page + 1
  // Marks the end of the scrolling and must leave the position alone.
  SendMessageW(bar->Handle(), CN_VSCROLL, SB_ENDSCROLL, 0);
  EXPECT_EQ(bar->Position(), 91);
}

TEST(MessageHook, OnlyTheTopEntryRunsAndRemovalIsByIdentity) {
  std::vector<char> ran;
  auto hook = [&ran](char name) {
    return [&ran, name](MSG& msg, bool& handled) {
      // Other messages in the queue pass through the hook too and must not be counted.
      if (msg.message == WM_APP + 7) ran.push_back(name);
    };
  };
  // Only their addresses are used, as the identities of the entries; the values are never read.
  int a, b, c;
  Application().PushMessageHook(&a, hook('a'));
  Application().PushMessageHook(&b, hook('b'));
  Application().PushMessageHook(&c, hook('c'));
  auto post_and_pump = [] {
    // A thread message belongs to no window, so dispatching it reaches no control and only a hook
    // can note it.
    PostThreadMessageW(GetCurrentThreadId(), WM_APP + 7, 0, 0);
    Application().ProcessMessages();
  };
  post_and_pump();
  // Taking b out of the middle leaves c on top, so c runs a second time. Removing c then uncovers
  // a, and after a is gone nothing runs, which gives c, c, a.
  Application().RemoveMessageHook(&b);  // out of order
  post_and_pump();
  Application().RemoveMessageHook(&c);
  post_and_pump();
  Application().RemoveMessageHook(&a);
  post_and_pump();
  EXPECT_EQ(ran, (std::vector<char>{'c', 'c', 'a'}));
  EXPECT_EQ(Application().MessageHookCount(), 0);
}

TEST(MessageHook, AHandledMessageIsNotDispatched) {
  TForm form(nullptr);
  form.Show();
  int delivered = 0;
  struct Target : TForm {
    int* count;
    Target(int* c) : TForm(nullptr), count(c) {}
    void WndProc(TMessage& m) override {
      if (m.Msg == WM_APP + 9) ++*count;
      TForm::WndProc(m);
    }
  } target(&delivered);
  target.HandleNeeded();
  int id;
  // Sets the flag for each message it sees, so that others are marked as not handled and still get
  // dispatched.
  Application().PushMessageHook(&id, [](MSG& msg, bool& handled) { handled = msg.message == WM_APP + 9; });
  PostMessageW(target.Handle(), WM_APP + 9, 0, 0);
  Application().ProcessMessages();
  Application().RemoveMessageHook(&id);
  // The same message again without the hook. Only this one arrives, so the count of 1 also shows
  // that the target can receive it.
  PostMessageW(target.Handle(), WM_APP + 9, 0, 0);
  Application().ProcessMessages();
  EXPECT_EQ(delivered, 1);
}

TEST(Guard, ExceptionsBecomeTheFailureResultAndReachTheReporter) {
  std::vector<std::string> reports;
  TErrorReporter old =
      SetErrorReporter([&](const TErrorInfo& e) { reports.push_back(std::string(e.where) + ":" + e.message); });
  EXPECT_EQ(Guard("Export", -1, []() -> int { throw std::runtime_error("bad"); }), -1);
  EXPECT_EQ(Guard("Export", -1, []() -> int { Abort(); }), -1);  // silent
  // The engine's abort is the same one: silent here too.
  EXPECT_EQ(Guard("Export", -1, []() -> int { throw htmlengine::EAbort(); }), -1);
  EXPECT_EQ(Guard("Export", -1, [] { return 4; }), 4);

  // A window procedure that throws answers 0 and keeps the window alive.
  struct Thrower : TForm {
    Thrower() : TForm(nullptr) {}
    void WndProc(TMessage& m) override {
      if (m.Msg == WM_APP + 3) throw std::logic_error("in the window");
      if (m.Msg == WM_APP + 4) Abort();
      TForm::WndProc(m);
    }
  } thrower;
  EXPECT_EQ(SendMessageW(thrower.Handle(), WM_APP + 3, 0, 0), 0);
  EXPECT_EQ(SendMessageW(thrower.Handle(), WM_APP + 4, 0, 0), 0);
  EXPECT_TRUE(IsWindow(thrower.Handle()));
  // The reporter refers to the local vector, so the old one has to be back before the test
  // returns.
  SetErrorReporter(old);
  // Three aborts, two under Guard and one in the window procedure, leave no entry.
  EXPECT_EQ(reports, (std::vector<std::string>{"Export:bad", "window procedure:in the window"}));
}

}  // namespace
