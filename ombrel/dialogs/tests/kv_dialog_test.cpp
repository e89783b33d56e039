#include "ombrel/dialogs/kv_dialog.h"

#include <gtest/gtest.h>

#include <functional>

#include "host/form_host.h"
#include "ombrel/controls/tooltip.h"
#include "ombrel/dialogs/message_layout.h"
#include "platform/components/abort.h"
#include "platform/components/application.h"
#include "platform/components/buttons.h"
#include "platform/components/edits.h"
#include "ombrel/dialogs/tests/dialog_driver.h"
#include "platform/components/tests/test_support.h"

namespace OmbrelDialogs {
namespace {

using dialogs_test::AfterStart;
using test_support::PumpUntil;

void SetKeys(std::initializer_list<int> down) {
  BYTE state[256];
  GetKeyboardState(state);
  for (int k : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_F1}) state[k] = 0;
  for (int k : down) state[k] = 0x80;
  SetKeyboardState(state);
}

// A sizeable dialog with two edits and a Cancel button.
struct Dialog {
  explicit Dialog(KVTools::TDlgConfig& config) : form(new TKVDialog(&config)) {
    form->SetBounds(0, 0, 300, 200);
    first = new comp::TEdit(form);
    first->SetParent(form);
    first->SetBounds(10, 10, 100, 22);
    first->SetTabStop(true);
    first->SetHelpKeyword(L"The first edit");
    second = new comp::TEdit(form);
    second->SetParent(form);
    second->SetBounds(10, 40, 100, 22);
    second->SetTabStop(true);
    cancel = new comp::TButton(form);
    cancel->SetParent(form);
    cancel->SetBounds(10, 80, 80, 26);
    cancel->SetModalResult(mrCancel);
    form->SetActiveControl(first);
  }
  int Run(std::function<void()> act) {
    AfterStart(std::move(act));
    int result = form->ShowModal();
    form->Release();
    return result;
  }
  TKVDialog* form;
  comp::TEdit *first, *second;
  comp::TButton* cancel;
};

class BaseForm : public ::testing::Test {
 protected:
  void SetUp() override {
    config.DialogOwner = dialogs_test::TestOwner();
    config.DialogCaption = u"Ombrel 1.0";
    SetKeys({});
  }
  void TearDown() override { SetKeys({}); }
  KVTools::TDlgConfig config;
};

TEST_F(BaseForm, ClosingGivesTheSystemCloseResultAndCancelItsOwn) {
  struct Case {
    const char* name;
    std::function<void(Dialog&)> act;
    int result;
  } cases[] = {
      {"close box", [](Dialog& d) { PostMessageW(d.form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }, mrClose},
      {"Escape", [](Dialog&) { test_support::PostKey(VK_ESCAPE); }, mrClose},
      {"Cancel button", [](Dialog& d) { d.cancel->Click(); }, mrCancel},
      {"Ctrl+F4",
       [](Dialog&) {
         SetKeys({VK_CONTROL});
         PostMessageW(GetFocus(), WM_KEYDOWN, VK_F4, 1);
       },
       mrClose},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d(config);
    EXPECT_EQ(d.Run([&] { c.act(d); }), c.result);
    SetKeys({});
    EXPECT_EQ(config.DialogOwner, dialogs_test::TestOwner());
  }
}

TEST_F(BaseForm, EscapeLeavesADialogThatMustNotCloseButCtrlF4Closes) {
  Dialog d(config);
  d.form->SetDontClose(true);
  bool open_after_escape = false;
  int result = d.Run([&] {
    test_support::PostKey(VK_ESCAPE);
    test_support::Pump();
    open_after_escape = IsWindowVisible(d.form->Handle()) && d.form->ModalResult() == mrNone;
    SetKeys({VK_CONTROL});
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_F4, 1);
  });
  EXPECT_TRUE(open_after_escape);
  EXPECT_EQ(result, mrClose);
}

TEST_F(BaseForm, EnterInAnEditMovesTheFocusOn) {
  Dialog d(config);
  HWND focus_after = nullptr, second = d.second->Handle();  // the controls go with the dialog
  d.Run([&] {
    ASSERT_EQ(GetFocus(), d.first->Handle());
    test_support::PostKey(VK_RETURN);
    PumpUntil([&] { return GetFocus() != d.first->Handle(); });
    focus_after = GetFocus();
    d.cancel->Click();
  });
  EXPECT_EQ(focus_after, second);
}

TEST_F(BaseForm, ContextHelpShowsTheKeywordUnlessAModifierIsHeld) {
  Dialog d(config);
  bool with_shift = true, plain = false;
  d.Run([&] {
    HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, 0, d.first->Handle(), 0, {0, 0}};
    SetKeys({VK_SHIFT});
    EXPECT_EQ(SendMessageW(d.form->Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), -1);
    test_support::Pump();
    with_shift = d.form->ToolTip()->Showing();
    SetKeys({});
    SendMessageW(d.form->Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    PumpUntil([&] { return d.form->ToolTip()->Showing(); });
    plain = d.form->ToolTip()->Showing();
    d.form->ToolTip()->Hide();
    d.cancel->Click();
  });
  EXPECT_FALSE(with_shift);
  EXPECT_TRUE(plain);
}

TEST_F(BaseForm, AResizableDialogMaximisesOverItsOwner) {
  Dialog d(config);
  RECT maximised{}, owner{};
  d.Run([&] {
    ShowWindow(d.form->Handle(), SW_MAXIMIZE);
    // On a loaded display the new placement can arrive a few messages later.
    PumpUntil([&] {
      RECT now{}, over{};
      GetWindowRect(d.form->Handle(), &now);
      GetWindowRect(dialogs_test::TestOwner(), &over);
      return EqualRect(&now, &over) != FALSE;
    });
    GetWindowRect(d.form->Handle(), &maximised);
    d.cancel->Click();
  });
  GetWindowRect(dialogs_test::TestOwner(), &owner);
  EXPECT_EQ(maximised.left, owner.left);
  EXPECT_EQ(maximised.top, owner.top);
  EXPECT_EQ(maximised.right, owner.right);
  EXPECT_EQ(maximised.bottom, owner.bottom);
}

TEST_F(BaseForm, TheCurrentDirectoryComesBack) {
  wchar_t before[MAX_PATH], after[MAX_PATH], windows[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, before);
  GetWindowsDirectoryW(windows, MAX_PATH);
  Dialog d(config);
  d.Run([&] {
    SetCurrentDirectoryW(windows);
    d.cancel->Click();
  });
  GetCurrentDirectoryW(MAX_PATH, after);
  EXPECT_STREQ(after, before);
}

TEST_F(BaseForm, TheHostsTopMostChildIsActiveAgainAfterTheDialog) {
  FormHost host;
  host.script.dialog_button = 0;  // the host leaves the dialogs alone
  const FormHost::MdiFixture& mdi = host.mdi();
  KVTools::TKVFormApi api;
  HWND application = comp::Application().Handle();
  api.Initialize(host.frame());
  comp::Application().SetHandle(application);  // the tests' other windows stay owned as they were
  api.DialogOwner = dialogs_test::TestOwner();
  SendMessageW(mdi.client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(mdi.reader), 0);
  auto* form = new TKVDialog(&api);
  form->SetBounds(0, 0, 300, 200);
  dialogs_test::AfterStart([&] {
    // Meanwhile the folder is made active and the editor put on top.
    SendMessageW(mdi.client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(mdi.folder), 0);
    SetWindowPos(mdi.editor, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    form->PostClose();
  });
  EXPECT_EQ(RunModal(form), mrClose);
  HWND active = reinterpret_cast<HWND>(SendMessageW(mdi.client, WM_MDIGETACTIVE, 0, 0));
  EXPECT_EQ(active, mdi.editor) << "the child on top when the dialog closed";
}

TEST_F(BaseForm, AMissingConfigurationIsTheSilentAbort) { EXPECT_THROW(TKVDialog(nullptr), comp::EAbort); }

}  // namespace
}  // namespace OmbrelDialogs
