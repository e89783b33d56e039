#include "ombrel/controls/edit_ex.h"

#include <windowsx.h>

#include "ombrel/controls/beep.h"
#include "ombrel/controls/control_layout.h"
#include "ombrel/controls/theme_api.h"
#include "ombrel/controls/tooltip.h"

namespace OmbrelControls {

// ---- shared by the edits

TEditTip::TEditTip(comp::TCustomEdit& edit, bool over_text) : edit_(edit), over_text_(over_text) {}

TEditTip::~TEditTip() { delete tooltip_; }

void TEditTip::ColorChanged() {
  if (!edit_.HandleAllocated()) return;
  comp::TColor c = edit_.Color();
  Theme().SetWindowThemed(edit_.Handle(), c == comp::clWindow || c == comp::clBtnFace);
}

bool TEditTip::WndProc(comp::TMessage& m, const std::function<void()>& inherited) {
  switch (m.Msg) {
    case WM_CREATE:
      inherited();
      ColorChanged();
      tooltip_ = new TToolTip(nullptr);
      tooltip_->SetFixedPos(true);
      tooltip_->SetOversizeOnly(true);
      tooltip_->SetParentFont(true);
      tooltip_->SetParent(&edit_);
      if (over_text_)
        tooltip_->OnGetToolTipOrigin = [this](POINT& at) {
          // Over the text itself: a field without a border starts one border further in.
          if (edit_.BorderStyle() == comp::TBorderStyle::bsNone)
            at.x -= GetSystemMetrics(SM_CXBORDER), at.y -= GetSystemMetrics(SM_CYBORDER);
        };
      tooltip_->SetWideText(edit_.Text());
      return true;
    case WM_DESTROY:
      delete tooltip_;
      tooltip_ = nullptr;
      return false;
    case comp::CM_COLORCHANGED:
      inherited();
      ColorChanged();
      return true;
    case WM_SETTEXT:
      inherited();
      text_changed_ = false;
      if (tooltip_) tooltip_->SetWideText(m.LParam ? reinterpret_cast<const wchar_t*>(m.LParam) : L"");
      return true;
    case comp::CM_MOUSELEAVE:
      inherited();
      if (text_changed_ && tooltip_) {
        text_changed_ = false;
        tooltip_->SetWideText(edit_.Text());
      }
      return true;
    case WM_CONTEXTMENU: {
      POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
      RECT client;
      GetClientRect(edit_.Handle(), &client);
      POINT local = p;
      ScreenToClient(edit_.Handle(), &local);
      bool inside = m.LParam == -1 || PtInRect(&client, local);
      if (inside) return false;
      // A right click on the border is the dialog's context help.
      if (HWND parent = GetParent(edit_.Handle())) m.Result = SendMessageW(parent, m.Msg, m.WParam, m.LParam);
      return true;
    }
    default: return false;
  }
}

void TEditEx::WndProc(comp::TMessage& m) {
  if (!tip_.WndProc(m, [&] { comp::TEdit::WndProc(m); })) comp::TEdit::WndProc(m);
}

void TEditEx::Change() {
  tip_.TextChanged();
  comp::TEdit::Change();
}

// ---- masked edit

void TMaskEdEx::Change() {
  tip_.TextChanged();
  comp::TMaskEdit::Change();
}

void TMaskEdEx::WndProc(comp::TMessage& m) {
  switch (m.Msg) {
    case comp::CN_KEYDOWN:
      if (m.WParam == VK_RETURN) m.WParam = VK_TAB;
      if (m.WParam == VK_TAB && OnEditLeave) OnEditLeave(9);
      break;
    case comp::CM_EXIT:
      if (OnEditLeave) OnEditLeave(0);
      break;
    case WM_COPY:
      if (OnCopy) {
        OnCopy(this);
        return;
      }
      break;
    case WM_PASTE:
      if (OnPaste) {
        OnPaste(this);
        return;
      }
      break;
    default: break;
  }
  if (!tip_.WndProc(m, [&] { comp::TMaskEdit::WndProc(m); })) comp::TMaskEdit::WndProc(m);
}

// ---- spin edit

// The up-down beside the number: its arrows step the edit's own value, so
// the button keeps no position of its own.
class TSpinEdEx::TSpinButton : public comp::TUpDown {
 public:
  TSpinButton(TSpinEdEx* edit) : comp::TUpDown(edit), edit_(edit) {}
  void WndProc(comp::TMessage& m) override {
    if (m.Msg == comp::CN_NOTIFY && m.LParam && reinterpret_cast<NMHDR*>(m.LParam)->code == UDN_DELTAPOS) {
      int delta = reinterpret_cast<NMUPDOWN*>(m.LParam)->iDelta;
      if (delta != 0) edit_->UpDownClicked(delta > 0);
      m.Result = 1;
      return;
    }
    comp::TUpDown::WndProc(m);
  }

 private:
  TSpinEdEx* edit_;
};

TSpinEdEx::TSpinEdEx(comp::TComponent* owner) : TMaskEdEx(owner) {
  up_down_ = new TSpinButton(this);
  up_down_->SetParent(this);
  up_down_->SetRange(min_, max_);
  UpdateMaxLength();
  SetText(L"0");
}

TSpinEdEx::~TSpinEdEx() {
  delete up_down_;
  up_down_ = nullptr;
}

comp::TUpDown* TSpinEdEx::UpDown() const { return up_down_; }

void TSpinEdEx::CreateParams(comp::TCreateParams& p) {
  TMaskEdEx::CreateParams(p);
  p.Style |= WS_CLIPCHILDREN;
}

void TSpinEdEx::UpdateMaxLength() { SetMaxLength(SpinMaxLength(min_, max_)); }

void TSpinEdEx::SetIncrement(int i) {
  if (i == increment_) return;
  increment_ = i;
  up_down_->SetIncrement(i);
}

void TSpinEdEx::SetMinValue(int v) {
  if (v == min_) return;
  min_ = v;
  up_down_->SetRange(min_, max_);
  UpdateMaxLength();
}

void TSpinEdEx::SetMaxValue(int v) {
  if (v == max_) return;
  max_ = v;
  up_down_->SetRange(min_, max_);
  UpdateMaxLength();
}

void TSpinEdEx::SetValue(int v) {
  if (v == value_) return;
  int start = HandleAllocated() ? SelStart() : 0, length = HandleAllocated() ? SelLength() : 0;
  size_t old_length = Text().size();
  SetText(std::to_wstring(v));  // the change handling checks the range
  if (!HandleAllocated()) {
    Change();  // no window yet to report the change
    return;
  }
  if (static_cast<size_t>(length) < old_length) SetSelStart(start), SetSelLength(length);
  else SelectAll();
}

void TSpinEdEx::Change() {
  if (changing_) return;
  changing_ = true;
  TSpinChange c = SpinTextChanged(comp::to_u16(Text()), value_, min_, max_);
  value_ = c.position;
  up_down_->SetPosition(value_);
  if (c.beep) Beep(MB_ICONERROR);
  std::wstring text = comp::to_wide(c.text);
  if (text != Text()) {
    int start = HandleAllocated() ? SelStart() : 0;
    SetText(text);
    if (HandleAllocated()) SetSelStart(std::min<int>(start, static_cast<int>(text.size())));
  }
  changing_ = false;
  TMaskEdEx::Change();
}

void TSpinEdEx::PlaceUpDown() {
  if (!HandleAllocated()) return;
  RECT client;
  GetClientRect(Handle(), &client);
  up_down_->SetBounds(client.right - up_down_->Width(), 0, up_down_->Width(), client.bottom);
}

void TSpinEdEx::UpDownClicked(bool up) {
  if (ReadOnly()) return;
  if (!Focused() && CanFocus()) SetFocus();
  up ? StepUp() : StepDown();
}

void TSpinEdEx::WndProc(comp::TMessage& m) {
  switch (m.Msg) {
    case WM_KEYDOWN:
      if (!ReadOnly()) {
        switch (m.WParam) {
          case VK_PRIOR: SetValue(max_); return;
          case VK_NEXT: SetValue(min_); return;
          case VK_UP: StepUp(); return;
          case VK_DOWN: StepDown(); return;
          default: break;
        }
      }
      break;
    case WM_CHAR: {
      wchar_t ch = static_cast<wchar_t>(m.WParam);
      if (ReadOnly()) break;
      if (ch == L'+' || ch == L'-') {
        ch == L'+' ? StepUp() : StepDown();
        return;
      }
      bool modifiers = GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0;
      TDigitOverwrite typed;
      if (ch >= L'0' && ch <= L'9' && !modifiers &&
          SpinOverwriteDigit(comp::to_u16(Text()), SelStart(), SelLength(), static_cast<char16_t>(ch), typed)) {
        SetText(comp::to_wide(typed.text));  // runs the change handling
        SetSelStart(typed.sel_start);
        SetSelLength(typed.sel_length);
        return;
      }
      break;
    }
    case WM_SIZE:
      TMaskEdEx::WndProc(m);
      PlaceUpDown();
      return;
    case WM_CREATE:
      TMaskEdEx::WndProc(m);
      PlaceUpDown();
      return;
    case comp::CM_ENABLEDCHANGED:
      TMaskEdEx::WndProc(m);
      up_down_->SetEnabled(Enabled());
      return;
    case comp::CM_COLORCHANGED:
      TMaskEdEx::WndProc(m);
      if (up_down_->HandleAllocated())
        Theme().SetWindowThemed(up_down_->Handle(), Color() == comp::clWindow || Color() == comp::clBtnFace);
      return;
    default: break;
  }
  TMaskEdEx::WndProc(m);
}

}  // namespace OmbrelControls
