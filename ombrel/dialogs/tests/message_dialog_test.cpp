#include "ombrel/dialogs/message_dialog.h"
#include "ombrel/dialogs/settings_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ombrel/controls/beep.h"
#include "ombrel/controls/cust_btn_ctrl.h"
#include "ombrel/controls/flat_btn.h"
#include "ombrel/controls/tooltip.h"
#include "ombrel/services/clipboard_text.h"
#include "ombrel/services/sys_error_text.h"
#include "platform/components/application.h"
#include "platform/components/buttons.h"
#include "platform/components/menus.h"
#include "platform/components/panels.h"
#include "platform/components/rich_edit.h"
#include "ombrel/dialogs/tests/dialog_driver.h"
#include "platform/components/tests/test_support.h"

namespace OmbrelDialogs {
namespace {

using dialogs_test::AfterStart;
using test_support::PumpUntil;

void NoBeep(UINT) {}

class MessageDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    OmbrelControls::SetBeep(&NoBeep);
    config.DialogOwner = dialogs_test::TestOwner();
    config.DialogCaption = u"Ombrel 1.0";
    context.Config = &config;
    context.Text = [](const char16_t* name) -> std::u16string {
      std::u16string n = name;
      if (n == u"ButtonYesText") return u"&Yes";
      if (n == u"ButtonNoText") return u"&No";
      if (n == u"ButtonCancelText") return u"Cancel";
      if (n == u"DontShowAgain") return u"Do not show again";
      return u"";
    };
    SetCursorPos(1000, 1000);  // no stray mouse move over a dialog
  }
  void TearDown() override { OmbrelControls::SetBeep(nullptr); }

  // Runs act on the dialog once its modal loop runs.
  void WhenShown(std::function<void(TMessageDialog&)> act) {
    AfterStart([act] {
      HWND w = FindWindowW(L"TMessageDialog", nullptr);
      auto* d = dynamic_cast<TMessageDialog*>(comp::TWinControl::FindControl(w));
      if (!d) {
        ADD_FAILURE() << "no message dialog";
        return;
      }
      act(*d);
    });
  }

  KVTools::TDlgConfig config;
  TMessageContext context;
};

enum class Action { enter, escape, close_box, timeout, cancel_button };

void Do(TMessageDialog& d, Action a) {
  switch (a) {
    case Action::enter: test_support::PostKey(VK_RETURN); break;
    case Action::escape: test_support::PostKey(VK_ESCAPE); break;
    case Action::close_box: PostMessageW(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case Action::cancel_button: d.fbMiddle->Click(); break;
    case Action::timeout: break;
  }
}

enum Visible : unsigned { vOk = 1, vYesNo = 2, vLeft = 4, vMiddle = 8, vRight = 16 };

// The visible window that takes the mouse at a point of the form's client area.
HWND DeepestChildAt(HWND form, POINT in_form) {
  HWND at = form;
  for (;;) {
    POINT p = in_form;
    MapWindowPoints(form, at, &p, 1);
    HWND child = ChildWindowFromPointEx(at, p, CWP_SKIPINVISIBLE);
    if (!child || child == at) return at;
    at = child;
  }
}

unsigned VisibleButtons(TMessageDialog& d) {
  auto shown = [](comp::TWinControl* c) {
    RECT r, in_form;
    HWND form = GetAncestor(c->Handle(), GA_ROOT);
    GetWindowRect(c->Handle(), &r);
    GetClientRect(form, &in_form);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    // On the screen, inside the form's client area, and not covered by
    // another window of the form.
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return IsWindowVisible(c->Handle()) && r.left >= 0 && r.right <= in_form.right && r.bottom <= in_form.bottom &&
           DeepestChildAt(form, centre) == c->Handle();
  };
  unsigned v = 0;
  if (shown(d.fbOk)) v |= vOk;
  if (shown(d.btnYes) && shown(d.btnNo)) v |= vYesNo;
  if (shown(d.fbLeft)) v |= vLeft;
  if (shown(d.fbMiddle)) v |= vMiddle;
  if (shown(d.fbRight)) v |= vRight;
  return v;
}

TEST_F(MessageDialogs, EachQuestionShowsItsButtonsAndAnswers) {
  using Call = std::function<int(const TMessageContext&)>;
  struct Case {
    const char* name;
    Call call;
    unsigned visible;
    const char* default_button;
    Action action;
    int result;
  } cases[] = {
      {"AskYes Enter", [](auto& c) { return AskYes(c, u"q") ? 1 : 0; }, vYesNo, "yes", Action::enter, 1},
      {"AskYes Escape", [](auto& c) { return AskYes(c, u"q") ? 1 : 0; }, vYesNo, "yes", Action::escape, 0},
      {"AskYes timeout", [](auto& c) { return AskYesTimed(c, u"q", 1) ? 1 : 0; }, vYesNo, "yes", Action::timeout, 0},
      {"AskNo Enter", [](auto& c) { return AskNo(c, u"q") ? 1 : 0; }, vYesNo, "no", Action::enter, 1},
      {"AskNo close box", [](auto& c) { return AskNo(c, u"q") ? 1 : 0; }, vYesNo, "no", Action::close_box, 1},
      {"AskYesNoCancel Enter", [](auto& c) { return AskYesNoCancel(c, u"q"); }, vLeft | vMiddle | vRight, "left",
       Action::enter, mrYes},
      {"AskYesNoCancel Escape", [](auto& c) { return AskYesNoCancel(c, u"q"); }, vLeft | vMiddle | vRight, "left",
       Action::escape, mrClose},
      {"AskYesNoCancel Cancel", [](auto& c) { return AskYesNoCancel(c, u"q"); }, vLeft | vMiddle | vRight, "left",
       Action::cancel_button, mrCancel},
      {"AskCustom Enter", [](auto& c) { return AskCustom(c, u"q", u"Left", u"Right") ? 1 : 0; }, vLeft | vRight,
       "right", Action::enter, 1},
      {"AskCustomDlg 0 Enter", [](auto& c) { return AskCustomDlg(c, 0, u"q", u"Left", u"Right", u"", nullptr); },
       vLeft | vRight, "left", Action::enter, mrYes},
      {"ShowInfoEx close box",
       [](auto& c) {
         bool ticked = true;
         ShowInfoEx(c, u"info", u"Do not show again", 0, ticked);
         return ticked ? 1 : 0;
       },
       vOk, "ok", Action::close_box, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unsigned visible = 0;
    std::string default_button;
    WhenShown([&](TMessageDialog& d) {
      visible = VisibleButtons(d);
      comp::TWinControl* def = d.DefaultButton();
      default_button = def == d.fbOk       ? "ok"
                       : def == d.btnYes   ? "yes"
                       : def == d.btnNo    ? "no"
                       : def == d.fbLeft   ? "left"
                       : def == d.fbMiddle ? "middle"
                       : def == d.fbRight  ? "right"
                                           : "?";
      EXPECT_EQ(GetFocus(), def->Handle());
      std::string shot = c.name;
      for (char& ch : shot)
        if (ch == ' ') ch = '_';
      dialogs_test::ReviewShot(d.Handle(), shot);
      Do(d, c.action);
    });
    EXPECT_EQ(c.call(context), c.result);
    EXPECT_EQ(visible, c.visible);
    EXPECT_EQ(default_button, c.default_button);
    EXPECT_EQ(config.DialogOwner, dialogs_test::TestOwner()) << "ownership handed back";
    EXPECT_EQ(FindWindowW(L"TMessageDialog", nullptr), nullptr) << "freed";
  }
}

TEST_F(MessageDialogs, ATickedBoxIsReported) {
  WhenShown([](TMessageDialog& d) {
    EXPECT_TRUE(d.pnInput->Visible());
    d.cbHideDialog->Click();
    d.btnYes->Click();
  });
  bool ticked = false;
  EXPECT_TRUE(AskYesCheck(context, u"print?", u"Do not show again", ticked));
  EXPECT_TRUE(ticked);
}

TEST_F(MessageDialogs, InputOverTheDialogStopsTheTimeout) {
  bool stopped = false;
  WhenShown([&](TMessageDialog& d) {
    EXPECT_TRUE(d.TimerRunning());
    PostMessageW(d.reText->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    PumpUntil([&] { return !d.TimerRunning(); });
    stopped = !d.TimerRunning();
    // Past the time-out the question still waits for its answer.
    DWORD start = GetTickCount();
    PumpUntil([&] { return GetTickCount() - start > 1300; });
    d.btnYes->Click();
  });
  EXPECT_TRUE(AskYesTimed(context, u"q", 1));
  EXPECT_TRUE(stopped);
}

TEST_F(MessageDialogs, NothingShowsForAnEmptyTextOrACodeZero) {
  bool shown = false;
  int looked = 0;
  // Were one shown, this closes it.
  auto close_any = [&] {
    ++looked;
    if (HWND w = FindWindowW(L"TMessageDialog", nullptr)) {
      shown = true;
      PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
  };
  AfterStart(close_any);
  ShowInfo(context, u"");
  AfterStart(close_any);
  EXPECT_FALSE(ShowErrorCode(context, u"", 0));
  PumpUntil([&] { return looked == 2; });
  EXPECT_FALSE(shown);
}

BOOL CALLBACK CountMessageDialog(HWND w, LPARAM count) {
  wchar_t name[32];
  GetClassNameW(w, name, 32);
  if (std::wstring(name) == L"TMessageDialog" && IsWindowVisible(w)) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

TEST_F(MessageDialogs, AMessageBoxIsNotStackedOverAnother) {
  int open = 0;
  WhenShown([&](TMessageDialog& d) {
    SetActiveWindow(d.Handle());
    ASSERT_EQ(GetActiveWindow(), d.Handle());
    // Were it shown, its loop would count two boxes and close it.
    AfterStart([&] {
      EnumThreadWindows(GetCurrentThreadId(), CountMessageDialog, reinterpret_cast<LPARAM>(&open));
      if (open > 1) PostMessageW(GetActiveWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    ShowInfo(context, u"second");
    PumpUntil([&] { return open > 0; });
    d.fbOk->Click();
  });
  ShowInfo(context, u"first");
  EXPECT_EQ(open, 1);
}

TEST_F(MessageDialogs, ADialogOpenedFromADialogIsOwnedByIt) {
  HWND outer = nullptr, inner_owner = nullptr;
  WhenShown([&](TMessageDialog& d) {
    outer = d.Handle();
    EXPECT_EQ(config.DialogOwner, outer);
    AfterStart([&] {
      HWND top = GetActiveWindow();
      inner_owner = GetWindow(top, GW_OWNER);
      PostMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    AskYes(context, u"inner");
    EXPECT_EQ(config.DialogOwner, outer);
    d.btnNo->Click();
  });
  EXPECT_FALSE(AskYes(context, u"outer"));
  EXPECT_EQ(inner_owner, outer);
  EXPECT_EQ(config.DialogOwner, dialogs_test::TestOwner());
}

TEST_F(MessageDialogs, CtrlCWithoutSelectionCopiesCaptionAndText) {
  WhenShown([](TMessageDialog& d) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = 0x80;
    SetKeyboardState(state);
    PostMessageW(GetFocus(), WM_KEYDOWN, 'C', 1);
    test_support::Pump();
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
    d.fbOk->Click();
  });
  ShowInfo(context, u"line one\r\nline two");
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  std::wstring text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : L"";
  if (data) GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(text, L"Ombrel 1.0\r\n\r\nline one\r\nline two");
}

TEST_F(MessageDialogs, CustomButtonsMoveTogether) {
  int left = 0, right = 0;
  WhenShown([&](TMessageDialog& d) {
    left = d.fbLeft->Left();
    right = d.fbRight->Left();
    EXPECT_FALSE(d.fbMiddle->Visible());
    d.fbLeft->Click();
  });
  EXPECT_FALSE(AskCustom(context, u"q", u"Change", u"Keep"));
  EXPECT_EQ(left, 53);
  EXPECT_EQ(right, 207);
}

TEST_F(MessageDialogs, PlainTextIsShownAsItStands) {
  std::wstring shown;
  WhenShown([&](TMessageDialog& d) {
    shown = d.reText->Text();
    d.fbOk->Click();
  });
  ShowInfo(context, u"Is <script>x</script> & {\\rtf1 this} text?");
  EXPECT_EQ(shown, L"Is <script>x</script> & {\\rtf1 this} text?");
}

TEST_F(MessageDialogs, TheSettingsObjectsQuestionsDefaultToNoAndReportTheBox) {
  TOmbrelDialogs dialogs;
  dialogs.SetContext([this] { return context; });
  std::wstring check;
  WhenShown([](TMessageDialog&) { test_support::PostKey(VK_RETURN); });
  EXPECT_FALSE(dialogs.AskYes(u"update?"));
  WhenShown([&](TMessageDialog& d) {
    check = d.cbHideDialog->Caption();
    d.cbHideDialog->Click();
    PostMessageW(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  EXPECT_TRUE(dialogs.ShowInfoEx(u"saved", 20));
  EXPECT_EQ(check, L"Do not show again");
  // Left alone it closes itself, the box unticked.
  EXPECT_FALSE(dialogs.ShowInfoEx(u"saved", 1));
  EXPECT_FALSE(dialogs.ShowOptions(dialogs_test::TestOwner(), 0)) << "no settings object bound";
}

// The caller's procedure of the Yes button's menu: it records the commands
// and passes every message on to the dialog's own.
WNDPROC menu_previous = nullptr;
std::vector<WPARAM> menu_commands;
LRESULT CALLBACK RecordingMenuProc(HWND w, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COMMAND) menu_commands.push_back(wparam);
  return CallWindowProcW(menu_previous, w, msg, wparam, lparam);
}

HMENU BrowserMenu() {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 101, L"First browser");
  AppendMenuW(menu, MF_STRING, 102, L"Second browser");
  return menu;
}

// Drops the Yes button's menu as the split button's arrow does; inside the
// menu's loop, act chooses or dismisses.
void DropYesMenu(TMessageDialog& d, std::function<void()> act) {
  AfterStart(std::move(act));
  NMHDR header{d.btnYes->Handle(), static_cast<UINT_PTR>(GetDlgCtrlID(d.btnYes->Handle())), BCN_DROPDOWN};
  SendMessageW(GetParent(d.btnYes->Handle()), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void ChooseFirstItem() {
  HWND focus = GetFocus();
  PostMessageW(focus, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 0);
}

TEST_F(MessageDialogs, AChosenMenuItemReachesTheCallerAndCountsAsNotYes) {
  struct Case {
    const char* name;
    bool default_no;
    bool result;
  } cases[] = {{"AskWithMenu", false, false}, {"AskWithMenuDefNo", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menu_commands.clear();
    menu_previous = nullptr;
    WhenShown([](TMessageDialog& d) { DropYesMenu(d, ChooseFirstItem); });
    HMENU menu = BrowserMenu();
    bool answer = c.default_no ? AskWithMenuDefNo(context, u"open?", menu, RecordingMenuProc, &menu_previous, 0)
                               : AskWithMenu(context, u"open?", menu, RecordingMenuProc, &menu_previous, 0);
    EXPECT_EQ(answer, c.result);
    EXPECT_EQ(menu_commands, std::vector<WPARAM>{101});
    EXPECT_FALSE(IsMenu(menu)) << "the dialog destroys the menu";
  }
}

TEST_F(MessageDialogs, TheMenuDismissedTwiceLeavesTheDialogUsable) {
  menu_commands.clear();
  menu_previous = nullptr;
  WNDPROC own = nullptr, after_second = nullptr;
  int result_after = -1;
  WhenShown([&](TMessageDialog& d) {
    own = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(d.Handle(), GWLP_WNDPROC));
    DropYesMenu(d, [] { EndMenu(); });
    DropYesMenu(d, [] { EndMenu(); });
    after_second = menu_previous;
    result_after = d.ModalResult();
    d.btnYes->Click();
  });
  EXPECT_TRUE(AskWithMenu(context, u"open?", BrowserMenu(), RecordingMenuProc, &menu_previous, 0));
  // Installed once: the stored procedure is the dialog's own, never the caller's.
  EXPECT_EQ(after_second, own);
  EXPECT_EQ(result_after, mrNone);
  EXPECT_TRUE(menu_commands.empty());
}

void SetCtrl(bool down) {
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_CONTROL] = down ? 0x80 : 0;
  SetKeyboardState(state);
}

TEST_F(MessageDialogs, AcceleratorKeysClickTheFlatButtons) {
  struct Case {
    const char* name;
    WORD key;
    bool ctrl;
    bool closes;
    bool answer;  // AskCustom: true unless the left button
  } cases[] = {
      {"left's letter", 'C', false, true, false},
      {"right's letter", 'K', false, true, true},
      {"no button's letter", 'X', false, false, true},
      {"with Ctrl", 'C', true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool stayed = false;
    WhenShown([&](TMessageDialog& d) {
      SetCtrl(c.ctrl);
      test_support::PostKey(c.key);
      test_support::Pump();
      SetCtrl(false);
      stayed = d.ModalResult() == mrNone;
      if (stayed) PostMessageW(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(AskCustom(context, u"q", u"&Change", u"&Keep"), c.answer);
    EXPECT_EQ(stayed, !c.closes);
  }
}

TEST_F(MessageDialogs, AOneLineRichTextWrapsAtHalfAWideOwner) {
  std::u16string words;
  for (int i = 0; i < 60; ++i) words += u"wrapping ";
  RECT owner;
  GetWindowRect(dialogs_test::TestOwner(), &owner);
  ASSERT_GT(owner.right - owner.left, GetSystemMetrics(SM_CXSCREEN) / 2);
  int width = 0, lines = 0;
  bool last_shown = false, first_fits = false;
  WhenShown([&](TMessageDialog& d) {
    width = d.Width();
    HWND edit = d.reText->Handle();
    lines = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    int last = GetWindowTextLengthW(edit) - 2;
    POINTL at{};
    SendMessageW(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), last);
    RECT client;
    GetClientRect(edit, &client);
    last_shown = at.y >= 0 && at.y < client.bottom;
    // Every wrapped line fits the edit: the last character of the first
    // line lies inside it.
    int first_end = static_cast<int>(SendMessageW(edit, EM_LINELENGTH, 0, 0)) - 1;
    POINTL end_of_first{};
    SendMessageW(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&end_of_first), first_end);
    first_fits = end_of_first.x < client.right;
    dialogs_test::ReviewShot(d.Handle(), "one_line_rich_text");
    d.fbOk->Click();
  });
  ShowInfo(context, u"{\\rtf1\\ansi " + words + u"end\\par}");
  // Wrapped at half the owner; the dialog adds its frame.
  EXPECT_LE(width,
            (owner.right - owner.left) / 2 + 2 * (GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXDLGFRAME)));
  EXPECT_GT(lines, 1) << "wrapped";
  EXPECT_TRUE(last_shown) << "the dialog grew to the wrapped text";
  EXPECT_TRUE(first_fits) << "the lines are as wide as the edit";
}

// A line's width and the line height in a bold font of that face and size,
// as the screen measures them.
class BoldFont {
 public:
  BoldFont(const wchar_t* face, int points) : dc_(GetDC(nullptr)) {
    font_ = CreateFontW(-MulDiv(points, GetDeviceCaps(dc_, LOGPIXELSY), 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    old_ = SelectObject(dc_, font_);
  }
  ~BoldFont() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
    ReleaseDC(nullptr, dc_);
  }
  int Width(const std::wstring& line) const {
    SIZE size{};
    GetTextExtentPoint32W(dc_, line.c_str(), static_cast<int>(line.size()), &size);
    return size.cx;
  }
  int LineHeight() const {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return metrics.tmHeight + metrics.tmExternalLeading;
  }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};

TEST_F(MessageDialogs, TheTextGetsTheRoomItMeasuresInItsOwnFont) {
  const std::vector<std::wstring> lines = {L"Short", L"A rather longer middle line of the message", L"End"};
  const std::u16string plain = u"Short\r\nA rather longer middle line of the message\r\nEnd";
  // Rich text in a fixed font much larger than the control's own.
  const std::u16string rich =
      u"{\\rtf1\\ansi{\\fonttbl{\\f0\\fmodern Courier New;}}\\f0\\fs40\\b Short\\par "
      u"A rather longer middle line of the message\\par End}";
  struct Case {
    const char* name;
    std::u16string text;
    const wchar_t* face;
    int points;
    std::u16string title, check;
  } cases[] = {
      {"plain text", plain, L"Tahoma", 8, u"", u""},
      {"rich text in its own font", rich, L"Courier New", 20, u"", u""},
      {"with a title and a check box", plain, L"Tahoma", 8, u"Title", u"Do not show again"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoldFont font(c.face, c.points);
    int widest = 0;
    for (const std::wstring& line : lines) widest = std::max(widest, font.Width(line));
    int width = 0, height = 0, line_count = 0;
    bool title_shown = false, check_shown = false;
    WhenShown([&](TMessageDialog& d) {
      width = d.reText->Width();
      height = d.reText->Height();
      line_count = static_cast<int>(SendMessageW(d.reText->Handle(), EM_GETLINECOUNT, 0, 0));
      title_shown = d.pnTop->Visible();
      check_shown = d.pnInput->Visible();
      std::string shot = std::string("sized_") + c.name;
      for (char& ch : shot)
        if (ch == ' ') ch = '_';
      dialogs_test::ReviewShot(d.Handle(), shot);
      d.fbOk->Click();
    });
    ShowMessageDlg(context, nullptr, MB_ICONINFORMATION, c.title, c.text, c.check, 0, nullptr);
    // The widest line with the frame's width to spare.
    EXPECT_EQ(width, widest + 2 * (GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXDLGFRAME)));
    // An empty title or check text takes its row's height away with it.
    EXPECT_EQ(height, 3 * font.LineHeight());
    EXPECT_EQ(line_count, 3) << "no line wrapped";
    EXPECT_EQ(title_shown, !c.title.empty());
    EXPECT_EQ(check_shown, !c.check.empty());
  }
}

TEST_F(MessageDialogs, AMessageWithAHelpKeywordHasTheCaptionsHelpButton) {
  struct Case {
    const char* name;
    const wchar_t* keyword;
  } cases[] = {{"no keyword", L""}, {"a keyword", L"Why this message shows."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool button = false;
    std::wstring shown;
    WhenShown([&](TMessageDialog& d) {
      button = (GetWindowLongW(d.Handle(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP) != 0;
      // What the help button and a click on the text ask for.
      HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, 0, d.reText->Handle(), 0, {0, 0}};
      SendMessageW(d.Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
      if (*c.keyword) {
        PumpUntil([&] { return d.ToolTip()->Showing(); });
        wchar_t tip[256] = {};
        GetWindowTextW(d.ToolTip()->ContentWindow(), tip, 256);
        shown = tip;
        d.ToolTip()->Hide();
      }
      d.fbOk->Click();
    });
    auto* dialog = new TMessageDialog(context);
    dialog->SetHelpKeyword(c.keyword);
    dialog->SetupButtons(MB_ICONINFORMATION);
    dialog->SetMessageText(u"A message with help of its own.");
    EXPECT_EQ(RunModal(dialog), mrOk);
    EXPECT_EQ(button, *c.keyword != 0);
    EXPECT_EQ(shown, c.keyword);
  }
}

TEST_F(MessageDialogs, AWebLinkGoesToTheLinkHandlerAndOtherLinkTextIsOnlyShown) {
  std::vector<std::u16string> handled;
  config.OnLinkClick = [&](const std::u16string& url) {
    handled.push_back(url);
    return std::u16string();
  };
  struct Case {
    const char* name;
    std::wstring link;
    bool to_handler;
  } cases[] = {
      {"web address", L"http://example.invalid/page", true},
      {"file path", L"C:\\Windows\\notepad.exe", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handled.clear();
    std::wstring tip;
    bool hidden_by_a_move = false;
    WhenShown([&](TMessageDialog& d) {
      HWND edit = d.reText->Handle();
      int first = static_cast<int>(d.reText->Text().find(c.link));
      int last = first + static_cast<int>(c.link.size());
      // Wine drops the field form of links: the effect is set here.
      SendMessageW(edit, EM_SETSEL, first, last);
      CHARFORMAT2W format{};
      format.cbSize = sizeof format;
      format.dwMask = CFM_LINK;
      format.dwEffects = CFE_LINK;
      SendMessageW(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
      SendMessageW(edit, EM_SETSEL, 0, 0);
      POINTL at{};
      SendMessageW(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), first + 2);
      LPARAM point = MAKELPARAM(at.x + 1, at.y + 2);
      PostMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, point);
      PostMessageW(edit, WM_LBUTTONUP, 0, point);
      PumpUntil([&] { return !handled.empty() || (d.LinkToolTip() && d.LinkToolTip()->Showing()); });
      if (d.LinkToolTip() && d.LinkToolTip()->Showing()) {
        tip = d.LinkToolTip()->PlainText();
        // The mouse moving on takes the text away.
        SetCursorPos(1001, 1000);
        PostMessageW(edit, WM_MOUSEMOVE, 0, MAKELPARAM(at.x + 20, at.y + 2));
        PumpUntil([&] { return !d.LinkToolTip()->Showing(); });
        hidden_by_a_move = !d.LinkToolTip()->Showing();
        SetCursorPos(1000, 1000);
      }
      d.fbOk->Click();
    });
    std::wstring text = L"More at " + c.link + L" today.";
    ShowInfo(context, std::u16string(text.begin(), text.end()));
    EXPECT_EQ(handled, c.to_handler ? std::vector<std::u16string>{std::u16string(c.link.begin(), c.link.end())}
                                    : std::vector<std::u16string>{});
    EXPECT_EQ(tip, c.to_handler ? L"" : c.link);
    EXPECT_EQ(hidden_by_a_move, !c.to_handler);
  }
}

TEST_F(MessageDialogs, TheTextsMenuSelectsAllOrCopiesTheSelection) {
  auto texts = context.Text;
  context.Text = [texts](const char16_t* name) -> std::u16string {
    std::u16string n = name;
    if (n == u"MenuItemSelectAll") return u"Select everything";
    if (n == u"MenuItemCopySelection") return u"Copy this";
    return texts(name);
  };
  struct Case {
    const char* name;
    int downs;          // to the item
    DWORD first, last;  // the selection afterwards; beyond the text: its end mark too
    const wchar_t* clipboard;
  } cases[] = {
      {"select all", 1, 0, 14, L"before"},
      {"copy", 2, 4, 7, L"two"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrTools::SetClipboardText(u"before", nullptr);
    std::wstring select_caption, copy_caption;
    DWORD first = 0, last = 0;
    WhenShown([&](TMessageDialog& d) {
      HWND edit = d.reText->Handle();
      SendMessageW(edit, EM_SETSEL, 4, 7);
      AfterStart([&c] {
        HWND focus = GetFocus();
        for (int i = 0; i < c.downs; ++i) PostMessageW(focus, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 0);
      });
      RECT r;
      GetWindowRect(edit, &r);
      SendMessageW(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(r.left + 5, r.top + 5));
      select_caption = d.miSelectAll->Caption;
      copy_caption = d.miCopySelection->Caption;
      SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
      d.fbOk->Click();
    });
    ShowInfo(context, u"one two three");
    EXPECT_EQ(select_caption, L"Select everything");
    EXPECT_EQ(copy_caption, L"Copy this");
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    std::wstring text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : L"";
    if (data) GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(text, c.clipboard);
  }
}

TEST_F(MessageDialogs, AnErrorCodeShowsTheSystemsTextInTheFormatInBold) {
  std::vector<std::u16string> converted;
  context.HtmlToRtf = [&](const std::u16string& html) {
    converted.push_back(html);
    return u"{\\rtf1\\ansi converted\\par}";
  };
  const std::u16string system = StrTools::GetSysErrorText(ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(system.empty());
  std::wstring shown;
  WhenShown([&](TMessageDialog& d) {
    shown = d.reText->Text();
    d.fbOk->Click();
  });
  EXPECT_TRUE(ShowErrorCode(context, u"Could not <i>open</i>: %s", ERROR_FILE_NOT_FOUND));
  ASSERT_EQ(converted.size(), 1u);
  EXPECT_EQ(converted[0], u"<b>Could not <i>open</i>: " + system + u"</b>");
  EXPECT_EQ(shown.substr(0, 9), L"converted") << "shown as rich text";
}

}  // namespace
}  // namespace OmbrelDialogs
