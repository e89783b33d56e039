/*
 * Drives real forms with posted keys, clicks and window messages, and checks modal results, focus,
 * tab order, events and lifetime. ShowModal does not return until the form has closed, so a modal
 * test hands its actions to AfterStart before the call, and nests a second AfterStart where one
 * step must follow another. The tests without a modal loop post a key and then pump the queue
 * before they look at the focus. Many of them share the Dialog fixture, whose buttons carry
 * distinct modal results, so the result tells which button ended the dialog.
 */
#include "platform/components/forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/components/application.h"
#include "platform/components/buttons.h"
#include "platform/components/edits.h"
#include "platform/components/panels.h"
#include "platform/components/tests/test_support.h"

using namespace comp;
using test_support::AfterStart;
using test_support::PostKey;
using test_support::Pump;
using test_support::PumpUntil;

namespace {

// A dialog: an edit with the focus, OK (default, 1), Cancel (cancel, 2), Yes (6).
struct Dialog {
  TForm* form = new TForm(nullptr);
  TEdit* edit = new TEdit(form);
  TButton* ok = new TButton(form);
  TButton* cancel = new TButton(form);
  TButton* yes = new TButton(form);
  Dialog() {
    form->SetBorderStyle(TFormBorderStyle::bsDialog);
    form->SetClientSize(300, 120);
    for (TWinControl* c : std::initializer_list<TWinControl*>{edit, ok, cancel, yes}) c->SetParent(form);
    edit->SetBounds(10, 10, 200, 22);
    ok->SetBounds(10, 60, 75, 25);
    ok->SetText(L"OK");
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel->SetBounds(100, 60, 75, 25);
    cancel->SetText(L"Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    yes->SetBounds(190, 60, 75, 25);
    // The ampersand makes Y the accelerator that the Alt+Y case relies on.
    yes->SetText(L"&Yes");
    yes->SetModalResult(mrYes);
    form->SetActiveControl(edit);
  }
  // The controls have the form as their owner and go with it, so they must not be deleted
  // separately.
  ~Dialog() { delete form; }
};

TEST(ModalForm, EnterEscapeAndButtonsEndShowModalWithTheirResults) {
  struct Case {
    const char* name;
    std::function<void(Dialog&)> act;
    int expected;
  } cases[] = {
      {"Enter in the edit presses the default button", [](Dialog&) { PostKey(VK_RETURN); }, mrOk},
      {"Escape presses the cancel button", [](Dialog&) { PostKey(VK_ESCAPE); }, mrCancel},
      {"a click on a button", [](Dialog& d) { PostMessageW(d.yes->Handle(), BM_CLICK, 0, 0); }, mrYes},
      {"its accelerator, Alt+Y", [](Dialog& d) { PostMessageW(GetFocus(), WM_SYSCHAR, L'y', 0x20000001); }, mrYes},
      {"Enter on a focused button presses that one",
       [](Dialog& d) {
         // Moving the focus first is what changes the answer: the same Enter gives mrOk while the
         // edit has the focus.
         d.yes->SetFocus();
         PostKey(VK_RETURN);
       },
       mrYes},
      {"the close box", [](Dialog& d) { PostMessageW(d.form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }, mrCancel},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so that no modal result or focus carries over. The queued lambda
    // refers to d and c, which both outlive the ShowModal call.
    Dialog d;
    AfterStart([&] { c.act(d); });
    EXPECT_EQ(d.form->ShowModal(), c.expected) << c.name;
    EXPECT_FALSE(d.form->Visible()) << c.name;
  }
}

TEST(Form, TheButtonThatTakesEnterLooksLikeTheDefault) {
  Dialog d;
  d.form->Show();
  // The mask strips the other style bits, so that only the kind of button is compared.
  auto style = [](TButton* b) { return GetWindowLongW(b->Handle(), GWL_STYLE) & BS_TYPEMASK; };
  d.edit->SetFocus();
  EXPECT_EQ(style(d.ok), BS_DEFPUSHBUTTON);
  // A focused button takes the default look away from OK. The edit is no button, so focusing it
  // again gives the look back to OK.
  d.yes->SetFocus();
  EXPECT_EQ(style(d.yes), BS_DEFPUSHBUTTON);
  EXPECT_EQ(style(d.ok), BS_PUSHBUTTON);
  d.edit->SetFocus();
  EXPECT_EQ(style(d.ok), BS_DEFPUSHBUTTON);
  EXPECT_EQ(style(d.yes), BS_PUSHBUTTON);
}

TEST(ModalForm, KeyPreviewSeesKeysBeforeTheDialogKeys) {
  Dialog d;
  std::vector<WORD> seen;
  d.form->SetKeyPreview(true);
  d.form->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
    seen.push_back(key);
    if (key == VK_ESCAPE) {
      key = 0;  // eaten: the cancel button must not see it
      // The result names the path taken: mrIgnore comes from this handler, while mrCancel would
      // mean that Escape had still reached the Cancel button.
      d.form->SetModalResult(mrIgnore);
    }
  };
  AfterStart([] { PostKey(VK_ESCAPE); });
  EXPECT_EQ(d.form->ShowModal(), mrIgnore);
  EXPECT_EQ(seen, std::vector<WORD>{VK_ESCAPE});
}

TEST(ModalForm, CloseQueryCanKeepTheFormOpenAndTheOwnerIsDisabledMeanwhile) {
  // Declared before the dialog, so it is destroyed after it and its window outlives the form that
  // it owns.
  TForm owner(nullptr);
  owner.HandleNeeded();
  owner.Show();
  Dialog d;
  d.form->SetParentWindow(owner.Handle());
  int asked = 0;
  // Starts as true, so the check below also fails if the close query never runs.
  bool owner_enabled_inside = true;
  d.form->OnCloseQuery = [&](TObject*, bool& can_close) {
    owner_enabled_inside = IsWindowEnabled(owner.Handle()) != FALSE;
    // Refuses the first close and allows the second: the Cancel click makes asked 1, and 1 > 1 is
    // false; the OK click makes it 2, and the form closes with mrOk.
    can_close = ++asked > 1;
  };
  AfterStart([&] {
    PostMessageW(d.cancel->Handle(), BM_CLICK, 0, 0);
    // Nested so that the OK click is posted after the Cancel click, whose close has to be refused
    // first.
    AfterStart([&] { PostMessageW(d.ok->Handle(), BM_CLICK, 0, 0); });
  });
  EXPECT_EQ(d.form->ShowModal(), mrOk);
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(owner_enabled_inside);
  EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
}

TEST(ModalForm, OwnerWindowDestroyedMeanwhileEndsWithCancel) {
  // The host's window that was active gets the activation back afterwards.
  HWND active =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(active && owner);
  SetActiveWindow(active);
  Dialog d;
  d.form->SetParentWindow(owner);
  AfterStart([owner] { DestroyWindow(owner); });  // takes the owned form's window along
  EXPECT_EQ(d.form->ShowModal(), mrCancel);
  EXPECT_FALSE(d.form->HandleAllocated());  // no new window for a form that is gone
  DestroyWindow(active);
}

TEST(Form, TabAndShiftTabFollowTheTabOrderSkippingWhatCannotTakeFocus) {
  TForm form(nullptr);
  form.SetClientSize(300, 200);
  auto* first = new TEdit(&form);
  auto* panel = new TPanel(&form);  // no tab stop: passes the focus into its children
  auto* inner = new TEdit(&form);
  auto* disabled = new TEdit(&form);
  auto* no_stop = new TButton(&form);
  auto* last = new TButton(&form);
  first->SetParent(&form);
  panel->SetParent(&form);
  inner->SetParent(panel);
  disabled->SetParent(&form);
  no_stop->SetParent(&form);
  last->SetParent(&form);
  disabled->SetEnabled(false);
  no_stop->SetTabStop(false);
  // The order becomes last, first, panel with inner inside it, disabled, no_stop. Starting at
  // first, Tab goes to inner, passes over disabled and no_stop, wraps round to last and comes back
  // to first.
  last->SetTabOrder(0);  // now first in the tab order
  form.Show();
  first->SetFocus();
  Pump();
  ASSERT_EQ(GetFocus(), first->Handle());

  std::vector<HWND> order;
  for (int i = 0; i < 3; ++i) {
    PostKey(VK_TAB);
    // The posted key has to be handled before the focus is read, or the list would hold the window
    // from before the move.
    Pump();
    order.push_back(GetFocus());
  }
  EXPECT_EQ(order, (std::vector<HWND>{inner->Handle(), last->Handle(), first->Handle()}));
  EXPECT_EQ(form.ActiveControl(), first);
  // Steps back by one, from first at position 1 to last at position 0.
  PostKey(VK_TAB, true);
  Pump();
  // Shift is let go again, so that keys posted later do not count as shifted.
  test_support::SetShift(false);
  EXPECT_EQ(form.ActiveControl(), last);
}

TEST(Form, TabAfterAWindowedControlWasFreed) {
  TForm form(nullptr);
  auto* a = new TEdit(&form);
  auto* gone = new TEdit(&form);
  auto* b = new TEdit(&form);
  for (TEdit* e : {a, gone, b}) e->SetParent(&form);
  form.Show();
  a->SetFocus();
  Pump();
  delete gone;  // leaves the tab order with its window
  // It was third, at 2; with the freed edit out of the list it moves up to 1, next after a.
  EXPECT_EQ(b->TabOrder(), 1);
  PostKey(VK_TAB);
  Pump();
  EXPECT_EQ(GetFocus(), b->Handle());
}

TEST(Form, EnterAndExitFollowTheFocus) {
  TForm form(nullptr);
  auto* a = new TEdit(&form);
  auto* b = new TEdit(&form);
  a->SetParent(&form);
  b->SetParent(&form);
  b->SetTop(30);
  std::vector<std::string> events;
  a->OnEnter = [&](TObject*) { events.push_back("enter a"); };
  a->OnExit = [&](TObject*) { events.push_back("exit a"); };
  b->OnEnter = [&](TObject*) { events.push_back("enter b"); };
  form.Show();
  a->SetFocus();
  b->SetFocus();
  Pump();
  EXPECT_EQ(events, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
}

TEST(Form, ReleaseFreesTheFormFromTheQueue) {
  // Static so that the two lambdas without captures can reach it. It keeps its value if the test
  // is repeated, hence the reset on the next line.
  static bool destroyed;
  destroyed = false;
  auto* form = new TForm(nullptr);
  form->OnDestroy = [](TObject*) { destroyed = true; };
  form->Show();
  // Only queues the freeing: the form still exists when this returns and goes away while messages
  // are pumped. It must not be deleted here as well.
  form->Release();
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(PumpUntil([] { return destroyed; }));
}

TEST(Form, HelpKeyOrButtonReportsTheNearestHelpKeyword) {
  Dialog d;
  d.form->SetHelpKeyword(L"dialog");
  d.edit->SetHelpKeyword(L"the-edit");
  std::vector<std::wstring> keywords;
  d.form->OnHelp = [&](TObject*, TControl*, const std::wstring& keyword, bool&) { keywords.push_back(keyword); };
  d.form->Show();
  // The casts give the list a single element type. The edit answers with its own keyword; OK has
  // none, so the search goes up to the form and finds "dialog".
  for (TWinControl* c : {static_cast<TWinControl*>(d.edit), static_cast<TWinControl*>(d.ok)}) {
    HELPINFO info{sizeof info, HELPINFO_WINDOW, 0, c->Handle(), 0, {0, 0}};
    SendMessageW(d.form->Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  }
  EXPECT_EQ(keywords, (std::vector<std::wstring>{L"the-edit", L"dialog"}));
}

}  // namespace

namespace {

// A form made a child of a host window, as a viewer form is: keys come
// through the host's loop (plain dispatch), and the key preview still works.
TEST(Form, ChildFormInAHostWindowPreviewsKeysFromTheHostsLoop) {
  TForm host(nullptr);
  host.Show();
  struct ChildForm : TForm {
    HWND host_window;
    ChildForm(HWND h) : TForm(nullptr), host_window(h) {}
    void CreateParams(TCreateParams& p) override {
      // The base class fills the parameters first; the lines below then replace its styles and
      // parent, and would be overwritten if they came earlier.
      TForm::CreateParams(p);
      p.Style = WS_CHILD | WS_CLIPCHILDREN;
      p.ExStyle = 0;
      p.WndParent = host_window;
    }
  } child(host.Handle());
  auto* edit = new TEdit(&child);
  edit->SetParent(&child);
  child.SetKeyPreview(true);
  std::vector<WORD> seen;
  child.OnKeyDown = [&](TObject*, WORD& key, TShiftState) { seen.push_back(key); };
  child.SetBounds(0, 0, 200, 100);
  child.Show();
  EXPECT_TRUE(IsChild(host.Handle(), child.Handle()));
  EXPECT_NE(GetFocus(), edit->Handle());  // showing did not take the focus
  EXPECT_EQ(GetParentForm(edit), &child);
  // Made by hand and dispatched straight to the edit, so the form can see the key only through the
  // edit's window procedure.
  MSG msg{edit->Handle(), WM_KEYDOWN, VK_F5, 1, 0, {0, 0}};
  DispatchMessageW(&msg);  // the host's loop: no CN_KEYDOWN first
  EXPECT_EQ(seen, std::vector<WORD>{VK_F5});
}

}  // namespace

namespace {

// A memo that wants returns keeps Enter; Tab and Escape still work the dialog.
TEST(ModalForm, MemoKeepsEnterButNotEscape) {
  Dialog d;
  auto* memo = new TMemo(d.form);
  memo->SetParent(d.form);
  memo->SetBounds(10, 35, 200, 20);
  memo->SetTabOrder(0);
  d.form->SetActiveControl(memo);
  std::wstring text_when_escaped;
  AfterStart([&] {
    PostKey(VK_RETURN);
    AfterStart([&] {
      // Read in a second step, once Enter has had its effect and before Escape closes the form.
      text_when_escaped = memo->Text();
      PostKey(VK_ESCAPE);
    });
  });
  EXPECT_EQ(d.form->ShowModal(), mrCancel);
  // The line break shows that the memo took Enter as text; had the key pressed OK, the result
  // would have been mrOk.
  EXPECT_EQ(text_when_escaped, L"\r\n");

  TStringList lines;
  // The form is hidden but not freed after ShowModal, so the memo can still be used.
  lines.SetCommaText(u"one,two");
  memo->SetLines(lines);
  // The break stands between the lines, with none after the last one.
  EXPECT_EQ(memo->Text(), L"one\r\ntwo");
  EXPECT_EQ(memo->Lines().Count(), 2);
}

}  // namespace
