#include "platform/components/control.h"

#include <windowsx.h>

#include "platform/components/application.h"
#include "platform/components/forms.h"
#include "platform/components/menus.h"
#include "platform/components/win_control.h"

namespace comp {

TShiftState KeyboardShiftState() {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

TShiftState KeyDataToShiftState(LPARAM key_data) {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (key_data & 0x20000000) s |= ssAlt;
  return s;
}

TShiftState MouseKeysToShiftState(WPARAM keys) {
  TShiftState s = 0;
  if (keys & MK_SHIFT) s |= ssShift;
  if (keys & MK_CONTROL) s |= ssCtrl;
  if (keys & MK_LBUTTON) s |= ssLeft;
  if (keys & MK_RBUTTON) s |= ssRight;
  if (keys & MK_MBUTTON) s |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

TForm* GetParentForm(TControl* control) {
  while (control && control->Parent()) control = control->Parent();
  return dynamic_cast<TForm*>(control);
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
  Application().ControlDestroyed(this);
  font_.OnChange = nullptr;
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw std::invalid_argument("a control cannot be its own parent");
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

void TControl::Notification(TComponent* c, TOperation operation) {
  TComponent::Notification(c, operation);
  if (operation == TOperation::opRemove && c == popup_menu_) popup_menu_ = nullptr;
}

void TControl::SetPopupMenu(TPopupMenu* m) {
  popup_menu_ = m;
  if (m) m->FreeNotification(this);
}

void TControl::StoreBounds(int left, int top, int width, int height) {
  bool resized = width != width_ || height != height_;
  left_ = left, top_ = top, width_ = width, height_ = height;
  if (resized) Resize();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  if (parent_ && visible_) parent_->Invalidate();  // a graphic control leaves its old place
  StoreBounds(left, top, width, height);
  if (parent_) {
    if (align_ != TAlign::alNone) parent_->AlignControls();
    if (visible_) parent_->Invalidate();
  }
}

POINT TControl::ClientToScreen(POINT p) const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (auto* w = dynamic_cast<const TWinControl*>(c); w && w->HandleAllocated()) {
      ::ClientToScreen(w->handle_, &p);
      return p;
    }
    p.x += c->left_, p.y += c->top_;
  }
  return p;
}

POINT TControl::ScreenToClient(POINT p) const {
  POINT origin = ClientToScreen(POINT{0, 0});
  return POINT{p.x - origin.x, p.y - origin.y};
}

void TControl::SetAlign(TAlign a) {
  if (a == align_) return;
  align_ = a;
  if (parent_) parent_->AlignControls();
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Perform(CM_VISIBLECHANGED, v);
  if (parent_) {
    if (align_ != TAlign::alNone) parent_->AlignControls();
    parent_->Invalidate();
  }
}

void TControl::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor c) {
  parent_color_ = false;
  if (c == color_) return;
  color_ = c;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool p) {
  parent_color_ = p;
  if (p && parent_) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool p) {
  parent_font_ = p;
  if (p && parent_) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetText(const std::wstring& t) {
  if (t == text_) return;
  text_ = t;
  Perform(CM_TEXTCHANGED);
}

LRESULT TControl::Perform(UINT msg, WPARAM wparam, LPARAM lparam) {
  TMessage m{msg, wparam, lparam, 0};
  WndProc(m);
  return m.Result;
}

void TControl::Invalidate() {
  // A control without a window is painted by its parent.
  if (parent_ && visible_ && parent_->HandleAllocated()) {
    RECT r = BoundsRect();
    InvalidateRect(parent_->Handle(), &r, TRUE);
  }
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::BringToFront() {
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
    SetWindowPos(w->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheel_delta, POINT screen) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, shift, wheel_delta, screen, handled);
  return handled;
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::FontChanged() {
  parent_font_ = false;
  Perform(CM_FONTCHANGED);
}

void TControl::ColorChanged() { Invalidate(); }

bool TControl::DoContextPopup(POINT screen) {
  if (!popup_menu_) return false;
  if (screen.x == -1 && screen.y == -1) screen = ClientToScreen(POINT{0, 0});  // from the keyboard
  popup_menu_->SetPopupComponent(this);
  popup_menu_->Popup(screen.x, screen.y);
  return true;
}

void TControl::WndProc(TMessage& m) {
  auto mouse_at = [&m] { return POINT{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)}; };
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      Application().CancelHint();
      TMouseButton b = m.Msg == WM_LBUTTONDOWN   ? TMouseButton::mbLeft
                       : m.Msg == WM_RBUTTONDOWN ? TMouseButton::mbRight
                                                 : TMouseButton::mbMiddle;
      if (b == TMouseButton::mbLeft) mouse_pressed_ = true;
      POINT p = mouse_at();
      MouseDown(b, MouseKeysToShiftState(m.WParam), p.x, p.y);
      break;
    }
    case WM_LBUTTONDBLCLK: {
      POINT p = mouse_at();
      MouseDown(TMouseButton::mbLeft, MouseKeysToShiftState(m.WParam) | ssDouble, p.x, p.y);
      DblClick();
      break;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      TMouseButton b = m.Msg == WM_LBUTTONUP   ? TMouseButton::mbLeft
                       : m.Msg == WM_RBUTTONUP ? TMouseButton::mbRight
                                               : TMouseButton::mbMiddle;
      POINT p = mouse_at();
      bool click = b == TMouseButton::mbLeft && mouse_pressed_;
      if (b == TMouseButton::mbLeft) mouse_pressed_ = false;
      MouseUp(b, MouseKeysToShiftState(m.WParam), p.x, p.y);
      if (click && click_on_mouse_up_ && p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_) Click();
      break;
    }
    case WM_MOUSEMOVE: {
      POINT p = mouse_at();
      if (!mouse_inside_) {
        mouse_inside_ = true;
        Perform(CM_MOUSEENTER);
        if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated()) {
          TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, w->Handle(), 0};
          TrackMouseEvent(&t);
        }
      }
      Application().HintMouseMessage(this, ClientToScreen(p));
      MouseMove(MouseKeysToShiftState(m.WParam), p.x, p.y);
      break;
    }
    case WM_MOUSEWHEEL:
      if (DoMouseWheel(MouseKeysToShiftState(GET_KEYSTATE_WPARAM(m.WParam)), GET_WHEEL_DELTA_WPARAM(m.WParam),
                       mouse_at())) {
        m.Result = 0;
        return;
      }
      break;
    case WM_MOUSELEAVE:
      if (mouse_inside_) {
        mouse_inside_ = false;
        Perform(CM_MOUSELEAVE);
      }
      break;
    case WM_CONTEXTMENU:
      if (DoContextPopup(mouse_at())) {
        m.Result = 1;
        return;
      }
      break;
    case CM_MOUSEENTER:
      if (OnMouseEnter) OnMouseEnter(this);
      return;
    case CM_MOUSELEAVE:
      Application().HintMouseLeave(this);
      if (OnMouseLeave) OnMouseLeave(this);
      return;
    case CM_PARENTFONTCHANGED:
      if (parent_font_ && parent_) {
        font_.Assign(parent_->Font());
        parent_font_ = true;  // Assign went through FontChanged
      }
      return;
    case CM_PARENTCOLORCHANGED:
      if (parent_color_ && parent_) {
        color_ = parent_->Color();
        Perform(CM_COLORCHANGED);
      }
      return;
    case CM_COLORCHANGED: ColorChanged(); return;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED: Invalidate(); return;
    default: break;
  }
  DefaultHandler(m);
}

}  // namespace comp
