/*
 * Runs a top-level window: it turns border settings into window styles, places and shows itself,
 * keeps a nested message loop while modal, and tracks which control has the focus. Close asks
 * CloseQuery and OnClose and then carries out the chosen action; on a modal form it just sets a
 * result, which the loop in ShowModal sees and hands to CloseModal for the same questions.
 * SetActiveControl moves the system focus, while SetFocusedControl records where it went and sends
 * the exit and enter notices. WndProc feeds dialog keys, activation, closing and deferred deletion
 * into these paths.
 */
#include "platform/components/forms.h"

#include <stdexcept>
#include <vector>

#include "platform/components/application.h"
#include "platform/components/buttons.h"

namespace comp {

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  // The base version is named on purpose: the override in this class would take the hiding path
  // through DoHide.
  TControl::SetVisible(false);
  SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
  // The handler runs first, while the controls and the window can still be used.
  if (OnDestroy) OnDestroy(this);
  active_control_ = nullptr;
  DestroyComponents();  // owned controls go while the form is still a form
  while (ControlCount()) delete Controls(ControlCount() - 1);
  DestroyHandle();
}

void TForm::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  // Plain assignment, not |=, discards the style bits the base class chose; the border style alone
  // decides from here.
  p.Style = WS_CLIPCHILDREN;
  p.ExStyle = 0;
  switch (border_style_) {
    case TFormBorderStyle::bsNone: p.Style |= WS_POPUP; break;
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsToolWindow: p.Style |= WS_CAPTION | WS_BORDER; break;
    case TFormBorderStyle::bsSizeable:
    case TFormBorderStyle::bsSizeToolWin: p.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case TFormBorderStyle::bsDialog:
      p.Style |= WS_POPUP | WS_CAPTION;
      p.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
  }
  if (border_style_ == TFormBorderStyle::bsToolWindow || border_style_ == TFormBorderStyle::bsSizeToolWin)
    p.ExStyle |= WS_EX_TOOLWINDOW;
  if (border_style_ != TFormBorderStyle::bsNone && (border_icons_ & biSystemMenu)) {
    p.Style |= WS_SYSMENU;
    // A dialog border never gets minimise and maximise boxes, whatever border_icons_ holds.
    bool dialog = border_style_ == TFormBorderStyle::bsDialog;
    if (!dialog && (border_icons_ & biMinimize)) p.Style |= WS_MINIMIZEBOX;
    if (!dialog && (border_icons_ & biMaximize)) p.Style |= WS_MAXIMIZEBOX;
    // The system shows the help button only without minimise and maximise boxes.
    if (border_icons_ & biHelp) p.ExStyle |= WS_EX_CONTEXTHELP;
  }
  if (!Enabled()) p.Style |= WS_DISABLED;
  // Owned by the form of the owner component, when it has a window.
  p.WndParent = ParentWindow();
  if (!p.WndParent)
    if (auto* o = dynamic_cast<TWinControl*>(Owner()); o && o->HandleAllocated()) {
      TForm* f = GetParentForm(o);
      p.WndParent = f && f->HandleAllocated() ? f->Handle() : o->Handle();
    }
  // Last resort: with neither a parent nor an owner component's window, the application's window
  // becomes the owner.
  if (!p.WndParent) p.WndParent = Application().Handle();
}

void TForm::CreateWnd() {
  if (!created_) {
    // Set before the event, so a handler that leads back here does not fire it twice. It stays set
    // when RecreateWnd builds a new window, so OnCreate comes once per form.
    created_ = true;
    if (OnCreate) OnCreate(this);
  }
  TWinControl::CreateWnd();
  IconChanged();
}

void TForm::SetBorderStyle(TFormBorderStyle s) {
  if (s == border_style_) return;
  border_style_ = s;
  RecreateWnd();
}

void TForm::SetBorderIcons(TBorderIcons b) {
  if (b == border_icons_) return;
  border_icons_ = b;
  RecreateWnd();
}

void TForm::IconChanged() {
  if (HandleAllocated()) {
    // The window only refers to the icon. icon_ still owns it, so this must run again whenever its
    // handle changes.
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_.Handle()));
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_.Handle()));
  }
}

void TForm::SetClientSize(int width, int height) {
  TCreateParams p;
  CreateParams(p);
  // Before the window exists, the styles it would be created with stand in for the real ones.
  DWORD style = HandleAllocated() ? GetWindowLongW(Handle(), GWL_STYLE) : p.Style;
  DWORD ex = HandleAllocated() ? GetWindowLongW(Handle(), GWL_EXSTYLE) : p.ExStyle;
  RECT r{0, 0, width, height};
  AdjustWindowRectEx(&r, style, FALSE, ex);
  // The rectangle grows outwards, so its left and top may be negative. With 8-pixel side borders a
  // client width of 300 becomes 308 - (-8) = 316.
  SetBounds(Left(), Top(), r.right - r.left, r.bottom - r.top);
}

// ---- showing and closing

void TForm::Place() {
  if (position_ == TPosition::poDesigned) return;
  RECT area = Screen().WorkAreaRect();
  // Without an owner window the work area stays in use, so the form is centred on the screen
  // instead.
  if (position_ == TPosition::poOwnerFormCenter) {
    HWND owner = GetWindow(Handle(), GW_OWNER);
    if (owner) GetWindowRect(owner, &area);
  }
  // In a work area from 0 to 1920, a form 320 wide gets left = 0 + (1920 - 320) / 2 = 800.
  SetBounds(area.left + (area.right - area.left - Width()) / 2, area.top + (area.bottom - area.top - Height()) / 2,
            Width(), Height());
}

void TForm::SetVisible(bool v) {
  if (v == Visible()) return;
  if (v) {
    // Place looks up the owner through the handle, so the window must exist first.
    HandleNeeded();
    Place();
    // OnShow runs while the form still counts as hidden. A control passed to SetActiveControl
    // there is only remembered, and FocusFirst below then leaves that choice alone.
    DoShow();
    TControl::SetVisible(true);
    // A form living inside a host window is not activated and does not take
    // the focus on showing; its windows are erased as they paint, not each
    // at once with a device context of its own.
    const bool child = (GetWindowLongW(Handle(), GWL_STYLE) & WS_CHILD) != 0;
    if (child)
      SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_DEFERERASE);
    else ShowWindow(Handle(), SW_SHOWNORMAL);
    if (!active_control_ && !child) FocusFirst();
  } else {
    DoHide();
    TControl::SetVisible(false);
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
  }
}

void TForm::Show() {
  SetVisible(true);
  if (HandleAllocated() && !(GetWindowLongW(Handle(), GWL_STYLE) & WS_CHILD)) SetForegroundWindow(Handle());
}

void TForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

bool TForm::CloseQuery() {
  bool can_close = true;
  if (OnCloseQuery) OnCloseQuery(this, can_close);
  return can_close;
}

void TForm::Close() {
  if (modal_) {
    // Only the result is set here. The loop in ShowModal asks CloseQuery and OnClose through
    // CloseModal, so asking here too would fire them twice.
    modal_result_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // Without an OnClose handler the form is hidden, not freed.
  TCloseAction action = TCloseAction::caHide;
  DoClose(action);
  switch (action) {
    case TCloseAction::caHide: Hide(); break;
    // Deletion is posted because Close may be running inside one of the form's own handlers.
    case TCloseAction::caFree: Release(); break;
    case TCloseAction::caMinimize:
      if (HandleAllocated()) ShowWindow(Handle(), SW_MINIMIZE);
      break;
    case TCloseAction::caNone: break;
  }
}

// Asks the closing questions for a modal form. A refusal puts mrNone back, which keeps the loop in
// ShowModal running; with other actions the loop ends and the form is hidden, not freed or
// minimised.
void TForm::CloseModal() {
  if (!CloseQuery()) {
    modal_result_ = mrNone;
    return;
  }
  TCloseAction action = TCloseAction::caHide;
  DoClose(action);
  if (action == TCloseAction::caNone) modal_result_ = mrNone;
}

int TForm::ShowModal() {
  if (Visible() || modal_) throw std::logic_error("Cannot make a visible window modal");
  // A control in a window about to be disabled could otherwise keep receiving the mouse input.
  if (GetCapture()) ReleaseCapture();
  HWND previous = GetActiveWindow();
  HandleNeeded();
  std::vector<HWND> disabled;
  for (HWND w = GetWindow(Handle(), GW_OWNER); w; w = GetWindow(w, GW_OWNER))
    if (IsWindowEnabled(w)) {
      EnableWindow(w, FALSE);
      disabled.push_back(w);
    }
  modal_ = true;
  modal_result_ = mrNone;
  // Runs on both the normal and the exception path; otherwise the owners would stay disabled. They
  // are enabled before the activation and the hide, because the system does not hand activation to
  // a disabled window.
  auto restore = [&] {
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it) EnableWindow(*it, TRUE);
    // Hand the activation back before hiding, so it does not wander off.
    // The window may be gone with its owner: asking for Handle() would make a new one.
    HWND self = HandleAllocated() ? Handle() : nullptr;
    if (previous && IsWindow(previous) && previous != self) SetActiveWindow(previous);
    modal_ = false;
    Hide();
  };
  try {
    Show();
    while (true) {
      if (!Application().HandleMessage()) {  // WM_QUIT: leave, and leave it queued
        modal_result_ = mrCancel;
        break;
      }
      // A handler may have destroyed the window, and then nobody could finish the dialog.
      if (!HandleAllocated()) {
        modal_result_ = mrCancel;
        break;
      }
      if (modal_result_ != mrNone) {
        CloseModal();
        // Tested again because CloseModal resets the result when closing is refused.
        if (modal_result_ != mrNone) break;
      }
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return modal_result_;
}

void TForm::Release() {
  if (HandleAllocated()) PostMessageW(Handle(), CM_RELEASE, 0, 0);
}

// ---- focus

void TForm::SetActiveControl(TWinControl* c) {
  if (c && !ContainsControl(c)) throw std::invalid_argument("the control is not on this form");
  if (HandleAllocated() && Visible() && c && c->CanFocus()) {
    ::SetFocus(c->Handle());  // WM_SETFOCUS comes back through SetFocusedControl
    // Skipped when the focus message has already recorded c, so the exit and enter notices are not
    // repeated.
    if (active_control_ != c) SetFocusedControl(c);
  } else {
    active_control_ = c;  // takes the focus when the form shows
  }
}

void TForm::SetFocusedControl(TWinControl* c) {
  if (c == active_control_) return;
  TWinControl* old = active_control_;
  // Changed before the notices go out. An exit handler may move the focus elsewhere, and the test
  // before CM_ENTER then keeps c from being told it was entered.
  active_control_ = c;
  if (old) old->Perform(CM_EXIT);
  if (c && active_control_ == c) c->Perform(CM_ENTER);
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(c));
}

void TForm::ControlDestroyed(TControl* c) {
  // A dying container counts too: if it holds the active control, the pointer would be left
  // dangling.
  if (active_control_ && (active_control_ == c || (dynamic_cast<TWinControl*>(c) &&
                                                   static_cast<TWinControl*>(c)->ContainsControl(active_control_))))
    active_control_ = nullptr;
}

void TForm::FocusFirst() {
  TWinControl* first = FindNextControl(nullptr, true, true);
  if (first) first->SetFocus();
}

void TForm::SetFocus() {
  if (!HandleAllocated()) return;
  if (active_control_ && active_control_->CanFocus()) ::SetFocus(active_control_->Handle());
  else ::SetFocus(Handle());
}

// ---- keys

void TForm::KeyDown(WORD& key, TShiftState shift) { TWinControl::KeyDown(key, shift); }
void TForm::KeyUp(WORD& key, TShiftState shift) { TWinControl::KeyUp(key, shift); }
void TForm::KeyPress(wchar_t& key) { TWinControl::KeyPress(key); }

void TForm::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_DIALOGKEY: {
      TShiftState shift = KeyDataToShiftState(m.LParam);
      // Tab moves forward and Shift+Tab backward. With Alt or Ctrl held, the key goes on to the
      // base handling.
      if (m.WParam == VK_TAB && !(shift & (ssAlt | ssCtrl))) {
        SelectNext(active_control_, !(shift & ssShift), true);
        m.Result = 1;
        return;
      }
      if (m.WParam == VK_RETURN && !(shift & (ssAlt | ssCtrl))) {
        // A focused button takes Enter, else the default button does.
        if (auto* b = dynamic_cast<TButton*>(active_control_); b && b->CanFocus()) {
          b->Click();
          m.Result = 1;
          return;
        }
      }
      break;  // broadcast: Default and Cancel buttons answer
    }
    // Nothing may touch the form or its members after this, hence the immediate return.
    case CM_RELEASE: delete this; return;
    case WM_CLOSE:
      // Not passed on to the default handling, which would destroy the window even when CloseQuery
      // refuses.
      Close();
      m.Result = 0;
      return;
    case WM_SETFOCUS:
      // The form window itself got the focus: pass it on to its control.
      if (active_control_ && active_control_->CanFocus() && active_control_->HandleAllocated()) {
        ::SetFocus(active_control_->Handle());
        return;
      }
      break;
    case WM_ACTIVATE:
      // The default handling gives the focus to the form window itself, so it has to come before
      // the focus is set on a control.
      DefaultHandler(m);
      if (LOWORD(m.WParam) != WA_INACTIVE) {
        if (active_control_ && active_control_->CanFocus()) ::SetFocus(active_control_->Handle());
        else FocusFirst();
        if (OnActivate) OnActivate(this);
      } else if (OnDeactivate) {
        OnDeactivate(this);
      }
      m.Result = 0;
      return;
    case WM_HELP: {
      auto* info = reinterpret_cast<HELPINFO*>(m.LParam);
      TControl* c = info->iContextType == HELPINFO_WINDOW ? FindControl(static_cast<HWND>(info->hItemHandle)) : nullptr;
      std::wstring keyword;
      // Climbs from the control through its parents to the nearest keyword; it stays empty when
      // none has one.
      for (TControl* k = c; k && keyword.empty(); k = k->Parent()) keyword = k->HelpKeyword();
      bool handled = false;
      if (OnHelp) OnHelp(this, c, keyword, handled);
      m.Result = 1;
      return;
    }
    case WM_SIZE:
      DefaultHandler(m);
      AlignControls();
      return;
    default: break;
  }
  TWinControl::WndProc(m);
}

}  // namespace comp
