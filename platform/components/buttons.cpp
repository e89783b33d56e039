#include "platform/components/buttons.h"

#include <commctrl.h>

#include "platform/components/accelerator.h"
#include "platform/components/forms.h"
#include "base/scope_exit.h"

namespace comp {

// ---- button control

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void TButtonControl::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SysClassName = L"BUTTON";
}

void TButtonControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      if (HIWORD(m.WParam) == BN_CLICKED) Click();
      return;
    case CM_DIALOGCHAR:
      if (IsAccelerator(static_cast<wchar_t>(m.WParam), Text()) && CanFocus()) {
        SetFocus();
        SendMessageW(Handle(), BM_CLICK, 0, 0);
        m.Result = 1;
      }
      return;
    default: break;
  }
  TWinControl::WndProc(m);
}

// ---- push button

TButton::TButton(TComponent* owner) : TButtonControl(owner) {}

void TButton::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  if (split_) p.Style |= default_ ? BS_DEFSPLITBUTTON : BS_SPLITBUTTON;
  else p.Style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::UpdateStyle() {
  if (!HandleAllocated() || (GetWindowLongW(Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW) return;
  bool looks_default = TakesEnter();
  UINT style = split_ ? (looks_default ? BS_DEFSPLITBUTTON : BS_SPLITBUTTON)
                      : (looks_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  SendMessageW(Handle(), BM_SETSTYLE, style, TRUE);
}

void TButton::SetDefault(bool d) {
  if (d == default_) return;
  default_ = d;
  UpdateStyle();
}

void TButton::SetSplitButton(bool s) {
  if (s == split_) return;
  split_ = s;
  UpdateStyle();
}

bool TButton::TakesEnter() {
  TForm* form = GetParentForm(this);
  TWinControl* active = form ? form->ActiveControl() : nullptr;
  if (active == this) return true;
  return default_ && !dynamic_cast<TButton*>(active);
}

void TButton::Click() {
  if (TForm* form = GetParentForm(this); form && modal_result_ != mrNone) form->SetModalResult(modal_result_);
  TButtonControl::Click();
}

void TButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_DIALOGKEY:
      if (((m.WParam == VK_RETURN && TakesEnter()) || (m.WParam == VK_ESCAPE && cancel_)) && CanFocus()) {
        Click();
        m.Result = 1;
      }
      return;
    case CM_FOCUSCHANGED: UpdateStyle(); return;
    case CN_NOTIFY:
      if (m.LParam && reinterpret_cast<NMHDR*>(m.LParam)->code == BCN_DROPDOWN) {
        if (OnDropDownClick) OnDropDownClick(this);
        m.Result = 1;
        return;
      }
      break;
    default: break;
  }
  TButtonControl::WndProc(m);
}

// ---- bitmap button

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

void TBitBtn::CreateParams(TCreateParams& p) {
  TButton::CreateParams(p);
  p.Style = (p.Style & ~0xF) | BS_OWNERDRAW;
}

void TBitBtn::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
      item_canvas_.SetHandle(item.hDC);
      ScopeExit release([&] { item_canvas_.SetHandle(nullptr); });
      DrawItem(item);
      m.Result = TRUE;
      return;
    }
    case WM_LBUTTONDBLCLK:
      // An owner-drawn button turns double clicks into a second press.
      m.Msg = WM_LBUTTONDOWN;
      break;
    default: break;
  }
  TButton::WndProc(m);
}

void TBitBtn::CalcLayout(const RECT& client, SIZE text, POINT& glyph_at, RECT& text_rect) {
  int gw = glyph_.Empty() ? 0 : glyph_.Width() / num_glyphs_, gh = glyph_.Empty() ? 0 : glyph_.Height();
  int cw = client.right - client.left, ch = client.bottom - client.top;
  int gap = (gw && text.cx) ? spacing_ : 0;
  bool horizontal = layout_ == TButtonLayout::blGlyphLeft || layout_ == TButtonLayout::blGlyphRight;
  int total = horizontal ? gw + gap + text.cx : gh + gap + text.cy;
  int room = horizontal ? cw : ch;
  int start = margin_ < 0 ? (room - total) / 2 : margin_;
  int gx = 0, gy = 0, tx = 0, ty = 0;
  switch (layout_) {
    case TButtonLayout::blGlyphLeft: gx = start, tx = start + gw + gap; break;
    case TButtonLayout::blGlyphRight: gx = cw - start - gw, tx = cw - start - gw - gap - text.cx; break;
    case TButtonLayout::blGlyphTop: gy = start, ty = start + gh + gap; break;
    case TButtonLayout::blGlyphBottom: gy = ch - start - gh, ty = ch - start - gh - gap - text.cy; break;
  }
  if (horizontal) gy = (ch - gh) / 2, ty = (ch - text.cy) / 2;
  else gx = (cw - gw) / 2, tx = (cw - text.cx) / 2;
  glyph_at = POINT{client.left + gx, client.top + gy};
  text_rect = RECT{client.left + tx, client.top + ty, client.left + tx + text.cx, client.top + ty + text.cy};
}

void TBitBtn::DrawItem(const DRAWITEMSTRUCT& item) {
  TCanvas& c = item_canvas_;
  RECT r = item.rcItem;
  bool down = (item.itemState & ODS_SELECTED) != 0, disabled = (item.itemState & ODS_DISABLED) != 0;
  DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
  InflateRect(&r, -2, -2);
  if (down) OffsetRect(&r, 1, 1);
  if (!c.Font().SameAs(Font())) c.Font().Assign(Font());
  if (disabled) c.Font().SetColor(clGrayText);
  std::wstring caption = Text();
  RECT measure{0, 0, 0, 0};
  c.DrawText(caption, measure, DT_CALCRECT | DT_SINGLELINE);
  POINT glyph_at;
  RECT text_rect;
  CalcLayout(r, SIZE{caption.empty() ? 0 : measure.right, caption.empty() ? 0 : measure.bottom}, glyph_at, text_rect);
  if (!glyph_.Empty()) {
    int gw = glyph_.Width() / num_glyphs_;
    int image = disabled && num_glyphs_ > 1 ? 1 : (down && num_glyphs_ > 2 ? 2 : 0);
    TransparentBlt(item.hDC, glyph_at.x, glyph_at.y, gw, glyph_.Height(), glyph_.Canvas().Handle(), image * gw, 0, gw,
                   glyph_.Height(), ColorToRGB(glyph_.TransparentColor()));
  }
  c.Brush().SetStyle(TBrushStyle::bsClear);
  c.DrawText(caption, text_rect, DT_SINGLELINE | DT_NOCLIP);
  if (item.itemState & ODS_FOCUS) {
    RECT f = item.rcItem;
    InflateRect(&f, -4, -4);
    DrawFocusRect(item.hDC, &f);
  }
}

// ---- check box

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 97, 17);
  SetParentColor(true);
}

void TCheckBox::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  p.Style |= allow_grayed_ ? BS_3STATE : BS_CHECKBOX;
}

TCheckBoxState TCheckBox::State() const { return state_; }

void TCheckBox::SetState(TCheckBoxState s) {
  if (s == TCheckBoxState::cbGrayed && !allow_grayed_) s = TCheckBoxState::cbUnchecked;
  if (s == state_) return;
  state_ = s;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(s), 0);
  Click();
}

void TCheckBox::SetAllowGrayed(bool a) {
  if (a == allow_grayed_) return;
  allow_grayed_ = a;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETSTYLE, a ? BS_3STATE : BS_CHECKBOX, TRUE);
  if (!a && state_ == TCheckBoxState::cbGrayed) SetState(TCheckBoxState::cbUnchecked);
}

void TCheckBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      if (HIWORD(m.WParam) == BN_CLICKED) {
        // unchecked -> checked -> grayed (when allowed) -> unchecked
        TCheckBoxState next = state_ == TCheckBoxState::cbUnchecked                  ? TCheckBoxState::cbChecked
                              : state_ == TCheckBoxState::cbChecked && allow_grayed_ ? TCheckBoxState::cbGrayed
                                                                                     : TCheckBoxState::cbUnchecked;
        SetState(next);
      }
      return;
    case WM_CREATE:
      DefaultHandler(m);
      SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(state_), 0);
      return;
    default: break;
  }
  TButtonControl::WndProc(m);
}

// ---- radio button

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 113, 17);
  SetParentColor(true);
}

void TRadioButton::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  p.Style |= BS_RADIOBUTTON;
}

bool TRadioButton::Checked() const { return checked_; }

void TRadioButton::SetChecked(bool c) {
  if (c == checked_) return;
  checked_ = c;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, c ? BST_CHECKED : BST_UNCHECKED, 0);
  if (!c) return;
  if (TWinControl* parent = Parent())
    for (int i = 0; i < parent->ControlCount(); ++i)
      if (auto* other = dynamic_cast<TRadioButton*>(parent->Controls(i)); other && other != this)
        other->SetChecked(false);
  Click();
}

void TRadioButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      if (HIWORD(m.WParam) == BN_CLICKED) SetChecked(true);
      return;
    case WM_CREATE:
      DefaultHandler(m);
      SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
      return;
    default: break;
  }
  TButtonControl::WndProc(m);
}

}  // namespace comp
