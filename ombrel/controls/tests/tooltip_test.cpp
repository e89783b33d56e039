// The tooltip on the screen: tracking placement by the mouse, the
// application's message filter while it shows (keys, Escape under two
// dialogs, the stack left as it was), and the rich tip's links by keyboard.
#include <windows.h>

#include <gtest/gtest.h>

#include <richedit.h>

#include <memory>
#include <string>
#include <vector>

#include "ombrel/controls/tests/controls_fixture.h"
#include "ombrel/controls/tooltip.h"
#include "platform/components/application.h"
#include "platform/components/edits.h"
#include "platform/components/panels.h"
#include "platform/components/tests/test_support.h"

using namespace OmbrelControls;
using controls_test::Host;
using test_support::PumpUntil;

namespace {

struct TipFixture : ::testing::Test {
  void SetUp() override {
    panel = std::make_unique<comp::TPanel>(&Host());
    panel->SetParent(&Host());
    panel->SetBounds(20, 20, 300, 200);
    edit = new comp::TEdit(panel.get());
    edit->SetParent(panel.get());
    edit->SetBounds(10, 10, 100, 21);
    panel->HandleNeeded();
    SetForegroundWindow(Host().Handle());
    edit->SetFocus();
    test_support::SetShift(false);
    SetCursorPos(300, 300);
  }
  void TearDown() override {
    tip.reset();
    panel.reset();
  }
  void MakeTip(TToolTipStyle style) {
    tip = std::make_unique<TToolTip>(nullptr);
    tip->SetToolTipStyle(style);
    tip->SetCenterToolTip(TCenterToolTip::cttSubMouse);
    tip->SetMargin(3);
    tip->SetParent(panel.get());
  }
  void PostKeyDown(WORD key) {
    HWND to = GetFocus() ? GetFocus() : edit->Handle();
    PostMessageW(to, WM_KEYDOWN, key, 1 | (MapVirtualKeyW(key, MAPVK_VK_TO_VSC) << 16));
    test_support::Pump();
  }
  std::unique_ptr<comp::TPanel> panel;
  comp::TEdit* edit = nullptr;
  std::unique_ptr<TToolTip> tip;
};

TEST_F(TipFixture, TrackingTipCentresOnTheMouseAndFiltersWhileShown) {
  MakeTip(TToolTipStyle::ttsLiteralPrefix);
  tip->SetWideText(L"Hello there");
  EXPECT_TRUE(tip->HasText());
  int hooks = comp::Application().MessageHookCount();
  int shown = 0, hidden = 0;
  tip->OnShowToolTip = [&](comp::TObject*) { ++shown; };
  tip->OnHideToolTip = [&](comp::TObject*) { ++hidden; };
  tip->Show();
  ASSERT_TRUE(PumpUntil([&] { return tip->Showing(); }));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(comp::Application().MessageHookCount(), hooks + 1);
  RECT r;
  GetWindowRect(tip->Handle(), &r);
  EXPECT_EQ(r.left, 300 - (r.right - r.left) / 2);
  EXPECT_EQ(r.top, 300 - 4) << "its top just above the pointer (margin + 1)";
  EXPECT_EQ(tip->CursorPosOnShow().x, 300);
  EXPECT_EQ(tip->HintPause(), 1000);
  EXPECT_EQ(SendMessageW(tip->Handle(), WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), MA_NOACTIVATEANDEAT)
      << "a mouse move over the tip activates nothing";

  // Any other key closes it and never reaches the edit.
  PostKeyDown('Q');
  EXPECT_TRUE(PumpUntil([&] { return !tip->Showing(); }));
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(edit->Text(), L"");
  EXPECT_EQ(comp::Application().MessageHookCount(), hooks);
  EXPECT_EQ(tip->CursorPosOnShow().x, -1);
}

TEST_F(TipFixture, MaxWidthWrapsTheText) {
  const std::wstring text = L"one two three four five six seven eight nine ten eleven twelve";
  auto shown_size = [&](int max_width) {
    MakeTip(TToolTipStyle::ttsLiteralPrefix);
    tip->SetMaxWidth(max_width);
    tip->SetWideText(text);
    tip->Show();
    EXPECT_TRUE(PumpUntil([&] { return tip->Showing(); }));
    RECT r;
    GetWindowRect(tip->Handle(), &r);
    tip->Hide();
    return SIZE{r.right - r.left, r.bottom - r.top};
  };
  SIZE line = shown_size(0);
  SIZE wrapped = shown_size(120);
  EXPECT_EQ(tip->DrawStyle(), 0x815u);
  EXPECT_GT(line.cx, 132);
  EXPECT_LE(wrapped.cx, 120 + 2 * 3 + 6) << "the text at most MaxWidth wide, plus margins and frame";
  EXPECT_GE(wrapped.cy - 10, 3 * (line.cy - 10)) << "three lines at least";
}

TEST_F(TipFixture, TwoTipsOnOneParentEachHearTheirOwnNotifications) {
  // The system's tool subclass sits on the parent between the two hooks.
  int shown_a = 0, shown_b = 0;
  auto a = std::make_unique<TToolTip>(nullptr);
  auto b = std::make_unique<TToolTip>(nullptr);
  for (auto* t : {a.get(), b.get()}) {
    t->SetCenterToolTip(TCenterToolTip::cttSubMouse);
    t->SetParent(panel.get());
    t->SetWideText(L"Tip");
  }
  a->OnShowToolTip = [&](comp::TObject*) { ++shown_a; };
  b->OnShowToolTip = [&](comp::TObject*) { ++shown_b; };
  a->Show();
  ASSERT_TRUE(PumpUntil([&] { return a->Showing(); }));
  a->Hide();
  b->Show();
  ASSERT_TRUE(PumpUntil([&] { return b->Showing(); }));
  EXPECT_EQ(shown_a, 1);
  EXPECT_EQ(shown_b, 1);
  a.reset();  // the first one goes while the second still hangs there
  b->Hide();
  b->Show();
  ASSERT_TRUE(PumpUntil([&] { return b->Showing(); }));
  EXPECT_EQ(shown_b, 2);
  b.reset();
  // The panel's own procedure still answers.
  panel->SetCaption(L"still here");
  EXPECT_EQ(GetWindowTextLengthW(panel->Handle()), 10);
}

TEST_F(TipFixture, OversizeOnlyGivesNoTipForAFittingText) {
  MakeTip(TToolTipStyle::ttsLiteralPrefix);
  tip->SetOversizeOnly(true);
  tip->SetWideText(L"fits");
  EXPECT_FALSE(tip->HasText());
  tip->SetWideText(std::wstring(80, L'W'));
  EXPECT_TRUE(tip->HasText());
}

TEST_F(TipFixture, EscapeUnderTwoDialogsClosesOnlyTheTip) {
  // Two dialogs' filters below the tip's: a dialog closes on Escape.
  int first_closed = 0, second_closed = 0;
  int a = 0, b = 0;
  auto dialog = [](int& closed) {
    return [&closed](MSG& msg, bool& handled) {
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) ++closed, handled = true;
    };
  };
  int hooks = comp::Application().MessageHookCount();
  comp::Application().PushMessageHook(&a, dialog(first_closed));
  comp::Application().PushMessageHook(&b, dialog(second_closed));
  MakeTip(TToolTipStyle::ttsLiteralPrefix);
  tip->SetWideText(L"Tip");
  tip->Show();
  ASSERT_TRUE(PumpUntil([&] { return tip->Showing(); }));
  PostKeyDown(VK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return !tip->Showing(); }));
  EXPECT_EQ(first_closed + second_closed, 0) << "the key went to the tip alone";
  EXPECT_EQ(comp::Application().MessageHookCount(), hooks + 2);

  // The second dialog closes while the tip shows: its filter goes from
  // under the tip's, and hiding the tip leaves the first one on top.
  tip->Show();
  ASSERT_TRUE(PumpUntil([&] { return tip->Showing(); }));
  comp::Application().RemoveMessageHook(&b);
  tip->Hide();
  EXPECT_EQ(comp::Application().MessageHookCount(), hooks + 1);
  PostKeyDown(VK_ESCAPE);
  EXPECT_EQ(first_closed, 1);
  EXPECT_EQ(second_closed, 0);
  comp::Application().RemoveMessageHook(&a);
  EXPECT_EQ(comp::Application().MessageHookCount(), hooks);
}

TEST_F(TipFixture, ParentFontOfAWindowThatIsNoControl) {
  HWND label = CreateWindowExW(0, L"STATIC", L"plain", WS_CHILD | WS_VISIBLE, 150, 10, 100, 20, panel->Handle(),
                               nullptr, nullptr, nullptr);
  LOGFONTW lf{};
  lf.lfHeight = -15;
  lf.lfWeight = 600;  // semibold counts as bold
  lf.lfItalic = TRUE;
  wcscpy(lf.lfFaceName, L"Courier New");
  HFONT font = CreateFontIndirectW(&lf);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  tip = std::make_unique<TToolTip>(nullptr);
  tip->SetParentFont(true);
  tip->SetParentHandle(label);
  EXPECT_EQ(tip->ParentHandle(), label);
  EXPECT_EQ(tip->Font().Name(), L"Courier New");
  EXPECT_EQ(tip->Font().Height(), -15);
  EXPECT_EQ(tip->Font().Style(), comp::fsBold | comp::fsItalic);
  tip->SetParentHandle(reinterpret_cast<HWND>(0x1234));  // no window: ignored
  EXPECT_EQ(tip->ParentHandle(), label);
  tip.reset();
  DestroyWindow(label);
  DeleteObject(font);
}

void MarkLink(HWND rich, int from, int to) {
  CHARRANGE range{from, to};
  SendMessageW(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_LINK;
  format.dwEffects = CFE_LINK;
  SendMessageW(rich, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

CHARRANGE Selection(HWND rich) {
  CHARRANGE range{};
  SendMessageW(rich, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return range;
}

TEST_F(TipFixture, RichTipLinksByTabAndEnter) {
  ASSERT_TRUE(LoadLibraryW(L"RichEd20.dll"));
  MakeTip(TToolTipStyle::ttsRichText);
  ASSERT_NE(tip->ContentWindow(), nullptr);
  std::vector<std::wstring> clicked;
  tip->OnLinkClick = [&](const std::wstring& url) {
    clicked.push_back(url);
    return clicked.size() == 1 ? std::wstring(L"{\\rtf1 replaced}") : std::wstring();
  };
  tip->SetAnsiText("{\\rtf1 go first or second now}");
  HWND rich = tip->ContentWindow();
  MarkLink(rich, 3, 8);    // "first"
  MarkLink(rich, 12, 18);  // "second"
  CHARRANGE start{0, 0};
  SendMessageW(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
  tip->Show();
  ASSERT_TRUE(PumpUntil([&] { return tip->Showing(); }));
  EXPECT_EQ(GetFocus(), rich) << "a rich tip takes the focus";
  RECT before;
  GetWindowRect(tip->Handle(), &before);

  PostKeyDown(VK_TAB);
  EXPECT_EQ(Selection(rich).cpMin, 3);
  EXPECT_EQ(Selection(rich).cpMax, 8);
  EXPECT_TRUE(tip->Showing());
  PostKeyDown(VK_TAB);
  EXPECT_EQ(Selection(rich).cpMin, 12);
  EXPECT_EQ(Selection(rich).cpMax, 18);

  // With Ctrl held A selects all, other letters beep; the tip stays.
  {
    controls_test::BeepCounter beeps;
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    PostKeyDown('A');
    CHARRANGE all = Selection(rich);
    PostKeyDown('B');
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(all.cpMin, 0);
    EXPECT_GE(all.cpMax, 22) << "the whole text (with its closing paragraph mark)";
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_TRUE(tip->Showing());
    CHARRANGE back{12, 18};
    SendMessageW(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&back));
  }

  // Enter clicks the selected link; the handler's RTF replaces the tip in place.
  PostKeyDown(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return !clicked.empty() && tip->Showing(); }));
  EXPECT_EQ(clicked, (std::vector<std::wstring>{L"second"}));
  wchar_t text[64] = {};
  GetWindowTextW(rich, text, 64);
  EXPECT_STREQ(text, L"replaced");
  RECT after;
  GetWindowRect(tip->Handle(), &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);

  // Without a further link Tab closes the tip and gives the focus back.
  PostKeyDown(VK_TAB);
  EXPECT_TRUE(PumpUntil([&] { return !tip->Showing(); }));
  EXPECT_EQ(GetFocus(), edit->Handle());
}

}  // namespace
