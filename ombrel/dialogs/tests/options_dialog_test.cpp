/*
 * Drives the real options dialog from inside its own modal loop and checks both what it shows and
 * what reaches the settings. A test sets option values on ini, adjusts texts or the answers of the
 * seams, and calls Run, which queues a callback and then blocks until the dialog closes. That
 * callback, or something it queues, must close the dialog, or Run would not return. Questions and
 * notices open in a nested loop, so their answers are queued before the action that brings them
 * up. The settings are compared after Run has returned.
 */
#include "ombrel/dialogs/options_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/form_host.h"
#include "host/testing/temp_folder.h"
#include "ombrel/controls/beep.h"
#include "ombrel/controls/cust_btn_ctrl.h"
#include "ombrel/controls/edit_ex.h"
#include "ombrel/controls/flat_btn.h"
#include "ombrel/controls/hot_label.h"
#include "ombrel/controls/tooltip.h"
#include "ombrel/dialogs/tests/dialog_driver.h"
#include "ombrel/services/font_names.h"
#include "ombrel/varn_api.h"
#include "platform/components/application.h"
#include "platform/components/common_controls.h"
#include "platform/components/lists.h"
#include "platform/components/panels.h"
#include "platform/components/rich_edit.h"
#include "platform/components/tests/test_support.h"

namespace OmbrelDialogs {
namespace {

using dialogs_test::AfterStart;
using OmbrelControls::TCheckBoxState;
using test_support::PumpUntil;

void NoBeep(UINT) {}
// Answers each load request with no module, so the tests do not depend on what is installed on the
// machine.
HMODULE NoVarn(const wchar_t*) { return nullptr; }

// Stands in for the settings object's own prompts: messages vanish and questions are answered with
// false. No window comes from here, so a TMessageDialog found by the tests was put up by the code
// under test.
class NoDialogs : public Ombrel::TSettingsDialogs {
 public:
  void ShowInfo(const std::u16string&) override {}
  void ShowError(const std::u16string&) override {}
  bool AskYes(const std::u16string&) override { return false; }
  bool ShowInfoEx(const std::u16string&, int) override { return false; }
  bool ShowOptions(HWND, int) override { return false; }
  void ShowHelp(HWND, const std::u16string&) override {}
};

// Copies unit by unit, which loses nothing on Windows, where wchar_t and char16_t are both 16 bits
// wide.
std::u16string U16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }

// Runs act on the message dialog the options dialog puts up next.
void AnswerQuestion(std::function<void(TMessageDialog&)> act, int tries = 100) {
  // The callback runs after AnswerQuestion has returned, so act and tries are captured by value.
  // Each miss queues a new look with one try less: the default of 100 gives up to 101 looks before
  // the test fails.
  AfterStart([act, tries] {
    HWND w = FindWindowW(L"TMessageDialog", nullptr);
    auto* d = dynamic_cast<TMessageDialog*>(comp::TWinControl::FindControl(w));
    // Existing is not enough: act clicks buttons, so it waits until the question is on the screen.
    if (d && IsWindowVisible(w)) act(*d);
    else if (tries > 0) AnswerQuestion(act, tries - 1);
    else {
      ADD_FAILURE() << "no question";
      // Cancel closes the options without asking, so the test goes on.
      HWND options = FindWindowW(L"TOptionsDialog", nullptr);
      if (auto* o = dynamic_cast<TOptionsDialog*>(comp::TWinControl::FindControl(options))) o->fbCancel->Click();
    }
  });
}

// Runs f once the question is gone and the options dialog's own loop runs
// again (the question's release pumps messages before its caller goes on):
// no message dialog at two polls in a row, and the dialog's result unset.
void WhenSettled(TOptionsDialog* d, std::function<void()> f, int quiet = 0, int tries = 100) {
  // A busy poll sets quiet back to 0. With the polls idle, busy, idle, idle, f runs at the fourth,
  // since only there was the poll before it idle too.
  AfterStart([=] {
    bool idle = !FindWindowW(L"TMessageDialog", nullptr) && d->ModalResult() == mrNone;
    if (idle && quiet >= 1) f();
    else if (tries > 0) WhenSettled(d, f, idle ? quiet + 1 : 0, tries - 1);
    else ADD_FAILURE() << "the question stays";
  });
}

class OptionsDialogs : public ::testing::Test {
 protected:
  // The loader stub goes in before the settings object is built, and TearDown takes it out only
  // after that object is gone, so the object spends its whole life under the stub.
  void SetUp() override {
    OmbrelControls::SetBeep(&NoBeep);
    Ombrel::SetVarnLoader(&NoVarn);
    // The settings object gets a bare pointer to no_dialogs. That member is declared before ini
    // and so would be destroyed after it.
    ini = std::make_unique<Ombrel::TVarnIni>(Ombrel::TSettingsSystem::Real(), &no_dialogs);
    ini->FormApi().DialogOwner = dialogs_test::TestOwner();
    ini->FormApi().DialogCaption = u"Ombrel 1.0";
    ini->FTimeoutSeconds.Value = 30;
    ini->FCacheDays.Value = 1;
    ini->FZoomValue.Value = 100;
    ini->FFontName.Value = u"Tahoma";  // not installed under Wine: nothing selected
    // WinSock loaded and three checks at secComplete show as ticked boxes. The test that unticks
    // WinSock counts on this start.
    ini->FLoadWinSock.Value = true;
    ini->FWantFraudChecks.Value = Ombrel::secComplete;
    ini->FWantBlacklist.Value = Ombrel::secComplete;
    ini->FWarnExtensions.Value = Ombrel::secComplete;
    ini->FLocalIni = u"C:\\ProgramData\\Velmora Mail\\Ombrel.ini";
    ini->FAdminIni = u"C:\\Program Files\\Ombrel\\Ombrel.ini";
    // Points into ini, so context is usable only while ini lives.
    context.Config = &ini->FormApi();
    // A name that is not in texts gives an empty string, as a missing translation would. Tests add
    // a text to the map to switch on what depends on it.
    context.Text = [this](const char16_t* name) -> std::u16string {
      auto it = texts.find(name);
      return it == texts.end() ? u"" : it->second;
    };
    // The seams capture this and read the fixture's members when called, so a test can change an
    // answer between two runs without setting the seam again.
    seams.BrowserMajorVersion = [this] { return browser_major; };
    seams.BrowseForFolder = [this](HWND, const std::u16string& start) {
      browse_start = start;
      // An empty picked_folder plays the user cancelling the folder picker.
      return picked_folder;
    };
    seams.LookUpHost = [this](const std::u16string& host) {
      looked_up.push_back(host);
      // An empty host_answer means that the host is unknown.
      return host_answer;
    };
    // Without a system proxy the dialog has nothing to offer in the proxy edit. The test for that
    // offer sets its own seam.
    seams.SystemProxy = [] { return std::u16string(); };
    // The tooltip tests post their own mouse moves, so the real pointer is parked at a fixed
    // place.
    SetCursorPos(1000, 1000);
  }
  void TearDown() override {
    OmbrelControls::SetBeep(nullptr);
    ini.reset();
    Ombrel::SetVarnLoader(nullptr);
  }

  // The dialog's result; act runs once it shows, on the page named.
  bool Run(std::function<void(TOptionsDialog&)> act, int page = 0) {
    // Queued before the dialog opens, because ShowOptionsDialog returns only after it has closed.
    // act is copied into the callback.
    AfterStart([act] {
      HWND w = FindWindowW(L"TOptionsDialog", nullptr);
      auto* d = dynamic_cast<TOptionsDialog*>(comp::TWinControl::FindControl(w));
      if (!d) {
        ADD_FAILURE() << "no options dialog";
        // Leaves only the callback. With no dialog open there is nothing to close.
        return;
      }
      act(*d);
    });
    return ShowOptionsDialog(*ini, context, page, seams);
  }

  std::map<std::u16string, std::u16string> texts{
      {u"ButtonYesText", u"&Yes"},
      {u"ButtonNoText", u"&No"},
      {u"ButtonCancelText", u"Cancel"},
      {u"ButtonChangeText", u"&Change"},
      {u"TimeoutCaption", u"&Timeout [s]"},
      {u"OptionsEditToolTip", u"Fixed by the file %s"},
      {u"AllowBypassCaption", u"(bypass allowed)"},
      {u"ProxyHint", u"host:port"},
      {u"ProxyError", u"The proxy is unknown. Keep it?"},
      {u"StatusBarHint", u"Settings take effect now."},
      {u"SaveOptionsConfirmation", u"Save the changes?"},
      {u"InvalidFolderWarning", u"That folder cannot take the cache."},
      {u"LoadWinSockCaption", u"Keep &WinSock loaded"},
      {u"TitleWarning", u"Warning:"},
  };
  NoDialogs no_dialogs;
  std::unique_ptr<Ombrel::TVarnIni> ini;
  TMessageContext context;
  TOptionsSeams seams;
  int browser_major = 6;
  std::u16string picked_folder, browse_start, host_answer;
  std::vector<std::u16string> looked_up;
};

// The ways to leave the dialog. The last one presses Escape, cancels the question that follows,
// checks that the dialog is still there and then closes it with OK.
enum class Close { ok, cancel, close_yes, close_no, escape_cancel_then_ok };

// Both a spin edit and a three-state box are changed, and both must follow the result: kept when
// Run returns true, untouched when it returns false. OK without a change also returns false.
TEST_F(OptionsDialogs, ValuesReachTheSettingsOnlyWhenKept) {
  struct Case {
    const char* name;
    bool change;
    Close close;
    bool result;
  } cases[] = {
      {"OK without a change", false, Close::ok, false},
      {"OK after a change", true, Close::ok, true},
      {"Cancel after a change", true, Close::cancel, false},
      {"close box after a change, Yes to saving", true, Close::close_yes, true},
      {"close box after a change, No to saving", true, Close::close_no, false},
      {"Escape after a change, Cancel in the question", true, Close::escape_cancel_then_ok, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have written 45 and the medium level, so both options start afresh.
    ini->FTimeoutSeconds.Value = 30;
    ini->FWantFraudChecks.Value = Ombrel::secComplete;
    bool stayed_open = false;
    bool result = Run([&](TOptionsDialog& d) {
      EXPECT_EQ(d.seTimeout->Value(), 30);
      EXPECT_FALSE(d.Modified());
      if (c.change) {
        d.seTimeout->SetValue(45);
        d.cbFraudChecks->SetState(TCheckBoxState::cbGrayed);
        EXPECT_TRUE(d.Modified());
      }
      switch (c.close) {
        case Close::ok: d.fbOk->Click(); break;
        case Close::cancel: d.fbCancel->Click(); break;
        case Close::close_yes:
        case Close::close_no:
          // Queued first, then the close command is posted, so this callback returns before the
          // question opens. The left button is Yes and the right one No.
          AnswerQuestion([&](TMessageDialog& q) { (c.close == Close::close_yes ? q.fbLeft : q.fbRight)->Click(); });
          PostMessageW(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
          break;
        case Close::escape_cancel_then_ok: {
          // The act callback has returned by the time the question is answered, so the later
          // lambdas take the pointer by value rather than refer to the parameter d.
          TOptionsDialog* dialog = &d;
          AnswerQuestion([dialog, &stayed_open](TMessageDialog& q) {
            q.fbMiddle->Click();
            // Clicking the middle button only starts the question's closing. The dialog is looked
            // at once its own loop runs again, as its state would mean little before that.
            WhenSettled(dialog, [dialog, &stayed_open] {
              stayed_open = IsWindowVisible(dialog->Handle()) && dialog->ModalResult() == mrNone;
              dialog->fbOk->Click();
            });
          });
          // The key must arrive through the focused control, as it does when a user is editing a
          // value.
          SetFocus(d.seTimeout->Handle());
          test_support::PostKey(VK_ESCAPE);
          break;
        }
      }
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(ini->FTimeoutSeconds.Value, c.result ? 45 : 30);
    // A grey box is the medium level.
    EXPECT_EQ(ini->FWantFraudChecks.Value, c.result ? Ombrel::secMedium : Ombrel::secComplete);
    if (c.close == Close::escape_cancel_then_ok) EXPECT_TRUE(stayed_open);
    // The owner in the settings must be the same after each way of closing.
    EXPECT_EQ(ini->FormApi().DialogOwner, dialogs_test::TestOwner());
  }
}

// Options of several kinds are set away from the fixture's start, read in the controls, changed
// there and read back from the settings. The blacklist level is left alone, to show that an
// untouched grey box keeps secMedium.
TEST_F(OptionsDialogs, EveryOptionIsShownAndWrittenBack) {
  Ombrel::TVarnIni& v = *ini;
  v.FActiveContent.Value = true;
  v.FWantBlacklist.Value = Ombrel::secMedium;
  v.FWarnExtensions.Value = Ombrel::secOff;
  v.FLocalIPAddresses.Value = u"10.0.0.1";
  v.FPageHeader.Value = u"Header";
  v.FShortUrlInfo.Value = true;
  v.FZoomValue.Value = 110;
  comp::TStringList families;
  // Two families are needed: the first is the option's start and the second is chosen in the list.
  // Without them the test has nothing to compare, so it stops here.
  ASSERT_GT(StrTools::GetFontFamilies(&families), 1);
  v.FFontName.Value = families[0];
  std::wstring bypass;
  texts[u"ReadMoreUrl"] = u"http://example.invalid/security";
  std::vector<std::u16string> links;
  // Takes the place of opening a browser: the address is only recorded, and an empty string is
  // returned.
  ini->FormApi().OnLinkClick = [&](const std::u16string& url) {
    links.push_back(url);
    return std::u16string();
  };
  EXPECT_TRUE(Run([&](TOptionsDialog& d) {
    d.hlReadMore->Click();
    EXPECT_TRUE(d.cbActiveContent->Checked());
    EXPECT_EQ(d.cbBlacklistChecks->CheckState(), TCheckBoxState::cbGrayed);
    EXPECT_EQ(d.cbExtensionChecks->CheckState(), TCheckBoxState::cbUnchecked);
    // The bypass text goes with the grey box: the blacklist level is secMedium and gets a caption,
    // while the fraud level is secComplete and its caption stays empty.
    bypass = d.stBlacklistBypass->Caption();
    EXPECT_EQ(d.stFraudBypass->Caption(), L"");
    EXPECT_EQ(d.edLocalIPAddresses->Text(), L"10.0.0.1");
    EXPECT_EQ(d.seZoom->Value(), 110);
    // A missing interface text leaves the design caption.
    std::vector<std::wstring> headings;
    // Static texts with a FocusControl are labels of an edit or a list. Those without one are the
    // headings, collected here in the panel's order.
    for (int i = 0; i < d.pnDisplay->ControlCount(); ++i)
      if (auto* s = dynamic_cast<comp::TStaticText*>(d.pnDisplay->Controls(i)); s && !s->FocusControl())
        headings.push_back(s->Caption());
    EXPECT_EQ(headings, (std::vector<std::wstring>{L"Image Handling:", L"Default Font:"}));
    EXPECT_EQ(U16(d.cbxFontName->Item(d.cbxFontName->ItemIndex())), families[0]);
    // The family is looked up by name, so the test does not need the list to have the same order
    // as families.
    d.cbxFontName->SetItemIndex(d.cbxFontName->IndexOf(std::wstring(families[1].begin(), families[1].end())));
    const POINT face{1, 348 - 2};  // the button row
    dialogs_test::ReviewShot(d.Handle(), "options_display", face);
    d.pcOptions->SetActivePageIndex(1);
    dialogs_test::ReviewShot(d.Handle(), "options_security", face);
    // The grey state's text explains itself at the mouse; an empty one does not.
    auto hover = [&](comp::TControl* c) {
      // The move is posted to the panel, with a point relative to the panel, because a control's
      // Left and Top count from its parent. The point is the control's centre.
      PostMessageW(d.pnSecurity->Handle(), WM_MOUSEMOVE, 0,
                   MAKELPARAM(c->Left() + c->Width() / 2, c->Top() + c->Height() / 2));
      test_support::Pump();
      return d.PendingToolTipControl();
    };
    EXPECT_EQ(hover(d.stBlacklistBypass), d.stBlacklistBypass);
    EXPECT_EQ(hover(d.stFraudBypass), nullptr);
    d.cbActiveContent->SetChecked(false);
    d.cbExtensionChecks->SetState(TCheckBoxState::cbChecked);
    d.edLocalIPAddresses->SetText(L"10.0.0.2");
    d.edPageHeader->SetText(L"Other");
    d.cbShortUrlInfo->SetChecked(false);
    d.seZoom->SetValue(90);
    d.fbOk->Click();
  }));
  EXPECT_EQ(bypass, L"(bypass allowed)");
  EXPECT_EQ(links, std::vector<std::u16string>{u"http://example.invalid/security"}) << "read more";
  EXPECT_FALSE(v.FActiveContent.Value);
  // Not changed in the dialog: grey must map back to the level it came from.
  EXPECT_EQ(v.FWantBlacklist.Value, Ombrel::secMedium);
  EXPECT_EQ(v.FWarnExtensions.Value, Ombrel::secComplete);
  EXPECT_EQ(v.FLocalIPAddresses.Value, u"10.0.0.2");
  EXPECT_EQ(v.FPageHeader.Value, u"Other");
  EXPECT_FALSE(v.FShortUrlInfo.Value);
  EXPECT_EQ(v.FZoomValue.Value, 90);
  EXPECT_EQ(v.FFontName.Value, families[1]);
}

// The override flag decides which file the tip names: ovrAdmin gives FAdminIni and ovrLocal gives
// FLocalIni. Both the label and the control must lead to the tip, although both are disabled.
// Nothing can be changed, so OK returns false.
TEST_F(OptionsDialogs, AFixedOptionIsDisabledAndNamesItsFile) {
  ini->FTimeoutSeconds.OverrideFlag = Ombrel::ovrAdmin;
  ini->FCacheDays.OverrideFlag = Ombrel::ovrLocal;
  texts[u"OptionsHelpHint"] = u"How the options work.";
  struct Seen {
    bool enabled = true, label_enabled = true;
    std::wstring pending, label_pending, shown;
    // Far outside the tolerance of 1, so the check fails if the position was never measured.
    int centre_offset = 1000;  // of the tip from the control's line
  } timeout, days;
  bool help_below_button = false;
  EXPECT_FALSE(Run([&](TOptionsDialog& d) {
    auto look = [&](OmbrelControls::TSpinEdEx* control, Seen& seen) {
      seen.enabled = control->Enabled();
      comp::TStaticText* label = nullptr;
      // The label is found through its FocusControl, the link between a text and the control it
      // belongs to.
      for (int i = 0; i < d.pnDisplay->ControlCount(); ++i)
        if (auto* s = dynamic_cast<comp::TStaticText*>(d.pnDisplay->Controls(i)); s && s->FocusControl() == control)
          label = s;
      // Leaves only this lambda. The values in seen then keep their defaults, which fail the
      // checks after Run.
      ASSERT_NE(label, nullptr);
      seen.label_enabled = label->Enabled();
      auto hover = [&](comp::TControl* c) {
        PostMessageW(d.pnDisplay->Handle(), WM_MOUSEMOVE, 0,
                     MAKELPARAM(c->Left() + c->Width() / 2, c->Top() + c->Height() / 2));
        test_support::Pump();
        return d.PendingToolTipText();
      };
      seen.label_pending = hover(label);
      seen.pending = hover(control);
      // The hover only makes the tip pending. Its text and place can be read once it shows.
      PumpUntil([&] { return d.ToolTip()->Showing(); });
      wchar_t tip[256] = {};
      GetWindowTextW(d.ToolTip()->ContentWindow(), tip, 256);
      seen.shown = tip;
      RECT at{}, line{};
      GetWindowRect(d.ToolTip()->Handle(), &at);
      GetWindowRect(control->Handle(), &line);
      // Compares the middle of the tip with the middle of the control in screen units. A tip from
      // 100 to 120 beside a control from 101 to 121 gives 110 - 111 = -1. The halves are whole
      // numbers, hence the tolerance of 1.
      seen.centre_offset = (at.top + at.bottom) / 2 - (line.top + line.bottom) / 2;
      // Hidden before the next look, whose wait for a showing tip would otherwise end at once on
      // this one.
      d.ToolTip()->Hide();
      // Away from it the pending tip goes.
      PostMessageW(d.pnDisplay->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 300));
      test_support::Pump();
    };
    look(d.seTimeout, timeout);
    look(d.seCacheDays, days);
    EXPECT_EQ(d.PendingToolTipControl(), nullptr);
    // The help button's tip keeps its place below the button.
    d.fbHelp->Click();
    PumpUntil([&] { return d.ToolTip()->Showing(); });
    RECT tip{}, button{};
    GetWindowRect(d.ToolTip()->Handle(), &tip);
    GetWindowRect(d.fbHelp->Handle(), &button);
    help_below_button = d.ToolTip()->Showing() && tip.top >= button.bottom;
    d.ToolTip()->Hide();
    d.fbOk->Click();
  }));
  // The %s in the text is filled with an arrow and the path, not with the path alone.
  const std::wstring admin = L"Fixed by the file => C:\\Program Files\\Ombrel\\Ombrel.ini";
  const std::wstring local = L"Fixed by the file => C:\\ProgramData\\Velmora Mail\\Ombrel.ini";
  EXPECT_FALSE(timeout.enabled);
  EXPECT_FALSE(timeout.label_enabled);
  EXPECT_EQ(timeout.label_pending, admin);
  EXPECT_EQ(timeout.pending, admin);
  EXPECT_EQ(timeout.shown, admin);
  EXPECT_FALSE(days.enabled);
  EXPECT_EQ(days.pending, local);
  EXPECT_EQ(days.shown, local);
  // A disabled option's tip is centred on its line, whatever tip showed before.
  EXPECT_LE(std::abs(timeout.centre_offset), 1);
  EXPECT_LE(std::abs(days.centre_offset), 1);
  EXPECT_TRUE(help_below_button);
}

// Version 6 limits the zoom to 80 to 120 and version 7 widens it to 10 to 1000, in steps of 10
// each time. At version 9 the ClearType box is also disabled, and its tag goes from 0 to -1.
TEST_F(OptionsDialogs, ZoomRangeAndClearTypeFollowTheBrowserVersion) {
  struct Case {
    int major;
    int zoom_min, zoom_max;
    bool clear_type_enabled;
    int clear_type_tag;
  } cases[] = {{6, 80, 120, true, 0}, {7, 10, 1000, true, 0}, {9, 10, 1000, false, -1}};
  texts[u"ClearTypeHint"] = u"The browser smooths the fonts itself.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.major);
    // Read through the seam when the dialog is built, so it must be set before Run.
    browser_major = c.major;
    Run([&](TOptionsDialog& d) {
      EXPECT_EQ(d.seZoom->MinValue(), c.zoom_min);
      EXPECT_EQ(d.seZoom->MaxValue(), c.zoom_max);
      EXPECT_EQ(d.seZoom->Increment(), 10);
      EXPECT_EQ(d.cbClearType->Enabled(), c.clear_type_enabled);
      EXPECT_EQ(d.Tag(d.cbClearType), c.clear_type_tag);
      // A box disabled for the browser's sake says why at the mouse.
      comp::TControl* box = d.cbClearType;
      PostMessageW(d.pnDisplay->Handle(), WM_MOUSEMOVE, 0,
                   MAKELPARAM(box->Left() + box->Width() / 2, box->Top() + box->Height() / 2));
      test_support::Pump();
      // An enabled box has no tip even though the hint text is there for all three cases.
      EXPECT_EQ(d.PendingToolTipText(), c.clear_type_enabled ? L"" : L"The browser smooths the fonts itself.");
      d.fbCancel->Click();
    });
  }
}

// With host:8080 in the edit only host may be looked up, while the option gets the whole text. A
// known host leads to a notice with one button, an unknown one to a question: Yes saves, No
// returns to the dialog.
TEST_F(OptionsDialogs, AChangedProxyIsLookedUpWithoutItsPort) {
  struct Case {
    const char* name;
    const char16_t* answer;
    bool keep_unknown;
    bool result;
  } cases[] = {
      {"known host", u"proxy.test", false, true},
      {"unknown host kept", u"", true, true},
      {"unknown host refused", u"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases that keep the proxy write it to the settings, so each case starts from none.
    ini->FProxyServer.Value.clear();
    ini->FProxyState.Value = false;
    looked_up.clear();
    host_answer = c.answer;
    std::wstring question;
    bool on_proxy = false;
    bool result = Run([&](TOptionsDialog& d) {
      TOptionsDialog* dialog = &d;
      EXPECT_EQ(d.GetProxyText(), u"");
      d.cbProxyState->SetChecked(true);
      // The hint is real text in the edit, yet GetProxyText must not take it for a proxy, as the
      // next check shows.
      EXPECT_EQ(d.edProxyServer->Text(), L"host:port") << "the hint";
      EXPECT_EQ(d.GetProxyText(), u"");
      d.edProxyServer->SetText(L"host:8080");
      // The variables of the test body outlive Run and may be held by reference. The pointer
      // dialog is local to the act callback and is therefore copied.
      AnswerQuestion([&, dialog](TMessageDialog& q) {
        question = q.reText->Text();
        if (!*c.answer) {
          (c.keep_unknown ? q.btnYes : q.btnNo)->Click();
          if (!c.keep_unknown)
            WhenSettled(dialog, [dialog, &on_proxy] {
              // The dialog was opened on page 0, so page 2 and the focus show that the dialog
              // itself led the user back to the proxy.
              on_proxy = dialog->pcOptions->ActivePageIndex() == 2 && GetFocus() == dialog->edProxyServer->Handle();
              dialog->fbCancel->Click();
            });
        } else {
          q.fbOk->Click();
        }
      });
      d.fbOk->Click();
    });
    EXPECT_EQ(result, c.result);
    // One entry: the host is looked up once for each OK.
    EXPECT_EQ(looked_up, std::vector<std::u16string>{u"host"});
    EXPECT_EQ(U16(question), *c.answer ? u"Settings take effect now." : u"The proxy is unknown. Keep it?");
    EXPECT_EQ(ini->FProxyServer.Value, c.result ? u"host:8080" : u"");
    if (!c.result) EXPECT_TRUE(on_proxy) << "the proxy edit gets the focus";
  }
}

// An empty cache path option with a roaming cache shows the roaming folder, marked and in grey.
// That shown text is no user input, so it must not count as a change of the path.
TEST_F(OptionsDialogs, ARoamingCacheIsShownGreyAndNotWrittenBack) {
  ini->FCachePath.Value = u"";
  ini->FRoamCache = u"C:\\Users\\roam\\cache";
  EXPECT_TRUE(Run([&](TOptionsDialog& d) {
    EXPECT_EQ(d.edCachePath->Text(), L"C:\\Users\\roam\\cache (roaming)");
    EXPECT_TRUE(d.IsRoamingCache());
    EXPECT_EQ(d.edCachePath->Font().Color(), comp::clGrayText);
    EXPECT_FALSE(d.CachePathChanged());
    // A change elsewhere makes OK write the settings. Without it the empty path below would prove
    // nothing.
    d.seTimeout->SetValue(31);
    d.fbOk->Click();
  }));
  EXPECT_EQ(ini->FCachePath.Value, u"");
  EXPECT_EQ(ini->FTimeoutSeconds.Value, 31);
}

// The picked folder is taken without its final backslash if a file can be created in it. Otherwise
// the old path stays, with a warning in the refused case and silently after a cancel. A null shown
// stands for the temporary folder.
TEST_F(OptionsDialogs, TheFolderPickerRefusesAFolderThatTakesNoFile) {
  TempFolder temp{"ombrel_options"};
  struct Case {
    const char* name;
    std::u16string picked;
    const wchar_t* shown;
    bool warned;
  } cases[] = {
      {"writable", std::u16string(temp.path().begin(), temp.path().end()) + u"\\", nullptr, false},
      {"missing", u"C:\\no\\such\\folder\\", L"C:\\old", true},
      {"cancelled", u"", L"C:\\old", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ini->FCachePath.Value = u"C:\\old";
    picked_folder = c.picked;
    std::wstring shown, warning;
    Run([&](TOptionsDialog& d) {
      // Queued only where a warning is due, because AnswerQuestion fails the test when no question
      // comes.
      if (c.warned)
        AnswerQuestion([&](TMessageDialog& q) {
          warning = q.reText->Text();
          q.fbOk->Click();
        });
      SetFocus(d.edCachePath->Handle());
      // Typing in this edit opens the folder picker instead of entering the letter: after a cancel
      // the text is still C:\old, without an x.
      PostMessageW(d.edCachePath->Handle(), WM_CHAR, 'x', 0);
      // Waits for the picker and, where one is due, for the warning to be answered, so the text is
      // read after both.
      PumpUntil([&] { return !browse_start.empty() && (!c.warned || !warning.empty()); });
      test_support::Pump();
      shown = d.edCachePath->Text();
      d.fbCancel->Click();
    });
    // The picker starts in the old path with a backslash added.
    EXPECT_EQ(browse_start, u"C:\\old\\");
    // The wait above ends when this is no longer empty, so the next case must begin with it empty.
    browse_start.clear();
    EXPECT_EQ(shown, c.shown ? std::wstring(c.shown) : std::wstring(temp.path().begin(), temp.path().end()));
    EXPECT_EQ(warning, c.warned ? L"That folder cannot take the cache." : L"");
    WIN32_FIND_DATAA found;
    // The trial file's name begins with TMP. An invalid handle means that no such file is left in
    // the folder.
    HANDLE find = FindFirstFileA((temp.path() + "\\TMP*").c_str(), &found);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE) << "the probe file was deleted";
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
  }
}

// Change unticks WinSock together with the fraud, blacklist and extension checks. Cancel ticks
// WinSock again and leaves the checks as they were. The mailto check stays ticked in both cases.
TEST_F(OptionsDialogs, UntickingKeepWinSockAsksAndMayUntickTheNetworkChecks) {
  struct Case {
    const char* name;
    bool change;
    bool keep_loaded, checks_ticked;
  } cases[] = {{"Change", true, false, false}, {"Cancel", false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the Change case these starts are the opposite of what is expected, and mailto is so in
    // both cases, so values that were never read make the test fail.
    bool keep = true, fraud = true, blacklist = true, extensions = true, mailto = false;
    Run([&](TOptionsDialog& d) {
      TOptionsDialog* dialog = &d;
      d.pcOptions->SetActivePageIndex(2);
      d.cbMailToChecks->SetChecked(true);
      AnswerQuestion([&, dialog](TMessageDialog& q) {
        EXPECT_FALSE(q.fbMiddle->Visible());
        EXPECT_EQ(q.fbLeft->Caption(), L"&Change");
        (c.change ? q.fbLeft : q.fbRight)->Click();
        // The boxes are read only when the question has closed and the dialog has had time to act
        // on the answer.
        WhenSettled(dialog, [&, dialog] {
          keep = dialog->cbLoadWinSock->Checked();
          fraud = dialog->cbFraudChecks->CheckState() == TCheckBoxState::cbChecked;
          blacklist = dialog->cbBlacklistChecks->CheckState() == TCheckBoxState::cbChecked;
          extensions = dialog->cbExtensionChecks->CheckState() == TCheckBoxState::cbChecked;
          mailto = dialog->cbMailToChecks->Checked();
          dialog->fbCancel->Click();
        });
      });
      // As the mouse does it, so the box reports a user's change.
      HWND box = d.cbLoadWinSock->Handle();
      LPARAM centre = MAKELPARAM(5, d.cbLoadWinSock->Height() / 2);
      PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, centre);
      PostMessageW(box, WM_LBUTTONUP, 0, centre);
    });
    EXPECT_EQ(keep, c.keep_loaded);
    EXPECT_EQ(fraud, c.checks_ticked);
    EXPECT_EQ(blacklist, c.checks_ticked);
    EXPECT_EQ(extensions, c.checks_ticked);
    EXPECT_TRUE(mailto) << "the mailto check needs no network";
    EXPECT_TRUE(ini->FLoadWinSock.Value) << "Cancel keeps the settings";
  }
}

// Answers every message box that shows with its OK button while the test
// runs, keeping its text.
class Notices {
 public:
  Notices() { Poll(texts_, stop_); }
  ~Notices() { *stop_ = true; }
  const std::vector<std::wstring>& Texts() const { return *texts_; }

 private:
  static void Poll(std::shared_ptr<std::vector<std::wstring>> texts, std::shared_ptr<bool> stop) {
    AfterStart([texts, stop] {
      if (*stop) return;
      HWND w = FindWindowW(L"TMessageDialog", nullptr);
      auto* d = dynamic_cast<TMessageDialog*>(comp::TWinControl::FindControl(w));
      // An unset result means that the box has not been answered yet. Without this check a box
      // that is still closing could be recorded twice.
      if (d && IsWindowVisible(w) && d->ModalResult() == mrNone) {
        texts->push_back(d->reText->Text());
        d->fbOk->Click();
      }
      Poll(texts, stop);
    });
  }
  std::shared_ptr<std::vector<std::wstring>> texts_ = std::make_shared<std::vector<std::wstring>>();
  std::shared_ptr<bool> stop_ = std::make_shared<bool>(false);
};

// A click on the box as the mouse gives it, so the box reports a user's change.
void ClickBox(OmbrelControls::TCustCheckBox* box) {
  HWND w = box->Handle();
  LPARAM centre = MAKELPARAM(5, box->Height() / 2);
  PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  PostMessageW(w, WM_LBUTTONUP, 0, centre);
}

// The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 0x20,
// or 32 ms.
void PumpFor(DWORD ms) {
  DWORD start = GetTickCount();
  PumpUntil([&] { return GetTickCount() - start > ms; });
}

// A notice is due when a box comes to differ from its option, not at each click. ClearType
// switched on and back gives one notice for two clicks, and WinSock gives one when it is ticked
// while the option is off.
TEST_F(OptionsDialogs, ChangingWhatTakesARestartSaysSo) {
  texts[u"RestartHint"] = u"This takes effect after a restart.";
  using Box = OmbrelControls::TCustCheckBox* TOptionsDialog::*;
  // The case names its box by a pointer to member, since the dialog does not exist until Run.
  struct Case {
    const char* name;
    Box box;
    int page;
    bool clear_type, load_winsock;
    int clicks;
  } cases[] = {
      {"ClearType switched", &TOptionsDialog::cbClearType, 0, false, true, 1},
      {"ClearType switched and back", &TOptionsDialog::cbClearType, 0, false, true, 2},
      {"WinSock kept loaded again", &TOptionsDialog::cbLoadWinSock, 2, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ini->FClearType.Value = c.clear_type;
    ini->FLoadWinSock.Value = c.load_winsock;
    Notices notices;
    Run([&](TOptionsDialog& d) {
      d.pcOptions->SetActivePageIndex(c.page);
      for (int i = 0; i < c.clicks; ++i) {
        // Taken before the click, so the wait looks for a new notice and not for one from an
        // earlier click.
        size_t before = notices.Texts().size();
        ClickBox(d.*c.box);
        // Back in the options' own loop, a notice answered or none shown.
        PumpUntil([&] { return notices.Texts().size() > before; });
        // Leaves time for the notice to finish closing and for an unexpected second one to turn
        // up.
        PumpFor(300);
      }
      d.fbCancel->Click();
    });
    // Only a state that differs from the option needs the restart.
    EXPECT_EQ(notices.Texts(), std::vector<std::wstring>{L"This takes effect after a restart."});
  }
}

// An empty proxy edit is filled with the system's proxy when the focus arrives while Tab, Enter or
// the left mouse button is held. A focus moved by the program fills in nothing, and a proxy of the
// user's own is kept.
TEST_F(OptionsDialogs, TheProxyEditOffersTheSystemsProxyWhenTheUserEntersIt) {
  seams.SystemProxy = [] { return std::u16string(u"sysproxy.test:3128"); };
  struct Case {
    const char* name;
    int key;  // held while the focus moves; 0: the program moves it
    const char16_t* own;
    const wchar_t* shown;
  } cases[] = {
      {"by Tab", VK_TAB, u"", L"sysproxy.test:3128"},
      {"by Enter", VK_RETURN, u"", L"sysproxy.test:3128"},
      {"by the mouse", VK_LBUTTON, u"", L"sysproxy.test:3128"},
      {"by the program", 0, u"", L""},
      {"with a proxy of its own", VK_TAB, u"own.test:8080", L"own.test:8080"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ini->FProxyServer.Value = c.own;
    ini->FProxyState.Value = *c.own != 0;
    std::wstring shown;
    // Starts that no whole selection can have, so an unanswered EM_GETSEL cannot pass the checks.
    DWORD first = 1, last = 0;
    Run([&](TOptionsDialog& d) {
      d.pcOptions->SetActivePageIndex(2);
      BYTE state[256];
      GetKeyboardState(state);
      // The high bit marks a key as down in the thread's key table. It is set only around
      // SetFocus, so later messages do not see a held key.
      if (c.key) state[c.key] = 0x80;
      SetKeyboardState(state);
      SetFocus(d.edProxyServer->Handle());
      if (c.key) state[c.key] = 0;
      SetKeyboardState(state);
      test_support::Pump();
      shown = d.edProxyServer->Text();
      SendMessageW(d.edProxyServer->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&first),
                   reinterpret_cast<LPARAM>(&last));
      d.fbCancel->Click();
    });
    EXPECT_EQ(shown, c.shown);
    // An offered proxy is selected whole, so typing replaces it.
    bool offered = c.key && !*c.own;
    if (offered) EXPECT_EQ(first, 0u);
    if (offered) EXPECT_EQ(last, shown.size());
    EXPECT_EQ(ini->FProxyServer.Value, c.own) << "Cancel keeps the settings";
  }
}

// Inserted at the caret, p would make hopst:port. The text must be p alone, in the normal colour,
// and the box must stay ticked.
TEST_F(OptionsDialogs, TypingOverTheProxyHintReplacesIt) {
  ini->FProxyServer.Value.clear();
  ini->FProxyState.Value = true;
  std::wstring hint, typed;
  bool grey = false, ticked = false;
  Run([&](TOptionsDialog& d) {
    d.pcOptions->SetActivePageIndex(2);
    hint = d.edProxyServer->Text();
    grey = d.edProxyServer->Font().Color() == comp::clGrayText;
    SetFocus(d.edProxyServer->Handle());
    SendMessageW(d.edProxyServer->Handle(), EM_SETSEL, 2, 2);
    PostMessageW(d.edProxyServer->Handle(), WM_CHAR, 'p', 0);
    test_support::Pump();
    typed = d.edProxyServer->Text();
    ticked = d.cbProxyState->Checked();
    EXPECT_EQ(d.edProxyServer->Font().Color(), comp::clWindowText);
    d.fbCancel->Click();
  });
  EXPECT_EQ(hint, L"host:port");
  EXPECT_TRUE(grey);
  EXPECT_EQ(typed, L"p");
  EXPECT_TRUE(ticked);
}

// Opens the dialog over a host window with MDI children. It may show while the focus is in the
// active reader or on the button panel, but not from the status bar.
TEST_F(OptionsDialogs, OverTheHostsWindowTheFocusMustBeInTheActiveChild) {
  FormHost host;
  host.script.dialog_button = 0;  // the host leaves the dialogs alone
  const FormHost::MdiFixture& mdi = host.mdi();
  // Kept before Initialize is given the host's frame, and put back right after it.
  HWND application = comp::Application().Handle();
  ini->FormApi().Initialize(host.frame());
  // The tests' other windows stay owned as they were.
  comp::Application().SetHandle(application);
  struct Case {
    const char* name;
    HWND focus;
    bool shown;
  } cases[] = {
      {"in the active reader", mdi.reader_pane, true},
      {"on the button panel while a reader is active", mdi.panel_button, true},
      {"on the status bar", mdi.status_bar, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ini->FormApi().DialogOwner = mdi.frame;
    SendMessageW(mdi.client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(mdi.reader), 0);
    SetFocus(c.focus);
    // A case means nothing if the focus did not land where it says, so the test stops.
    ASSERT_EQ(GetFocus(), c.focus);
    bool shown = false, looked = false;
    AfterStart([&] {
      looked = true;
      if (auto* d =
              dynamic_cast<TOptionsDialog*>(comp::TWinControl::FindControl(FindWindowW(L"TOptionsDialog", nullptr)))) {
        shown = true;
        d->fbCancel->Click();
      }
    });
    // Both a refused and a cancelled dialog return false. Only shown tells them apart.
    EXPECT_FALSE(ShowOptionsDialog(*ini, context, 0, seams));
    // A refused dialog runs no loop, so the callback may still be queued. It refers to locals of
    // this loop and must run before they go.
    PumpUntil([&] { return looked; });
    EXPECT_EQ(shown, c.shown);
  }
  // The frame belongs to host, which ends with this test, so the owner is set back before that.
  ini->FormApi().DialogOwner = dialogs_test::TestOwner();
}

// The second call is made while the first dialog is open and must return false at once. second
// starts as true, so a call that never happened fails the test.
TEST_F(OptionsDialogs, OneOptionsDialogAtATime) {
  bool second = true;
  Run([&](TOptionsDialog& d) {
    second = ShowOptionsDialog(*ini, context, 0, seams);
    d.fbCancel->Click();
  });
  EXPECT_FALSE(second);
}

}  // namespace
}  // namespace OmbrelDialogs
