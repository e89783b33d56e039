#include "platform/components/application.h"

#include <algorithm>

#include "platform/components/guard.h"
#include "platform/components/hint_window.h"
#include "platform/components/thread_timer.h"
#include "platform/components/win_control.h"
#include "platform/components/window_class.h"
#include "base/win_handles.h"

namespace comp {

TApplication& Application() {
  static TApplication app;
  return app;
}

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

TApplication::TApplication() {
  EnsureClassRegistry();
  EnsureThreadTimers();  // outlives the application object at unload
  hint_class_ = [] { return std::make_unique<THintWindow>(nullptr); };
}

TApplication::~TApplication() {
  StopThreadTimer(hint_timer_);
  StopThreadTimer(hide_timer_);
  auto hint = std::move(hint_window_);
  hint_control_ = nullptr;
  hint.reset();
}

// ---- message hook stack

void TApplication::PushMessageHook(const void* identity, TMessageEvent hook) {
  hooks_.push_back(Hook{identity, std::move(hook)});
}

void TApplication::RemoveMessageHook(const void* identity) {
  for (auto it = hooks_.rbegin(); it != hooks_.rend(); ++it)
    if (it->identity == identity) {
      hooks_.erase(std::next(it).base());
      return;
    }
}

// ---- the layer's loop

TApplication::Step TApplication::ProcessMessage(MSG& msg) {
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return Step::none;
  if (msg.message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(msg.wParam));  // for the host's loop
    return Step::quit;
  }
  bool handled = false;
  if (!hooks_.empty()) {
    TMessageEvent top = hooks_.back().handler;  // the hook may remove itself
    GuardVoid("message hook", [&] { top(msg, handled); });
  }
  if (!handled && !IsKeyMessage(msg) && !IsDialogMessageOfLayer(msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return Step::handled;
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (true) {
    Step s = ProcessMessage(msg);
    if (s != Step::handled) return;
  }
}

bool TApplication::HandleMessage() {
  MSG msg;
  Step s = ProcessMessage(msg);
  if (s == Step::quit) return false;
  if (s == Step::none) WaitMessage();
  return true;
}

void TApplication::AddModelessDialog(HWND dialog) {
  if (std::find(dialogs_.begin(), dialogs_.end(), dialog) == dialogs_.end()) dialogs_.push_back(dialog);
}

void TApplication::RemoveModelessDialog(HWND dialog) {
  dialogs_.erase(std::remove(dialogs_.begin(), dialogs_.end(), dialog), dialogs_.end());
}

bool TApplication::IsDialogMessageOfLayer(MSG& msg) {
  for (HWND d : std::vector<HWND>(dialogs_))
    if (IsWindow(d) && (d == msg.hwnd || IsChild(d, msg.hwnd)) && IsDialogMessageW(d, &msg)) return true;
  return false;
}

// Key messages go to the focused control of this layer as CN_ messages
// first: a non-zero answer means the control (or its form) used the key.
bool TApplication::IsKeyMessage(MSG& msg) {
  UINT cn;
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR: cn = CN_BASE + msg.message; break;
    default: return false;
  }
  // The window with the focus may be an inner window of a control (the
  // edit of a combo box): the nearest window of the layer answers.
  // Only child windows are walked up: a top-level window's owner (a form
  // owning a system dialog) must not take the dialog's keys.
  TWinControl* control = nullptr;
  for (HWND w = msg.hwnd; w && !control; w = (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr)
    control = TWinControl::FindControl(w);
  if (!control) return false;
  if (Guard("key message", LRESULT(0), [&] { return control->Perform(cn, msg.wParam, msg.lParam); })) return true;
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) previewed_ = msg;
  return false;
}

bool TApplication::TakeKeyPreviewed(HWND window, WPARAM key, LPARAM key_data) {
  if (!previewed_.hwnd || previewed_.hwnd != window || previewed_.wParam != key || previewed_.lParam != key_data)
    return false;
  previewed_ = MSG{};
  return true;
}

// ---- hints

void TApplication::SetShowHint(bool s) {
  show_hint_ = s;
  if (!s) CancelHint();
}

void TApplication::HintMouseMessage(TControl* control, POINT screen) {
  if (control == hint_control_) {
    hint_point_ = screen;
    return;
  }
  CancelHint();
  if (!show_hint_ || !control->ShowHint() || control->Hint().empty()) return;
  hint_control_ = control;
  hint_point_ = screen;
  hint_timer_ = StartThreadTimer(hint_pause_ > 0 ? hint_pause_ : 1, [this] { ShowHintNow(); });
}

void TApplication::HintMouseLeave(TControl* control) {
  if (control == hint_control_) CancelHint();
}

void TApplication::ShowHintNow() {
  StopThreadTimer(hint_timer_);
  hint_timer_ = 0;
  if (hint_control_) ActivateHint(hint_point_);
}

void TApplication::ActivateHint(POINT screen) {
  if (!hint_control_) return;
  if (!hint_window_) hint_window_ = hint_class_();
  RECT r = hint_window_->CalcHintRect(Screen().Width() / 2, hint_control_->Hint());
  int cursor_height = GetSystemMetrics(SM_CYCURSOR);
  OffsetRect(&r, screen.x, screen.y + cursor_height * 2 / 3);
  hint_window_->ActivateHint(r, hint_control_->Hint());
  StopThreadTimer(hide_timer_);
  hide_timer_ = StartThreadTimer(hint_hide_pause_ > 0 ? hint_hide_pause_ : 1, [this] { CancelHint(); });
}

void TApplication::CancelHint() {
  StopThreadTimer(hint_timer_);
  StopThreadTimer(hide_timer_);
  hint_timer_ = hide_timer_ = 0;
  hint_control_ = nullptr;
  if (hint_window_) hint_window_->ReleaseHandle();
}

void TApplication::ControlDestroyed(TControl* control) {
  if (control == hint_control_) CancelHint();
}

// ---- screen

void TScreen::SetCursor(TCursor c) {
  cursor_ = c;
  if (c != crDefault) {
    ::SetCursor(CursorHandle(c));
    return;
  }
  // Let the window under the mouse choose its cursor again.
  POINT p;
  GetCursorPos(&p);
  HWND w = WindowFromPoint(p);
  if (w && GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId()) {
    LRESULT hit = SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    SendMessageW(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w), MAKELPARAM(hit, WM_MOUSEMOVE));
  } else {
    ::SetCursor(CursorHandle(crArrow));
  }
}

HCURSOR TScreen::CursorHandle(TCursor c) const {
  if (auto it = cursors_.find(c); it != cursors_.end()) return it->second;
  LPCWSTR id;
  switch (c) {
    case crNone: return nullptr;
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crSizeNESW: id = IDC_SIZENESW; break;
    case crSizeNS: id = IDC_SIZENS; break;
    case crSizeNWSE: id = IDC_SIZENWSE; break;
    case crSizeWE: id = IDC_SIZEWE; break;
    case crUpArrow: id = IDC_UPARROW; break;
    case crHourGlass: id = IDC_WAIT; break;
    case crNo: id = IDC_NO; break;
    case crAppStart: id = IDC_APPSTARTING; break;
    case crHelp: id = IDC_HELP; break;
    case crHandPoint: id = IDC_HAND; break;
    case crSizeAll: id = IDC_SIZEALL; break;
    default: id = IDC_ARROW; break;
  }
  return LoadCursorW(nullptr, id);
}

void TScreen::SetCursorHandle(TCursor id, HCURSOR cursor) { cursors_[id] = cursor; }

namespace {

int CALLBACK add_font(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM list) {
  // A failure ends the enumeration with the faces listed so far.
  return Guard("font enumeration", 0, [&] {
    if (lf->lfFaceName[0] != L'@')  // vertical variants
      reinterpret_cast<TStringList*>(list)->Add(to_u16(lf->lfFaceName));
    return 1;
  });
}

}  // namespace

const TStringList& TScreen::Fonts() {
  if (!fonts_) {
    fonts_ = std::make_unique<TStringList>();
    fonts_->SetSorted(true);
    ScreenDC dc;
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &lf, add_font, reinterpret_cast<LPARAM>(fonts_.get()), 0);
  }
  return *fonts_;
}

int TScreen::PixelsPerInch() const { return GetDeviceCaps(ScreenDC(), LOGPIXELSY); }

RECT TScreen::WorkAreaRect() const {
  RECT r{0, 0, Width(), Height()};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

TWaitCursor::TWaitCursor() : saved_(Screen().Cursor()) { Screen().SetCursor(crHourGlass); }

TWaitCursor::~TWaitCursor() { Screen().SetCursor(saved_); }

}  // namespace comp
