#include "platform/components/win_control.h"

#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "platform/components/application.h"
#include "platform/components/forms.h"
#include "platform/components/guard.h"
#include "platform/components/window_class.h"

namespace comp {
namespace {

// The control whose window is being made: its first message attaches it.
thread_local TWinControl* creating = nullptr;

}  // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  if (TForm* form = GetParentForm(this)) form->ControlDestroyed(this);
  // Children go first, each with its own window, while this one is whole.
  while (!controls_.empty()) delete controls_.back();
  DestroyHandle();
}

TWinControl* TWinControl::FindControl(HWND window) {
  if (!window) return nullptr;
  return static_cast<TWinControl*>(GetPropW(window, ControlProperty()));
}

HWND TWinControl::Handle() {
  if (!handle_) CreateWnd();
  return handle_;
}

void TWinControl::CreateParams(TCreateParams& p) {
  p.Caption = TControl::Text();
  p.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (Visible()) p.Style |= WS_VISIBLE;
  if (!Enabled()) p.Style |= WS_DISABLED;
  if (tab_stop_) p.Style |= WS_TABSTOP;
  p.X = Left(), p.Y = Top(), p.Width = Width(), p.Height = WindowHeight(Height());
  p.WndParent = Parent() ? Parent()->Handle() : parent_window_;
  p.WinClassName = ClassName();
}

void TWinControl::CreateWnd() {
  TCreateParams p;
  CreateParams(p);
  if ((p.Style & WS_CHILD) && !p.WndParent) throw std::logic_error("Control has no parent window");
  default_proc_ = RegisterControlClass(p.WinClassName, p.SysClassName, p.WindowClassStyle, StaticWndProc);
  erase_with_color_ = p.SysClassName.empty();
  CreateWindowHandle(p);
}

void TWinControl::CreateWindowHandle(const TCreateParams& p) {
  TWinControl* outer = creating;
  creating = this;
  HWND hwnd = CreateWindowExW(p.ExStyle, p.WinClassName.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y, p.Width,
                              p.Height, p.WndParent, nullptr, ModuleInstance(), nullptr);
  creating = outer;
  if (!hwnd) throw std::runtime_error("cannot create the window");
  if (!handle_) Attach(hwnd);  // a class that sent no message before returning
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
  Font().ReleaseRetired();
  UpdateBoundsFromWindow();
  for (TControl* c : std::vector<TControl*>(controls_))
    if (auto* w = dynamic_cast<TWinControl*>(c); w && !w->handle_on_demand_) w->HandleNeeded();
  // Children follow the tab order in the window z-order too, which the
  // system's own dialog navigation uses.
  for (TWinControl* w : tab_list_)
    if (w->handle_) SetWindowPos(w->handle_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  AlignControls();
}

void TWinControl::Attach(HWND hwnd) {
  handle_ = hwnd;
  SetPropW(hwnd, ControlProperty(), this);
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  DestroyWindow(handle_);  // WM_NCDESTROY clears handle_
  handle_ = nullptr;
}

void TWinControl::RecreateWnd() {
  if (!handle_) return;
  DestroyHandle();
  HandleNeeded();
}

void TWinControl::SetParentWindow(HWND w) {
  if (w == parent_window_) return;
  parent_window_ = w;
  if (!handle_ || Parent()) return;
  if (GetWindowLongW(handle_, GWL_STYLE) & WS_CHILD) ::SetParent(handle_, w);
  else SetWindowLongPtrW(handle_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(w));  // the owner
}

LRESULT CALLBACK TWinControl::StaticWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  TWinControl* control = FindControl(hwnd);
  if (!control && creating && !creating->handle_) {
    control = creating;
    control->Attach(hwnd);
  }
  if (!control) return DefWindowProcW(hwnd, msg, wparam, lparam);
  TMessage m{msg, wparam, lparam, 0};
  GuardVoid("window procedure", [&] { control->WndProc(m); });
  if (msg == WM_NCDESTROY) {
    RemovePropW(hwnd, ControlProperty());
    if (control->handle_ == hwnd) control->handle_ = nullptr;
  }
  return m.Result;
}

void TWinControl::DefaultHandler(TMessage& m) {
  // The layer's own messages mean nothing to the window's class.
  if (m.Msg >= CM_BASE && m.Msg < CN_BASE + 0x400) {
    m.Result = 0;
    return;
  }
  // A window without a frame, edge or scroll bar has nothing outside its
  // client area: the default painting of it only costs a device context,
  // which under Wine is a round trip per window each time one is shown.
  if (m.Msg == WM_NCPAINT && handle_) {
    const LONG style = GetWindowLongW(handle_, GWL_STYLE), ex = GetWindowLongW(handle_, GWL_EXSTYLE);
    if (!(style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL)) &&
        !(ex & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME))) {
      m.Result = 0;
      return;
    }
  }
  if (handle_ && default_proc_) m.Result = CallWindowProcW(default_proc_, handle_, m.Msg, m.WParam, m.LParam);
  else m.Result = 0;
}

// ---- children

bool TWinControl::ContainsControl(const TControl* c) const {
  for (; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

void TWinControl::InsertControl(TControl* c) {
  controls_.push_back(c);
  c->parent_ = this;
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    tab_list_.push_back(w);
    if (w->handle_) ::SetParent(w->handle_, Handle());
    else if (handle_ && !w->handle_on_demand_) w->HandleNeeded();
  }
  c->Perform(CM_PARENTFONTCHANGED);
  c->Perform(CM_PARENTCOLORCHANGED);
  if (c->Align() != TAlign::alNone) AlignControls();
  // A control without a window of its own yet shows nothing to repaint.
  auto* w = dynamic_cast<TWinControl*>(c);
  if (c->Visible() && !(w && w->handle_on_demand_ && !w->handle_)) Invalidate();
}

void TWinControl::RemoveControl(TControl* c) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it == controls_.end()) return;
  if (TForm* form = GetParentForm(this)) form->ControlDestroyed(c);
  if (mouse_control_ == c) mouse_control_ = nullptr;
  controls_.erase(it);
  // By address: a windowed control that is being destroyed gets here from
  // ~TControl, when it is no longer a TWinControl to dynamic_cast.
  tab_list_.erase(std::remove_if(tab_list_.begin(), tab_list_.end(),
                                 [c](TWinControl* w) { return static_cast<TControl*>(w) == c; }),
                  tab_list_.end());
  if (auto* w = dynamic_cast<TWinControl*>(c); w && w->handle_) {
    if (c->Destroying()) w->DestroyHandle();
    else ::SetParent(w->handle_, nullptr);
  }
  c->parent_ = nullptr;
  if (c->Align() != TAlign::alNone) AlignControls();
  Invalidate();
}

void TWinControl::Broadcast(TMessage& m) {
  for (TControl* c : std::vector<TControl*>(controls_)) {
    c->WndProc(m);
    if (m.Result) return;
  }
}

// ---- bounds and alignment

void TWinControl::SetBounds(int left, int top, int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (left == Left() && top == Top() && width == Width() && height == Height()) return;
  if (handle_) {
    // WM_WINDOWPOSCHANGED stores the bounds the window really got.
    SetWindowPos(handle_, nullptr, left, top, width, WindowHeight(height), SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    StoreBounds(left, top, width, height);
    AlignControls();
  }
  if (Parent() && Align() != TAlign::alNone) Parent()->AlignControls();
}

void TWinControl::UpdateBoundsFromWindow() {
  RECT r;
  GetWindowRect(handle_, &r);
  HWND parent = (GetWindowLongW(handle_, GWL_STYLE) & WS_CHILD) ? GetParent(handle_) : nullptr;
  if (parent) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  int old_w = Width(), old_h = Height();
  StoreBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (old_w != Width() || old_h != Height()) AlignControls();
}

RECT TWinControl::ClientRect() const {
  RECT r{0, 0, Width(), Height()};
  if (handle_) GetClientRect(handle_, &r);
  return r;
}

void TWinControl::SetClientEdge(bool edge) {
  if (!handle_) return;
  LONG ex = GetWindowLongW(handle_, GWL_EXSTYLE);
  LONG changed = edge ? ex | WS_EX_CLIENTEDGE : ex & ~WS_EX_CLIENTEDGE;
  if (changed == ex) return;
  SetWindowLongW(handle_, GWL_EXSTYLE, changed);
  SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TWinControl::AdjustClientRect(RECT& r) { InflateRect(&r, -border_width_, -border_width_); }

void TWinControl::SetBorderWidth(int w) {
  if (w == border_width_) return;
  border_width_ = w;
  AlignControls();
  Invalidate();
}

void TWinControl::AlignControls() {
  if (aligning_) return;
  aligning_ = true;
  RECT r = ClientRect();
  AdjustClientRect(r);
  static const TAlign order[] = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient};
  for (TAlign kind : order) {
    for (TControl* c : controls_) {
      if (c->Align() != kind || !c->Visible()) continue;
      int w = r.right - r.left, h = r.bottom - r.top;
      switch (kind) {
        case TAlign::alTop:
          c->SetBounds(r.left, r.top, w, c->Height());
          r.top += c->Height();
          break;
        case TAlign::alBottom:
          c->SetBounds(r.left, r.bottom - c->Height(), w, c->Height());
          r.bottom -= c->Height();
          break;
        case TAlign::alLeft:
          c->SetBounds(r.left, r.top, c->Width(), h);
          r.left += c->Width();
          break;
        case TAlign::alRight:
          c->SetBounds(r.right - c->Width(), r.top, c->Width(), h);
          r.right -= c->Width();
          break;
        default: c->SetBounds(r.left, r.top, w, h); break;
      }
      if (r.bottom < r.top) r.bottom = r.top;
      if (r.right < r.left) r.right = r.left;
    }
  }
  aligning_ = false;
}

// ---- visibility, state, text

void TWinControl::SetVisible(bool v) {
  if (v == Visible()) return;
  TControl::SetVisible(v);
  if (handle_) ShowWindow(handle_, v ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::SetEnabled(bool e) {
  if (e == Enabled()) return;
  TControl::SetEnabled(e);
  if (handle_) EnableWindow(handle_, e);
}

std::wstring TWinControl::Text() const {
  if (!handle_) return TControl::Text();
  int n = GetWindowTextLengthW(handle_);
  std::wstring s(n + 1, L'\0');
  n = GetWindowTextW(handle_, s.data(), n + 1);
  s.resize(n > 0 ? n : 0);
  return s;
}

void TWinControl::SetText(const std::wstring& t) {
  if (handle_) {
    if (Text() == t) return;
    SetWindowTextW(handle_, t.c_str());
    text_ = t;
    Perform(CM_TEXTCHANGED);
  } else {
    TControl::SetText(t);
  }
}

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  if (handle_) {
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
    Font().ReleaseRetired();
  }
  for (TControl* c : controls_) c->Perform(CM_PARENTFONTCHANGED);
}

void TWinControl::ColorChanged() {
  color_brush_.SetColor(TControl::Color());
  Invalidate();
  for (TControl* c : controls_) c->Perform(CM_PARENTCOLORCHANGED);
}

HBRUSH TWinControl::ColorBrush() {
  if (color_brush_.Color() != TControl::Color()) color_brush_.SetColor(TControl::Color());
  return color_brush_.Handle();
}

// ---- focus and tab order

void TWinControl::SetTabStop(bool t) {
  if (t == tab_stop_) return;
  tab_stop_ = t;
  if (handle_) {
    LONG style = GetWindowLongW(handle_, GWL_STYLE);
    SetWindowLongW(handle_, GWL_STYLE, t ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->tab_list_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& list = Parent()->tab_list_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (order < 0 || order > static_cast<int>(list.size())) order = static_cast<int>(list.size());
  list.insert(list.begin() + order, this);
}

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (TForm* form = GetParentForm(this); form && form != this) form->SetActiveControl(this);
  else ::SetFocus(Handle());
}

void TWinControl::CollectTabOrder(std::vector<TWinControl*>& list) const {
  for (TWinControl* w : tab_list_) {
    list.push_back(w);
    w->CollectTabOrder(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool check_tab_stop) const {
  std::vector<TWinControl*> list;
  CollectTabOrder(list);
  if (list.empty()) return nullptr;
  int n = static_cast<int>(list.size());
  int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
  if (start >= n) start = forward ? n - 1 : 0;
  for (int step = 1; step <= n; ++step) {
    TWinControl* c = list[((forward ? start + step : start - step) % n + n) % n];
    if (c == current && step < n) continue;
    // Containers without a tab stop of their own pass the focus on to their children.
    if ((!check_tab_stop || c->tab_stop_) && c->CanFocus()) return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool check_tab_stop) {
  if (TWinControl* next = FindNextControl(current, forward, check_tab_stop)) next->SetFocus();
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// ---- keys

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(wchar_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

// The form sees keys first when it previews them; true when it ate the key.
bool TWinControl::DoKeyDownPreview(WORD& key, TShiftState shift) {
  TForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview()) form->KeyDown(key, shift);
  return key == 0;
}

bool TWinControl::DoKeyPressPreview(wchar_t& key) {
  TForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview()) form->KeyPress(key);
  return key == 0;
}

// Tab, Enter and Escape go to the form as dialog keys unless this control
// asks for them itself (WM_GETDLGCODE).
bool TWinControl::HandleDialogKey(TMessage& m) {
  UINT mask = 0;
  switch (m.WParam) {
    case VK_TAB: mask = DLGC_WANTTAB; break;
    case VK_RETURN:
    case VK_ESCAPE: mask = DLGC_WANTALLKEYS; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: mask = DLGC_WANTARROWS; break;
    default: return false;
  }
  MSG msg{handle_, WM_KEYDOWN, m.WParam, m.LParam, 0, {0, 0}};
  LRESULT code = handle_ ? SendMessageW(handle_, WM_GETDLGCODE, m.WParam, reinterpret_cast<LPARAM>(&msg)) : 0;
  if (code & (mask | DLGC_WANTALLKEYS)) return false;
  if (m.WParam == VK_RETURN && (code & DLGC_WANTMESSAGE)) return false;
  TForm* form = GetParentForm(this);
  return form && form->Perform(CM_DIALOGKEY, m.WParam, m.LParam) != 0;
}

// ---- graphic children

TControl* TWinControl::GraphicControlAt(POINT p) {
  if (mouse_control_) return mouse_control_;
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (dynamic_cast<TWinControl*>(c) || !c->Visible() || !c->Enabled()) continue;
    RECT r = c->BoundsRect();
    if (PtInRect(&r, p)) return c;
  }
  return nullptr;
}

void TWinControl::ReflectToChild(TMessage& m, HWND child) {
  TWinControl* c = FindControl(child);
  if (c && c != this) {
    m.Result = c->Perform(CN_BASE + m.Msg, m.WParam, m.LParam);
  } else {
    DefaultHandler(m);
  }
}

// ---- messages

void TWinControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_COMMAND:
      if (m.LParam) return ReflectToChild(m, reinterpret_cast<HWND>(m.LParam));
      break;
    case WM_NOTIFY:
      if (m.LParam) return ReflectToChild(m, reinterpret_cast<NMHDR*>(m.LParam)->hwndFrom);
      break;
    case WM_DRAWITEM: {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
      if (d && d->CtlType != ODT_MENU) return ReflectToChild(m, d->hwndItem);
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (m.LParam) return ReflectToChild(m, reinterpret_cast<HWND>(m.LParam));
      break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return ReflectToChild(m, reinterpret_cast<HWND>(m.LParam));
    case CN_CTLCOLORMSGBOX:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORDLG:
    case CN_CTLCOLORSCROLLBAR:
    case CN_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(m.WParam);
      SetTextColor(dc, ColorToRGB(Font().Color()));
      SetBkColor(dc, ColorToRGB(TControl::Color()));
      m.Result = reinterpret_cast<LRESULT>(ColorBrush());
      return;
    }
    case WM_ERASEBKGND:
      if (erase_with_color_) {
        RECT r;
        GetClientRect(handle_, &r);
        FillRect(reinterpret_cast<HDC>(m.WParam), &r, ColorBrush());
        m.Result = 1;
        return;
      }
      break;
    case WM_WINDOWPOSCHANGED:
      DefaultHandler(m);
      UpdateBoundsFromWindow();
      return;
    case WM_SETFOCUS:
      if (TForm* form = GetParentForm(this); form && form != this) form->SetFocusedControl(this);
      break;
    case WM_SETCURSOR: {
      TCursor c = Screen().Cursor() != crDefault ? Screen().Cursor() : TControl::Cursor();
      if (c != crDefault && (Screen().Cursor() != crDefault || LOWORD(m.LParam) == HTCLIENT)) {
        ::SetCursor(Screen().CursorHandle(c));
        m.Result = 1;
        return;
      }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE: {
      POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
      if (TControl* g = GraphicControlAt(p)) {
        bool down =
            m.Msg == WM_LBUTTONDOWN || m.Msg == WM_RBUTTONDOWN || m.Msg == WM_MBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK;
        bool up = m.Msg == WM_LBUTTONUP || m.Msg == WM_RBUTTONUP || m.Msg == WM_MBUTTONUP;
        if (down) {
          mouse_control_ = g;
          SetCapture(handle_);
        }
        m.Result = g->Perform(m.Msg, m.WParam, MAKELPARAM(p.x - g->Left(), p.y - g->Top()));
        if (up && mouse_control_) {
          mouse_control_ = nullptr;
          ReleaseCapture();
        }
        return;
      }
      break;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      WORD key = static_cast<WORD>(m.WParam);
      TShiftState shift = KeyDataToShiftState(m.LParam);
      bool eaten = !Application().TakeKeyPreviewed(handle_, m.WParam, m.LParam) && DoKeyDownPreview(key, shift);
      if (!eaten) KeyDown(key, shift);
      if (key == 0) return;
      m.WParam = key;
      break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      WORD key = static_cast<WORD>(m.WParam);
      TShiftState shift = KeyDataToShiftState(m.LParam);
      TForm* form = GetParentForm(this);
      if (form && form != this && form->KeyPreview()) form->KeyUp(key, shift);
      if (key) KeyUp(key, shift);
      if (key == 0) return;
      break;
    }
    case WM_CHAR: {
      wchar_t key = static_cast<wchar_t>(m.WParam);
      if (!DoKeyPressPreview(key)) KeyPress(key);
      if (key == 0) return;
      m.WParam = key;
      break;
    }
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: {
      // From the layer's own message loop, before the key is dispatched.
      WORD key = static_cast<WORD>(m.WParam);
      if (DoKeyDownPreview(key, KeyDataToShiftState(m.LParam))) {
        m.Result = 1;
        return;
      }
      m.WParam = key;
      if (HandleDialogKey(m)) {
        m.Result = 1;
        return;
      }
      m.Result = 0;
      return;
    }
    case CN_BASE + WM_SYSCHAR: {
      TForm* form = GetParentForm(this);
      m.Result = form && form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0;
      return;
    }
    case CN_BASE + WM_CHAR: {
      // Plain letters are accelerators where the focus takes no characters (a button).
      LRESULT code = handle_ ? SendMessageW(handle_, WM_GETDLGCODE, 0, 0) : 0;
      TForm* form = GetParentForm(this);
      m.Result = !(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) && m.WParam > L' ' && form &&
                 form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0;
      return;
    }
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR: Broadcast(m); return;
    case CM_FOCUSCHANGED:
      // Every control hears of it (buttons show whether Enter is theirs).
      for (TControl* c : std::vector<TControl*>(controls_)) c->WndProc(m);
      m.Result = 0;
      return;
    case CM_ENTER: DoEnter(); return;
    case CM_EXIT: DoExit(); return;
    default: break;
  }
  TControl::WndProc(m);
}

}  // namespace comp
