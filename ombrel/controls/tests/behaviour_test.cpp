// The controls driven by messages: check and radio buttons by mouse,
// space bar and accelerator; the flat button's toggle and accelerator;
// the hot label's link look, margin and help; the group box's theme rule;
// the edits' range, keys, tips and events.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ombrel/controls/cust_btn_ctrl.h"
#include "ombrel/controls/edit_ex.h"
#include "ombrel/controls/flat_btn.h"
#include "ombrel/controls/hot_label.h"
#include "ombrel/controls/tests/controls_fixture.h"
#include "ombrel/controls/tooltip.h"
#include "platform/components/application.h"
#include "platform/components/panels.h"
#include "platform/components/tests/test_support.h"

using namespace OmbrelControls;
using controls_test::BeepCounter;
using controls_test::Host;
using controls_test::OnHost;
using controls_test::TFakeTheme;
using controls_test::ThemeScope;

namespace {

void ClickAt(HWND window, int x, int y) {
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void SpaceBar(HWND window) {
  SendMessageW(window, WM_KEYDOWN, VK_SPACE, 0x00390001);
  SendMessageW(window, WM_CHAR, L' ', 0x00390001);
  SendMessageW(window, WM_KEYUP, VK_SPACE, 0xC0390001);
}

// ---- check and radio buttons

TEST(CustCheckBox, ChangedNamesTheSenderOnlyForUserActions) {
  auto box = OnHost<TCustCheckBox>(10, 10, 120, 17);
  box->SetCaption(L"E&xtra");
  box->HandleNeeded();
  std::vector<comp::TObject*> senders;
  box->OnChanged = [&](comp::TObject* sender) { senders.push_back(sender); };
  struct Case {
    const char* name;
    std::function<void()> act;
    bool checked;
    bool by_user;
  };
  const std::vector<Case> cases = {
      {"from code", [&] { box->SetChecked(true); }, true, false},
      {"a click", [&] { ClickAt(box->Handle(), 5, 8); }, false, true},
      {"the space bar", [&] { SpaceBar(box->Handle()); }, true, true},
      {"the accelerator", [&] { box->Perform(comp::CM_DIALOGCHAR, L'x'); }, false, true},
      {"from code again", [&] { box->SetChecked(true); }, true, false},
  };
  for (const Case& c : cases) {
    senders.clear();
    c.act();
    EXPECT_EQ(box->Checked(), c.checked) << c.name;
    ASSERT_EQ(senders.size(), 1u) << c.name;
    EXPECT_EQ(senders[0], c.by_user ? box.get() : nullptr) << c.name;
  }
  // A click released outside the control changes nothing.
  senders.clear();
  SendMessageW(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 8));
  SendMessageW(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(500, 8));
  EXPECT_TRUE(senders.empty());
  EXPECT_TRUE(box->Checked());
}

TEST(CustCheckBox, GreyStatesByClicks) {
  auto box = OnHost<TCustCheckBox>();
  box->HandleNeeded();
  // Without AllowGrayed a grey box (set by the base) turns checked, then unchecked.
  box->SetState(TCheckBoxState::cbGrayed);
  EXPECT_EQ(box->State(), TCheckBoxState::cbUnchecked) << "State is written only with AllowGrayed";
  box->SetCheckState(TCheckBoxState::cbGrayed);
  ClickAt(box->Handle(), 5, 8);
  EXPECT_EQ(box->State(), TCheckBoxState::cbChecked);
  ClickAt(box->Handle(), 5, 8);
  EXPECT_EQ(box->State(), TCheckBoxState::cbUnchecked);
  // With it, three clicks pass grey, checked, unchecked; each runs the click event.
  box->SetAllowGrayed(true);
  int clicks = 0;
  box->OnClick = [&](comp::TObject*) { ++clicks; };
  std::vector<TCheckBoxState> seen;
  for (int i = 0; i < 3; ++i) {
    ClickAt(box->Handle(), 5, 8);
    seen.push_back(box->State());
  }
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{TCheckBoxState::cbGrayed, TCheckBoxState::cbChecked,
                                               TCheckBoxState::cbUnchecked}));
  EXPECT_EQ(clicks, 3);
}

TEST(CustCheckBox, MinimumWidthAndKeyPreview) {
  auto box = OnHost<TCustCheckBox>();
  box->HandleNeeded();
  EXPECT_EQ(box->MinimumWidth(), 13) << "the glyph alone without a theme";
  box->SetCaption(L"Wide");
  RECT focus = box->FocusRect();
  EXPECT_EQ(box->MinimumWidth(), 13 + (focus.right - focus.left) + 8);

  // A form with key preview sees the space bar first and may eat it.
  Host().SetKeyPreview(true);
  Host().OnKeyPress = [](comp::TObject*, wchar_t& key) {
    if (key == L' ') key = 0;
  };
  SpaceBar(box->Handle());
  EXPECT_FALSE(box->Checked());
  Host().SetKeyPreview(false);
  Host().OnKeyPress = nullptr;
  SpaceBar(box->Handle());
  EXPECT_TRUE(box->Checked());
}

TEST(CustRadioButton, OneOfTheGroupStaysChecked) {
  auto group = OnHost<comp::TPanel>(200, 10, 150, 80);
  std::vector<TCustRadioButton*> radios;
  for (int i = 0; i < 3; ++i) {
    auto* r = new TCustRadioButton(group.get());
    r->SetParent(group.get());
    r->SetBounds(5, 5 + 20 * i, 120, 17);
    radios.push_back(r);
  }
  group->HandleNeeded();
  auto checked = [&] {
    std::vector<bool> v;
    for (auto* r : radios) v.push_back(r->Checked());
    return v;
  };
  ClickAt(radios[1]->Handle(), 5, 8);
  EXPECT_EQ(checked(), (std::vector<bool>{false, true, false}));
  ClickAt(radios[1]->Handle(), 5, 8);
  EXPECT_EQ(checked(), (std::vector<bool>{false, true, false})) << "clicking the checked one keeps it";
  SpaceBar(radios[2]->Handle());
  EXPECT_EQ(checked(), (std::vector<bool>{false, false, true}));
  radios[0]->SetChecked(true);
  EXPECT_EQ(checked(), (std::vector<bool>{true, false, false}));
}

// ---- flat button

TEST(FlatBtn, ToolbarButtonTogglesAndIsNeverDefault) {
  auto btn = OnHost<TFlatBtn>();
  btn->SetToolbarStyle(TToolBarStyle::tbsToolbarButton);
  btn->SetDefault(true);
  btn->SetCancel(true);
  EXPECT_FALSE(btn->Default());
  EXPECT_FALSE(btn->Cancel());
  btn->HandleNeeded();
  std::vector<bool> toggles;
  btn->OnToggleToolbarButton = [&](comp::TObject* sender) {
    EXPECT_EQ(sender, btn.get());
    toggles.push_back(btn->BtnDown());
  };
  SendMessageW(btn->Handle(), BM_CLICK, 0, 0);
  SendMessageW(btn->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
  EXPECT_FALSE(btn->BtnDown());

  // A push button takes Default; becoming a toolbar button drops it.
  btn->SetToolbarStyle(TToolBarStyle::tbsPushButton);
  btn->SetDefault(true);
  EXPECT_TRUE(btn->Default());
  btn->SetToolbarStyle(TToolBarStyle::tbsToolbarButton);
  EXPECT_FALSE(btn->Default());
}

TEST(FlatBtn, AltAndTheAcceleratorClick) {
  auto edit = OnHost<comp::TEdit>(10, 200, 100, 21);
  auto btn = OnHost<TFlatBtn>(120, 200, 75, 33);
  btn->SetCaption(L"&X");
  btn->HandleNeeded();
  int clicks = 0;
  btn->OnClick = [&](comp::TObject*) { ++clicks; };
  SetForegroundWindow(Host().Handle());
  edit->SetFocus();
  ASSERT_TRUE(test_support::PumpUntil([&] { return edit->Focused(); }));
  UINT scan = MapVirtualKeyW('X', MAPVK_VK_TO_VSC);
  PostMessageW(edit->Handle(), WM_SYSKEYDOWN, 'X', 1 | (scan << 16) | (1 << 29));
  PostMessageW(edit->Handle(), WM_SYSKEYUP, 'X', 1 | (scan << 16) | (1 << 29) | 0xC0000000);
  EXPECT_TRUE(test_support::PumpUntil([&] { return clicks == 1; }));
  // The space bar on the focused button clicks it too.
  btn->SetFocus();
  ASSERT_TRUE(test_support::PumpUntil([&] { return btn->Focused(); }));
  test_support::PostKey(VK_SPACE);
  EXPECT_TRUE(test_support::PumpUntil([&] { return clicks == 2; }));
}

// ---- hot label and group box

TEST(HotLabel, LinkLookOnlyOverTheText) {
  auto label = OnHost<THotLabel>(10, 100, 200, 20);
  label->SetCaption(L"Link");
  label->SetLinkLabel(true);
  label->HandleNeeded();
  EXPECT_EQ(label->Font().Color(), comp::clBlue);
  EXPECT_EQ(label->Font().Style(), comp::fsUnderline);
  std::vector<bool> hover;
  label->OnTextHover = [&](THotLabel*, bool active) { hover.push_back(active); };
  RECT text = label->TextRect();
  ASSERT_GT(text.right, 5);
  ASSERT_LT(text.right, 150);
  SendMessageW(label->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 10));
  EXPECT_TRUE(label->Hovering());
  EXPECT_EQ(label->Font().Style(), comp::fsBold | comp::fsUnderline);
  EXPECT_EQ(comp::Screen().Cursor(), comp::crHandPoint);
  SendMessageW(label->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(180, 10));
  EXPECT_FALSE(label->Hovering()) << "the empty rest of the label is no link";
  EXPECT_EQ(label->Font().Style(), comp::fsUnderline);
  EXPECT_EQ(comp::Screen().Cursor(), comp::crDefault);
  EXPECT_EQ(hover, (std::vector<bool>{true, false}));
}

TEST(HotLabel, ClickShowsTheHotColourAndComesBackAfterAnError) {
  auto label = OnHost<THotLabel>();
  label->SetCaption(L"Link");
  label->SetLinkLabel(true);
  label->HandleNeeded();
  comp::TColor during = 0;
  label->OnClick = [&](comp::TObject*) {
    during = label->Font().Color();
    throw std::runtime_error("handler failed");
  };
  EXPECT_THROW(label->Click(), std::runtime_error);
  EXPECT_EQ(during, comp::clRed);
  EXPECT_EQ(label->Font().Color(), comp::clBlue);
}

TEST(HotLabel, CentredMarginRules) {
  auto label = OnHost<THotLabel>();
  label->SetAlignment(comp::TAlignment::taCenter);
  label->SetBounds(10, 100, 100, 20);
  label->SetCaption(L"Mid");
  label->HandleNeeded();
  label->SetHorizontalMargin(60);
  EXPECT_EQ(label->HorizontalMargin(), 0) << "not below half the width";
  label->SetHorizontalMargin(-30);
  EXPECT_EQ(label->HorizontalMargin(), 30);
  label->SetWidth(59);
  EXPECT_EQ(label->Width(), 100) << "narrower than twice the margin is refused";
  label->SetWidth(60);
  EXPECT_EQ(label->Width(), 60);
  label->SetWidth(100);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, label->Font().Handle());
  SIZE text;
  GetTextExtentPoint32W(dc, L"Mid", 3, &text);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(label->MinimumWidth(), text.cx + 60) << "the text and both margins";
}

TEST(HotLabel, RightClickAsksForTheFocusControlsHelp) {
  auto edit = OnHost<comp::TEdit>(10, 130, 100, 21);
  auto label = OnHost<THotLabel>(120, 130, 100, 20);
  label->SetCaption(L"&Name");
  label->SetFocusControl(edit.get());
  label->HandleNeeded();
  comp::TControl* asked = nullptr;
  Host().OnHelp = [&](comp::TObject*, comp::TControl* control, const std::wstring&, bool&) { asked = control; };
  SendMessageW(label->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
  Host().OnHelp = nullptr;
  EXPECT_EQ(asked, edit.get());
}

TEST(GroupBoxEx, ThemedOnlyInTheButtonFace) {
  TFakeTheme theme;
  ThemeScope scope(&theme);
  auto box = OnHost<TGroupBoxEx>(300, 100, 185, 105);
  auto* inner = new comp::TPanel(box.get());
  inner->SetParent(box.get());
  inner->SetAlign(comp::TAlign::alClient);
  box->HandleNeeded();
  ASSERT_TRUE(box->Themed());
  EXPECT_EQ(theme.opened.back(), L"BUTTON");
  // The client area grown by one, then the theme's content rectangle (3 in here).
  RECT client;
  GetClientRect(box->Handle(), &client);
  RECT r = inner->BoundsRect();
  RECT expected{2, 2, client.right - 2, client.bottom - 2};
  EXPECT_TRUE(EqualRect(&r, &expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  HDC dc = GetDC(box->Handle());
  EXPECT_EQ(box->Perform(comp::CN_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0),
            reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
  ReleaseDC(box->Handle(), dc);

  box->SetColor(comp::clYellow);
  EXPECT_FALSE(box->Themed()) << "another colour: the group box's own drawing";
  EXPECT_FALSE(theme.themed[box->Handle()]);
  r = inner->BoundsRect();
  EXPECT_FALSE(EqualRect(&r, &expected));
}

// ---- edits

TEST(SpinEdEx, TypedInputKeepsTheValueInRangeAndBeeps) {
  BeepCounter beeps;
  auto spin = OnHost<TSpinEdEx>(10, 250, 80, 21);
  spin->SetMinValue(10);
  spin->SetMaxValue(1000);
  spin->HandleNeeded();
  struct Case {
    const char* name;
    std::wstring start;
    int sel_start;
    std::function<void(HWND)> act;
    std::wstring text;
    int value, beeps;
  };
  auto type = [](wchar_t ch) { return [ch](HWND w) { SendMessageW(w, WM_CHAR, ch, 1); }; };
  auto set = [&](const wchar_t* text) { return [&spin, text](HWND) { spin->SetText(text); }; };
  const std::vector<Case> cases = {
      {"above the maximum", L"50", 2, set(L"5000"), L"1000", 1000, 1},
      {"below the minimum", L"50", 2, set(L"3"), L"10", 10, 1},
      {"a letter: the last value back", L"50", 2, type(L'a'), L"50", 50, 1},
      {"plus steps up", L"50", 2, type(L'+'), L"51", 51, 0},
      {"minus steps down", L"50", 2, type(L'-'), L"49", 49, 0},
      {"plus at the maximum", L"1000", 4, type(L'+'), L"1000", 1000, 1},
      {"a digit overwrites", L"50", 0, type(L'7'), L"70", 70, 0},
      {"a digit at the end types", L"50", 2, type(L'1'), L"501", 501, 0},
  };
  for (const Case& c : cases) {
    spin->SetText(c.start);
    spin->SetSelStart(c.sel_start);
    spin->SetSelLength(0);
    beeps.reset();
    c.act(spin->Handle());
    EXPECT_EQ(spin->Text(), c.text) << c.name;
    EXPECT_EQ(spin->Value(), c.value) << c.name;
    EXPECT_EQ(beeps.count(), c.beeps) << c.name;
  }
  spin->SetText(L"50");
  spin->SetSelStart(0);
  SendMessageW(spin->Handle(), WM_CHAR, L'7', 1);
  EXPECT_EQ(spin->SelStart(), 1) << "the selection moved on past the typed digit";
}

TEST(SpinEdEx, MaxLengthKeysAndUpDown) {
  auto spin = OnHost<TSpinEdEx>(10, 250, 80, 21);
  spin->SetMinValue(10);
  spin->SetMaxValue(1000);
  spin->HandleNeeded();
  EXPECT_EQ(SendMessageW(spin->Handle(), EM_GETLIMITTEXT, 0, 0), 4);
  spin->SetMinValue(-5);
  spin->SetMaxValue(10);
  EXPECT_EQ(spin->MaxLength(), 2);
  spin->SetMaxValue(1000);
  spin->SetMinValue(10);
  spin->SetValue(50);

  struct Case {
    WPARAM key;
    int value;
  };
  for (Case c : std::vector<Case>{{VK_PRIOR, 1000}, {VK_NEXT, 10}, {VK_UP, 11}, {VK_DOWN, 10}}) {
    SendMessageW(spin->Handle(), WM_KEYDOWN, c.key, 1);
    EXPECT_EQ(spin->Value(), c.value) << c.key;
  }
  spin->SetReadOnly(true);
  SendMessageW(spin->Handle(), WM_KEYDOWN, VK_PRIOR, 1);
  EXPECT_EQ(spin->Value(), 10) << "read-only: PageUp changes nothing";
  EXPECT_EQ(spin->Text(), L"10");
  spin->SetReadOnly(false);

  // The up-down at the right edge over the full client height; its arrows step.
  comp::TUpDown* ud = spin->UpDown();
  RECT client;
  GetClientRect(spin->Handle(), &client);
  EXPECT_EQ(ud->Left() + ud->Width(), client.right);
  EXPECT_EQ(ud->Height(), client.bottom);
  ClickAt(ud->Handle(), ud->Width() / 2, 2);
  EXPECT_EQ(spin->Value(), 11);
  ClickAt(ud->Handle(), ud->Width() / 2, ud->Height() - 2);
  EXPECT_EQ(spin->Value(), 10);
  spin->SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(ud->Handle()));
}

// A container that records the context-menu requests it gets.
class TMenuPanel : public comp::TPanel {
 public:
  using comp::TPanel::TPanel;
  int menus = 0;
  void WndProc(comp::TMessage& m) override {
    if (m.Msg == WM_CONTEXTMENU) ++menus;
    comp::TPanel::WndProc(m);
  }
};

TEST(MaskEdEx, EnterActsAsTabWithLeaveCopyAndPasteEvents) {
  auto panel = OnHost<TMenuPanel>(10, 300, 300, 60);
  auto* edit = new TMaskEdEx(panel.get());
  edit->SetParent(panel.get());
  edit->SetBounds(5, 5, 100, 21);
  panel->HandleNeeded();
  std::vector<int> leaves;
  edit->OnEditLeave = [&](int trigger) { leaves.push_back(trigger); };
  edit->Perform(comp::CN_KEYDOWN, VK_RETURN, 0);
  edit->Perform(comp::CN_KEYDOWN, VK_TAB, 0);
  edit->Perform(comp::CM_EXIT);
  EXPECT_EQ(leaves, (std::vector<int>{9, 9, 0}));

  int copies = 0, pastes = 0;
  edit->OnCopy = [&](comp::TObject* s) { copies += s == edit; };
  edit->OnPaste = [&](comp::TObject* s) { pastes += s == edit; };
  edit->SetText(L"keep");
  edit->SelectAll();
  SendMessageW(edit->Handle(), WM_COPY, 0, 0);
  SendMessageW(edit->Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(pastes, 1);
  EXPECT_EQ(edit->Text(), L"keep");

  // A right click on the border goes to the dialog; inside, it stays the edit's.
  RECT window;
  GetWindowRect(edit->Handle(), &window);
  SendMessageW(edit->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit->Handle()),
               MAKELPARAM(window.left, window.top));
  EXPECT_EQ(panel->menus, 1);
}

TEST(EditEx, TipOnlyForATextWiderThanTheField) {
  auto edit = OnHost<TEditEx>(10, 400, 100, 21);
  edit->HandleNeeded();
  ASSERT_NE(edit->ToolTip(), nullptr);
  edit->SetText(L"short");
  EXPECT_FALSE(edit->ToolTip()->HasText());
  // Typing only marks the text as changed; leaving with the mouse hands it on.
  for (int i = 0; i < 40; ++i) SendMessageW(edit->Handle(), WM_CHAR, L'W', 1);
  EXPECT_FALSE(edit->ToolTip()->HasText());
  edit->Perform(comp::CM_MOUSELEAVE);
  EXPECT_TRUE(edit->ToolTip()->HasText());
  std::wstring long_text(60, L'W');
  edit->SetText(long_text);
  EXPECT_TRUE(edit->ToolTip()->HasText());
  EXPECT_EQ(edit->ToolTip()->PlainText(), long_text);

  // Resting the mouse on the field shows the whole text over it.
  POINT over{20, 10};
  ClientToScreen(edit->Handle(), &over);
  SetCursorPos(over.x, over.y);
  SetForegroundWindow(Host().Handle());
  PostMessageW(edit->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
  ASSERT_TRUE(test_support::PumpUntil([&] { return edit->ToolTip()->Showing(); }));
  RECT tip;
  GetWindowRect(edit->ToolTip()->Handle(), &tip);
  POINT origin{0, 0};
  ClientToScreen(edit->Handle(), &origin);
  EXPECT_EQ(tip.left, origin.x);
  EXPECT_EQ(tip.top, origin.y);
  EXPECT_GT(tip.right - tip.left, 100);
  edit->ToolTip()->Hide();
  EXPECT_FALSE(edit->ToolTip()->Showing());
}

}  // namespace
