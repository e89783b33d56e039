/*
 * Gives Ombrel's dialogs their shared life cycle, keys and context help. The constructor records
 * the owner window, the current directory and the host's active child; WM_CREATE makes the dialog
 * itself the configured owner, so that a dialog opened from it stacks above, and Release puts the
 * recorded owner back. RunModal ties this together: it shows the form, hands the result to a
 * callback and releases the object on success and on exceptions. The configuration must outlive
 * the dialog, because it is read and written up to Release.
 */
#include "ombrel/dialogs/kv_dialog.h"

#include "ombrel/controls/flat_btn.h"
#include "ombrel/controls/tooltip.h"
#include "platform/components/abort.h"
#include "platform/components/application.h"
#include "platform/components/panels.h"
#include "platform/components/rich_edit.h"
#include "platform/components/window_class.h"

namespace OmbrelDialogs {

namespace {

// On success the call returns the length without the terminator; for a longer path it returns the
// size needed, so a value above MAX_PATH means the buffer holds no path. An empty result makes the
// destructor skip restoring.
std::wstring CurrentDirectory() {
  wchar_t buffer[MAX_PATH + 1];
  DWORD n = GetCurrentDirectoryW(MAX_PATH + 1, buffer);
  return n && n <= MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

}  // namespace

// Copies unit by unit; wchar_t has 16 bits on Windows, so surrogate pairs come through unchanged.
std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

comp::TPanel* NewPlainPanel(comp::TWinControl* parent, comp::TAlign align) {
  auto* p = new comp::TPanel(parent);
  p->SetParent(parent);
  p->SetBevelOuter(comp::TBevelCut::bvNone);
  p->SetShowCaption(false);
  p->SetAlign(align);
  return p;
}

TKVDialog::TKVDialog(KVTools::TDlgConfig* config) : comp::TForm(nullptr), FDlgConfig(config) {
  // Abort must not return, since config is dereferenced right below.
  if (!config) comp::Abort();
  FCurrentDir = CurrentDirectory();
  // WM_CREATE overwrites DialogOwner, so this copy is what Release restores from.
  FParentHandle = config->DialogOwner;
  FStandardColors = config->StandardColors != FALSE;
  // The host's child to give the activation back to when the dialog goes.
  if (auto* api = dynamic_cast<KVTools::TKVFormApi*>(config)) FActiveMdiChild = api->TopMdiChildHandle();
  if (!config->SmallIconName.empty())
    Icon().LoadFromResourceName(comp::ModuleInstance(), Wide(config->SmallIconName), GetSystemMetrics(SM_CXSMICON));
  SetCaption(Wide(config->DialogCaption));
  // With key preview the form sees a key before the focused control does, which Enter and Escape
  // in KeyDown depend on.
  SetKeyPreview(true);
}

TKVDialog::~TKVDialog() {
  if (FActiveMdiChild && IsWindow(FActiveMdiChild)) {
    // WM_MDIACTIVATE has to go to the MDI client window, the parent of the child windows. The
    // child may have closed while the dialog was up, hence the IsWindow test.
    HWND client = GetParent(FActiveMdiChild);
    if (client) SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(FActiveMdiChild), 0);
  }
  if (!FCurrentDir.empty()) SetCurrentDirectoryW(FCurrentDir.c_str());
}

void TKVDialog::CreateParams(comp::TCreateParams& params) {
  comp::TForm::CreateParams(params);
  // Set after the base call, which fills the structure. For a top-level window this parent becomes
  // the owner, so the dialog stays above it.
  params.WndParent = FParentHandle;
}

// The handle is read at the start, because the object may be gone once the base form's Release has
// run its course.
void TKVDialog::Release() {
  HWND self = HandleAllocated() ? Handle() : nullptr;
  FDlgConfig->DialogOwner = FParentHandle;
  // The owner is activated while this window still exists; otherwise Windows picks the next active
  // window itself, possibly one of another program.
  if (FParentHandle && IsWindow(FParentHandle)) SetActiveWindow(FParentHandle);
  if (!self) {
    delete this;
    return;
  }
  comp::TForm::Release();
  // Pumps messages until the window is gone, at most 100 rounds so that a window that stays can't
  // hang the caller. The loop uses the local handle and no member, as the object may be freed
  // within it.
  for (int i = 0; i < 100 && IsWindow(self); ++i) comp::Application().ProcessMessages();
}

void TKVDialog::DisableSystemMenu() {
  HMENU menu = GetSystemMenu(Handle(), FALSE);
  if (!menu) return;
  // Runs from the end, because a deletion shifts the later positions: removing item 4 leaves 0 to
  // 3, still to be visited, in place.
  for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i)
    if (GetMenuState(menu, i, MF_BYPOSITION) & MF_GRAYED) DeleteMenu(menu, i, MF_BYPOSITION);
}

void TKVDialog::RemoveKeyMessage() {
  MSG msg;
  // The range includes WM_CHAR, which TranslateMessage has queued for the key. At most one message
  // goes, and an empty queue changes nothing.
  PeekMessageW(&msg, GetFocus(), WM_KEYDOWN, WM_UNICHAR, PM_REMOVE);
}

void TKVDialog::ApplyColors(bool standard_colors) {
  SetColor(standard_colors ? comp::clBtnFace : comp::TColor(RGB(199, 200, 168)));
}

// Takes the same way as the system menu's Close, so WndProc sets the close result. Being posted,
// it lets the calling handler finish.
void TKVDialog::PostClose() { PostMessageW(Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }

// Centres by the window's present size, so a derived dialog must set its size before calling this.
// With an owner from 100 to 900 and a dialog 300 wide, left is 100 + (800 - 300) / 2 = 350.
void TKVDialog::DoShow() {
  comp::TForm::DoShow();
  DisableSystemMenu();
  ApplyColors(FStandardColors);
  RECT owner{}, self{};
  if (FParentHandle && GetWindowRect(FParentHandle, &owner)) {
    GetWindowRect(Handle(), &self);
    int w = self.right - self.left, h = self.bottom - self.top;
    SetBounds(owner.left + (owner.right - owner.left - w) / 2, owner.top + (owner.bottom - owner.top - h) / 2, w, h);
  }
}

void TKVDialog::DoClose(comp::TCloseAction& action) {
  comp::TForm::DoClose(action);
  // Swaps the recorded child for the topmost of its siblings, so the destructor activates the one
  // on top at closing time. A refused close, caNone, keeps the record.
  if (action != comp::TCloseAction::caNone && FActiveMdiChild && IsWindow(FActiveMdiChild))
    FActiveMdiChild = GetWindow(FActiveMdiChild, GW_HWNDFIRST);
}

void TKVDialog::KeyDown(WORD& key, comp::TShiftState shift) {
  switch (key) {
    case VK_RETURN:
      if (auto* button = dynamic_cast<OmbrelControls::TFlatBtn*>(ActiveControl())) {
        // A zero key tells the code after this, derived KeyDown overrides included, that the key
        // is used up.
        key = 0;
        RemoveKeyMessage();
        button->Click();
      } else if (ActiveControl()) {
        // Elsewhere Enter acts as Tab and moves the focus on. The key itself stays VK_RETURN, so a
        // derived KeyDown still sees it.
        PostMessageW(ActiveControl()->Handle(), WM_KEYDOWN, VK_TAB, 0);
      }
      break;
    case VK_ESCAPE:
      if (!FDontClose) {
        RemoveKeyMessage();
        PostClose();
        key = 0;
      }
      break;
    case VK_F4:
      // Compares the whole shift state, so Ctrl+Shift+F4 does not close.
      if (shift == comp::ssCtrl) PostClose();
      break;
    default: break;
  }
  comp::TForm::KeyDown(key, shift);
}

// A label without help of its own passes the request to the control it labels. Null goes through
// as null, which ShowHelp ignores.
comp::TControl* TKVDialog::HelpTarget(comp::TControl* control) {
  if (auto* label = dynamic_cast<comp::TStaticText*>(control);
      label && label->HelpKeyword().empty() && label->FocusControl())
    return label->FocusControl();
  return control;
}

void TKVDialog::ShowHelp(comp::TWinControl* control, const std::wstring& text, bool popup_only) {
  if (!FToolTip || !control) return;
  std::wstring shown = text;
  // The help keyword doubles as the help text: without a given text the search climbs from the
  // control through its parents to the first keyword that isn't empty.
  for (comp::TControl* c = control; c && shown.empty(); c = c->Parent()) shown = c->HelpKeyword();
  FToolTip->SetCenterToolTip(popup_only ? OmbrelControls::TCenterToolTip::cttSubMouse
                                        : OmbrelControls::TCenterToolTip::cttSubToolRect);
  FToolTip->SetHintHidePause(32767);
  FToolTip->SetMaxWidth(ClientWidth());
  FToolTip->SetParent(control);
  FToolTip->SetToolRect(control->ClientRect());
  FToolTip->SetWideText(shown);
  FToolTip->Show();
}

// The high bit of GetKeyState means the key is down; the mask drops the low toggle bit, which
// would otherwise count too.
static bool ModifierHeld() { return (GetKeyState(VK_SHIFT) | GetKeyState(VK_CONTROL) | GetKeyState(VK_MENU)) & 0x8000; }

void TKVDialog::WndProc(comp::TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      comp::TForm::WndProc(m);
      // From here until Release, the next dialog made from this configuration is owned by this
      // window.
      FDlgConfig->DialogOwner = Handle();
      FToolTip = new OmbrelControls::TToolTip(this);
      if (FDlgConfig->OnLinkClick)
        FToolTip->OnLinkClick = [this](const std::wstring& url) {
          std::u16string answer = FDlgConfig->OnLinkClick(std::u16string(url.begin(), url.end()));
          return std::wstring(answer.begin(), answer.end());
        };
      FToolTip->OnHideToolTip = [this](comp::TObject*) {
        // ShowHelp had moved the tip into the control it explains; hiding brings it back to the
        // form, so it isn't left attached there.
        FToolTip->SetParent(this);
        FToolTip->SetWideText(L"");
      };
      // The rich tip takes the class of a rich-edit library already loaded;
      // without one every help text would show as an empty tip.
      comp::RichEditClassName();
      FToolTip->SetToolTipStyle(OmbrelControls::TToolTipStyle::ttsRichText);
      FToolTip->SetMaxWidth(-1);
      FToolTip->SetMargin(4);
      return;
    case WM_DESTROY:
      // Cleared before the base form handles the message; help requests arriving later find a null
      // pointer and do nothing.
      delete FToolTip;
      FToolTip = nullptr;
      break;
    case WM_HELP: {
      m.Result = -1;
      auto* info = reinterpret_cast<HELPINFO*>(m.LParam);
      if (!FToolTip || FToolTip->Showing() || ModifierHeld() || info->iContextType != HELPINFO_WINDOW) return;
      auto* control = dynamic_cast<comp::TWinControl*>(HelpTarget(FindControl(static_cast<HWND>(info->hItemHandle))));
      // With F1 down the keyboard asked, and the tip is placed by the control's rectangle;
      // otherwise the mouse asked, and it goes by the pointer.
      ShowHelp(control, L"", !(GetKeyState(VK_F1) & 0x8000));
      return;
    }
    case WM_CONTEXTMENU: {
      m.Result = -1;
      if (!FToolTip || FToolTip->Showing()) return;
      // The casts to short keep the sign: on a monitor left of the primary one x can be 0xFFF6,
      // which must read as -10, not 65526.
      POINT p{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
      auto* control = dynamic_cast<comp::TWinControl*>(HelpTarget(FindControl(WindowFromPoint(p))));
      ShowHelp(control, L"", true);
      return;
    }
    case WM_GETMINMAXINFO:
      comp::TForm::WndProc(m);
      if (HandleAllocated() && (GetWindowLongW(Handle(), GWL_STYLE) & WS_THICKFRAME) && FParentHandle) {
        RECT owner;
        if (GetWindowRect(FParentHandle, &owner)) {
          auto* info = reinterpret_cast<MINMAXINFO*>(m.LParam);
          // A resizable dialog maximises over its owner instead of the whole screen, and can't be
          // dragged larger than that. The base call goes first so that it can't overwrite these
          // values.
          info->ptMaxSize = info->ptMaxTrackSize = {owner.right - owner.left, owner.bottom - owner.top};
          info->ptMaxPosition = {owner.left, owner.top};
        }
      }
      return;
    case WM_ACTIVATE:
      comp::TForm::WndProc(m);
      // A modal dialog leaves the host's frame unpainted behind it otherwise.
      if (LOWORD(m.WParam) != WA_INACTIVE)
        if (auto* api = dynamic_cast<KVTools::TKVFormApi*>(FDlgConfig)) api->RedrawFrame();
      return;
    case WM_NCACTIVATE:
      comp::TForm::WndProc(m);
      // A dialog that becomes active while minimised is restored, so the user can answer it.
      if (m.WParam && IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
      return;
    case WM_SYSCOMMAND:
      comp::TForm::WndProc(m);
      if (m.WParam == SC_CLOSE) SetModalResult(5);
      return;
    default: break;
  }
  comp::TForm::WndProc(m);
}

// The callback runs inside the try block, so an exception from it releases the dialog as well. The
// result is held in a local because the dialog is gone after Release.
int RunModal(TKVDialog* dialog, const std::function<void(int result)>& done) {
  int result;
  try {
    result = dialog->ShowModal();
    if (done) done(result);
  } catch (...) {
    dialog->Release();
    throw;
  }
  dialog->Release();
  return result;
}

}  // namespace OmbrelDialogs
