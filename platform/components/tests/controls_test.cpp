/*
 * Runs the controls against real windows. Most tests put a form on the stack, parent controls to
 * it and show it, then act through setters or window messages and compare the object's state with
 * what the window itself reports. The form owns the controls made with new and frees them at the
 * end of the test, so only tests about early freeing delete one. Notifications that a control
 * would send to its parent are often sent to the form by hand, and the form has to pass them to
 * the right control. Sent messages act at once, while posted ones and timers need Pump or
 * PumpUntil.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/components/application.h"
#include "platform/components/buttons.h"
#include "platform/components/common_controls.h"
#include "platform/components/edits.h"
#include "platform/components/ext_controls.h"
#include "platform/components/forms.h"
#include "platform/components/hint_window.h"
#include "platform/components/lists.h"
#include "platform/components/menus.h"
#include "platform/components/panels.h"
#include "platform/components/rich_edit.h"
#include "platform/components/tests/test_support.h"

using namespace comp;
using test_support::Pump;
using test_support::PumpUntil;

namespace {

TEST(Controls, AlignedChildrenShareTheClientAreaInsideTheBorder) {
  TForm form(nullptr);
  form.SetClientSize(400, 300);
  auto* top = new TPanel(&form);
  auto* bottom = new TPanel(&form);
  auto* left = new TPanel(&form);
  auto* client = new TPanel(&form);
  for (TPanel* p : {top, bottom, left, client}) p->SetParent(&form);
  // In a client area of 400 by 300, top takes y 0 to 30 and bottom 280 to 300 across the full
  // width. Left then gets x 0 to 50 of the band between them, and client the remaining 350 by 250.
  top->SetHeight(30);
  top->SetAlign(TAlign::alTop);
  bottom->SetHeight(20);
  bottom->SetAlign(TAlign::alBottom);
  left->SetWidth(50);
  left->SetAlign(TAlign::alLeft);
  client->SetAlign(TAlign::alClient);
  // With the bevel gone, the border width of 10 is the only inset, so the inner panel runs from 10
  // to 340 and from 10 to 240, counted from the client panel's own corner.
  client->SetBevelOuter(TBevelCut::bvNone);
  client->SetBorderWidth(10);
  auto* inner = new TPanel(&form);
  inner->SetParent(client);
  inner->SetAlign(TAlign::alClient);
  form.Show();

  auto bounds = [](TControl* c) {
    RECT r = c->BoundsRect();
    return std::vector<LONG>{r.left, r.top, r.right, r.bottom};
  };
  EXPECT_EQ(bounds(top), (std::vector<LONG>{0, 0, 400, 30}));
  EXPECT_EQ(bounds(bottom), (std::vector<LONG>{0, 280, 400, 300}));
  EXPECT_EQ(bounds(left), (std::vector<LONG>{0, 30, 50, 280}));
  EXPECT_EQ(bounds(client), (std::vector<LONG>{50, 30, 400, 280}));
  EXPECT_EQ(bounds(inner), (std::vector<LONG>{10, 10, 340, 240}));

  // A resize realigns; a hidden control gives its room away.
  form.SetClientSize(500, 300);
  EXPECT_EQ(bounds(top), (std::vector<LONG>{0, 0, 500, 30}));
  left->Hide();
  EXPECT_EQ(bounds(client), (std::vector<LONG>{0, 30, 500, 280}));
}

TEST(Controls, FontAndColourFollowTheParentUntilSetOwn) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* check = new TCheckBox(&form);
  check->SetParent(panel);
  auto* edit = new TEdit(&form);
  edit->SetParent(panel);
  form.Font().SetName(L"Courier New");
  form.Font().SetSize(14);
  EXPECT_EQ(panel->Font().Name(), L"Courier New");
  EXPECT_EQ(check->Font().Size(), 14);
  edit->Font().SetStyle(fsBold);  // its own font from now on
  form.Font().SetSize(9);
  EXPECT_EQ(check->Font().Size(), 9);
  // The edit keeps the 14 it had inherited when its style was changed, and the form's later 9 no
  // longer reaches it.
  EXPECT_EQ(edit->Font().Size(), 14);
  EXPECT_FALSE(edit->ParentFont());

  panel->SetColor(clYellow);
  EXPECT_EQ(check->Color(), clYellow);  // check boxes take the parent's colour
  EXPECT_EQ(edit->Color(), clWindow);
  form.Show();
  // Asks the window rather than the object, to show that the edit's own font was really handed to
  // the system control.
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(edit->Handle(), WM_GETFONT, 0, 0));
  EXPECT_EQ(font, edit->Font().Handle());
}

TEST(Controls, WindowClassesAreTheClassNamesOfThisModule) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  form.Show();
  wchar_t name[64];
  GetClassNameW(panel->Handle(), name, 64);
  EXPECT_STREQ(name, L"TPanel");
  GetClassNameW(edit->Handle(), name, 64);
  EXPECT_STREQ(name, L"TEdit");
  HINSTANCE self = GetModuleHandleW(nullptr);
  EXPECT_EQ(reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(GetClassLongW(edit->Handle(), GCL_HMODULE))), self);
  // Without CS_GLOBALCLASS the class is private to the module that registered it, so another
  // module in the process can register the same name without a clash.
  EXPECT_EQ(GetClassLongPtrW(panel->Handle(), GCL_STYLE) & CS_GLOBALCLASS, 0u);
  EXPECT_EQ(TWinControl::FindControl(edit->Handle()), edit);
  // The superclassed edit still edits.
  edit->SetText(L"typed");
  EXPECT_EQ(GetWindowTextLengthW(edit->Handle()), 5);
}

TEST(Controls, CheckBoxCyclesItsStatesAndRadioButtonsExcludeEachOther) {
  TForm form(nullptr);
  auto* check = new TCheckBox(&form);
  check->SetParent(&form);
  auto* r1 = new TRadioButton(&form);
  auto* r2 = new TRadioButton(&form);
  r1->SetParent(&form);
  r2->SetParent(&form);
  r2->SetTop(40);
  form.Show();
  int clicks = 0;
  check->OnClick = [&](TObject*) { ++clicks; };
  // BM_CLICK makes the button behave as if the user had clicked it, so the new state and OnClick
  // both come from the button's own notification.
  SendMessageW(check->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(check->State(), TCheckBoxState::cbChecked);
  SendMessageW(check->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(check->State(), TCheckBoxState::cbUnchecked);
  check->SetAllowGrayed(true);
  check->SetState(TCheckBoxState::cbChecked);
  SendMessageW(check->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(check->State(), TCheckBoxState::cbGrayed);
  EXPECT_EQ(SendMessageW(check->Handle(), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  // Three BM_CLICK messages account for three of these. The fourth comes from SetState, which took
  // the box from unchecked to checked: a change made in code raises OnClick too.
  EXPECT_EQ(clicks, 4);

  SendMessageW(r1->Handle(), BM_CLICK, 0, 0);
  SendMessageW(r2->Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(r1->Checked());
  EXPECT_TRUE(r2->Checked());
  // The window of the first button must be cleared as well, not just the object's Checked value.
  EXPECT_EQ(SendMessageW(r1->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST(Controls, ComboBoxKeepsItsItemsAndReportsItsEvents) {
  TForm form(nullptr);
  auto* combo = new TComboBox(&form);
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  combo->AddItem(L"one");
  combo->AddItem(L"two");
  combo->SetItemIndex(1);  // before the window exists
  combo->SetParent(&form);
  form.Show();
  EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(combo->ItemIndex(), 1);
  std::vector<std::string> events;
  combo->OnDropDown = [&](TObject*) { events.push_back("drop"); };
  combo->OnCloseUp = [&](TObject*) { events.push_back("close"); };
  combo->OnChange = [&](TObject*) { events.push_back("change"); };
  // Opening and closing from code raises the drop and close events but no change event, since the
  // selection stays where it was.
  combo->SetDroppedDown(true);
  combo->SetDroppedDown(false);
  // A selection made by the user arrives as CBN_SELCHANGE.
  SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->Handle()));
  EXPECT_EQ(events, (std::vector<std::string>{"drop", "close", "change"}));
  combo->SetBounds(0, 0, 120, 21);  // moving it keeps room for the open list
  RECT open{};
  SendMessageW(combo->Handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&open));
  EXPECT_GT(open.bottom - open.top, 3 * combo->Height());
  // Height means the closed box alone. The room for the open list, tested just above, must not be
  // counted in it.
  EXPECT_LT(combo->Height(), 40);
  // The items have to survive outside the window, because the old window takes its own list with
  // it when it is destroyed.
  combo->SetStyle(TComboBoxStyle::csDropDown);  // a new window keeps the items
  EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(combo->IndexOf(L"TWO"), 1);
}

TEST(Controls, RichEditUsesTheNewestClassAndReportsItsResizeRequest) {
  EXPECT_TRUE(std::wstring(RichEditClassName()) == L"RichEdit50W" ||
              std::wstring(RichEditClassName()) == L"RichEdit20W");
  TForm form(nullptr);
  auto* rich = new TRichEdit(&form);
  rich->SetParent(&form);
  // In plain text mode the opening {\rtf1 is ordinary text; a rich text control could otherwise
  // read it as formatting and drop it.
  rich->SetPlainText(true);
  rich->SetBounds(0, 0, 200, 50);
  RECT requested{};
  int requests = 0;
  rich->OnResizeRequest = [&](TObject*, RECT& r) {
    requested = r;
    ++requests;
  };
  form.Show();
  rich->SetTextEx(L"{\\rtf1 stays text}\r\nline two\r\nline three");
  // The control answers with the rectangle its content needs, which for three lines is taller than
  // 20 pixels. The handler keeps the latest one.
  rich->RequestResize();
  EXPECT_GT(requests, 0);
  EXPECT_GT(requested.bottom - requested.top, 20);
  EXPECT_EQ(rich->Text().substr(0, 5), L"{\\rtf");
  rich->SelectAll();
  rich->SelAttributes().SetStyle(fsBold);
  EXPECT_EQ(rich->SelAttributes().Style() & fsBold, fsBold);
}

TEST(Controls, PageControlShowsOnlyTheActiveSheet) {
  TForm form(nullptr);
  auto* pages = new TPageControl(&form);
  pages->SetParent(&form);
  auto* a = new TTabSheet(&form);
  a->SetText(L"First");
  a->SetPageControl(pages);
  auto* b = new TTabSheet(&form);
  b->SetText(L"Second");
  b->SetPageControl(pages);
  form.Show();
  // The first sheet added becomes the active page without being chosen.
  EXPECT_EQ(pages->ActivePage(), a);
  EXPECT_EQ(SendMessageW(pages->Handle(), TCM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_TRUE(IsWindowVisible(a->Handle()));
  int changes = 0;
  pages->OnChange = [&](TObject*) { ++changes; };
  // TCM_SETCURSEL moves the tab without notifying the parent, so the TCN_SELCHANGE that follows a
  // user's click is sent separately. The page switch and the single OnChange come from that
  // notification.
  SendMessageW(pages->Handle(), TCM_SETCURSEL, 1, 0);
  NMHDR header{pages->Handle(), 0, static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageW(form.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  EXPECT_EQ(pages->ActivePage(), b);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(IsWindowVisible(a->Handle()));
  EXPECT_TRUE(IsWindowVisible(b->Handle()));
}

TEST(Controls, ASheetFreedBeforeItsPageControlLeavesIt) {
  TForm form(nullptr);
  auto* pages = new TPageControl(&form);
  pages->SetParent(&form);
  auto* a = new TTabSheet(&form);
  a->SetPageControl(pages);
  auto* b = new TTabSheet(&form);
  b->SetPageControl(pages);
  form.Show();
  // This is the active sheet, so the page control must both drop its tab and move on to the
  // remaining sheet. The form must forget it too, or it would be freed a second time at the end of
  // the test.
  delete a;
  EXPECT_EQ(pages->PageCount(), 1);
  EXPECT_EQ(pages->ActivePage(), b);
  EXPECT_EQ(SendMessageW(pages->Handle(), TCM_GETITEMCOUNT, 0, 0), 1);
}

TEST(Controls, TimerFiresFromTheLoopUntilDisabled) {
  TTimer timer(nullptr);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    // The handler turns off its own timer on the second tick, from inside the event.
    if (++ticks == 2) timer.SetEnabled(false);
  };
  timer.SetInterval(10);
  EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }));
  // Waits for five intervals and then handles whatever has arrived; a timer that was still running
  // would raise the count to 3 here.
  Sleep(50);
  Pump();
  EXPECT_EQ(ticks, 2);
}

TEST(Controls, StaticTextHandsItsAcceleratorToItsFocusControl) {
  TForm form(nullptr);
  auto* label = new TStaticText(&form);
  label->SetParent(&form);
  label->SetText(L"&Name:");
  auto* other = new TEdit(&form);
  other->SetParent(&form);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SetTop(40);
  label->SetFocusControl(edit);
  form.Show();
  // The focus starts on the other edit, so finding it on the second one can only be the work of
  // the accelerator.
  other->SetFocus();
  // Posted rather than sent, so that it travels through the message loop on its way to the edit,
  // as a real key press does.
  PostMessageW(other->Handle(), WM_SYSCHAR, L'n', 0x20000001);
  Pump();
  EXPECT_EQ(GetFocus(), edit->Handle());
  delete edit;  // the label forgets it
  EXPECT_EQ(label->FocusControl(), nullptr);
}

TEST(Hints, ShowAfterThePauseAndHideWhenTheMouseLeaves) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetHint(L"A panel hint");
  panel->SetShowHint(true);
  form.Show();
  // Cuts the pause to 20 milliseconds, which keeps the wait below short.
  Application().SetHintPause(20);
  SendMessageW(panel->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  // The hint window may not exist until a hint is due, so the pointer is tested before Visible is
  // asked.
  ASSERT_TRUE(PumpUntil([] { return Application().HintWindow() && Application().HintWindow()->Visible(); }));
  EXPECT_EQ(Application().HintWindow()->Text(), L"A panel hint");
  SendMessageW(panel->Handle(), WM_MOUSELEAVE, 0, 0);
  // No Pump comes between, so the hint has to be hidden while the leave message is being handled.
  EXPECT_FALSE(Application().HintWindow()->Visible());
}

}  // namespace

namespace {

TEST(Controls, MouseWheelGoesToTheEventFirst) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  form.Show();
  int delta = 0;
  panel->OnMouseWheel = [&](TObject*, TShiftState, int wheel, POINT, bool& handled) {
    delta = wheel;
    // Marks the wheel turn as dealt with, so that no further handling is needed.
    handled = true;
  };
  // The wheel distance is a signed number in the high word. Here -120 travels as 0xFF88 and must
  // come back as -120, not as 65416.
  SendMessageW(panel->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(10, 10));
  EXPECT_EQ(delta, -120);
}

}  // namespace

namespace {

// The find dialog is modeless: the layer's loop gives it IsDialogMessage,
// its buttons reach OnFind and OnClose.
TEST(FindDialog, ReportsFindAndCloseAndItsKeysWorkInTheLayersLoop) {
  TForm form(nullptr);
  form.Show();
  TFindDialog find(nullptr);
  find.SetFindText(L"needle");
  find.SetOptions(frDown | frMatchCase);
  std::vector<std::string> events;
  find.OnShow = [&](TObject*) { events.push_back("show"); };
  find.OnFind = [&](TObject*) { events.push_back("find"); };
  find.OnClose = [&](TObject*) { events.push_back("close"); };
  ASSERT_TRUE(find.Execute(form.Handle()));
  HWND dialog = find.Handle();
  ASSERT_TRUE(IsWindow(dialog));
  HWND text = GetDlgItem(dialog, 0x480);  // the find-what edit
  SetFocus(text);
  // Posted because IsDialogMessage works in the loop, before dispatch; a message sent straight to
  // the edit would pass it by and the focus would stay.
  PostMessageW(text, WM_KEYDOWN, VK_TAB, 1);
  Pump();
  EXPECT_NE(GetFocus(), text);  // Tab moved the focus inside the dialog
  SetDlgItemTextW(dialog, 0x480, L"hay");
  // IDOK is the dialog's find button. The object has to take over the text typed in the dialog and
  // add frFindNext, while the frMatchCase set before Execute stays.
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(find.FindText(), L"hay");
  EXPECT_TRUE(find.Options() & frMatchCase);
  EXPECT_TRUE(find.Options() & frFindNext);
  SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  // The loop runs once more before the checks, so that messages left over from closing are handled
  // before the handle is expected to be null.
  Pump();
  EXPECT_EQ(events, (std::vector<std::string>{"show", "find", "close"}));
  EXPECT_EQ(find.Handle(), nullptr);
}

}  // namespace

namespace {

TEST(Controls, SplitButtonReportsItsDropDownAndStatusBarShowsItsSimpleText) {
  TForm form(nullptr);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->SetSplitButton(true);
  auto* bar = new TStatusBar(&form);
  bar->SetParent(&form);
  bar->SetSimplePanel(true);
  bar->SetSimpleText(L"ready");
  form.Show();
  int drops = 0, clicks = 0;
  button->OnDropDownClick = [&](TObject*) { ++drops; };
  button->OnClick = [&](TObject*) { ++clicks; };
  // Stands in for a click on the arrow part, which a split button reports to its parent as
  // BCN_DROPDOWN. It must reach OnDropDownClick alone and not count as a normal click.
  NMBCDROPDOWN drop{};
  drop.hdr = NMHDR{button->Handle(), 0, static_cast<UINT>(BCN_DROPDOWN)};
  SendMessageW(form.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&drop));
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(clicks, 0);
  // The plain and the default split button styles differ only in the lowest bit, 0xC against 0xD,
  // so setting that bit accepts either one.
  EXPECT_EQ((GetWindowLongW(button->Handle(), GWL_STYLE) & BS_TYPEMASK) | 1, BS_DEFSPLITBUTTON);  // the focused one

  wchar_t text[16] = {};
  SendMessageW(bar->Handle(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));  // simple mode: part 0
  EXPECT_STREQ(text, L"ready");
  EXPECT_EQ(bar->Top() + bar->Height(), form.ClientHeight());  // aligned to the bottom
}

TEST(Controls, PopupMenuRaisesOnPopupAndRunsTheChosenItem) {
  TForm form(nullptr);
  form.Show();
  TPopupMenu menu(&form);
  int popups = 0, chosen = 0;
  menu.OnPopup = [&](TObject*) { ++popups; };
  menu.Items().Add(L"First")->OnClick = [&](TObject*) { chosen = 1; };
  menu.Items().Add(L"-");
  menu.Items().Add(L"Second")->OnClick = [&](TObject*) { chosen = 2; };
  menu.SetPopupComponent(&form);
  // Popup does not return while the menu is open, so whatever closes it must be arranged before
  // the call.
  test_support::AfterStart([] { EndMenu(); });  // dismissed: nothing runs
  // A null result means that no item was chosen.
  EXPECT_EQ(menu.Popup(10, 10), nullptr);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(chosen, 0);
}

TEST(Graphics, IconDrawsIntoABitmap) {
  TIcon icon;
  // LoadIconW returns an icon shared with the system, which must not be destroyed, so the object
  // is given a copy.
  icon.SetHandle(CopyIcon(LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION))));
  ASSERT_GT(icon.Width(), 0);
  TBitmap bmp(icon.Width(), icon.Height());
  bmp.Canvas().Brush().SetColor(clWhite);
  bmp.Canvas().FillRect(RECT{0, 0, bmp.Width(), bmp.Height()});
  bmp.Canvas().Draw(0, 0, icon);
  int changed = 0;
  // The bitmap starts out all white, so a pixel with another value was drawn by the icon. Only the
  // fact that something was drawn is tested, as the picture itself depends on the system.
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x) changed += bmp.ScanLine(y)[x] != 0xFFFFFF;
  EXPECT_GT(changed, 0);
}

}  // namespace

namespace {

TEST(Screen, FontsWorkAreaAndTheWaitCursorGuard) {
  const TStringList& fonts = Screen().Fonts();
  ASSERT_GT(fonts.Count(), 0);
  // Strictly less than zero, so the names are in order and none appears twice under the list's own
  // comparison.
  for (int i = 1; i < fonts.Count(); ++i) EXPECT_LT(fonts.Compare(fonts[i - 1], fonts[i]), 0);
  EXPECT_GE(fonts.IndexOf(u"liberation sans"), 0);  // installed by the setup
  RECT area = Screen().WorkAreaRect();
  EXPECT_GT(area.right - area.left, 0);
  EXPECT_GT(Screen().PixelsPerInch(), 0);
  {
    TWaitCursor wait;
    EXPECT_EQ(Screen().Cursor(), crHourGlass);
    { TWaitCursor nested; }
    // The inner guard has already ended here. It must put back the hourglass it found, and only
    // the end of the outer guard brings back the default cursor.
    EXPECT_EQ(Screen().Cursor(), crHourGlass);
  }
  EXPECT_EQ(Screen().Cursor(), crDefault);
}

}  // namespace

namespace {

TEST(Controls, UpDownStepsItsEditAndReportsTheDirection) {
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  auto* spin = new TUpDown(&form);
  spin->SetParent(&form);
  spin->SetRange(0, 10);
  spin->SetAssociate(edit);
  spin->SetPosition(5);
  form.Show();
  EXPECT_EQ(edit->Text(), L"5");  // the buddy shows the number
  spin->SetPosition(42);
  // The range is 0 to 10, so 42 is cut to 10, and the step below starts from there.
  EXPECT_EQ(spin->Position(), 10);  // kept in range
  std::vector<TUDBtnType> clicks;
  spin->OnClick = [&](TObject*, TUDBtnType b) { clicks.push_back(b); };
  SendMessageW(spin->Handle(), UDM_SETPOS32, 0, 7);
  // The scroll message reports 7 while the last known position is 10. The direction comes from
  // comparing the two: lower means btPrev, and the move of three counts as one click.
  SendMessageW(form.Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7), reinterpret_cast<LPARAM>(spin->Handle()));
  EXPECT_EQ(clicks, std::vector<TUDBtnType>{TUDBtnType::btPrev});
  EXPECT_EQ(spin->Position(), 7);
}

}  // namespace
