#include "ombrel/controls/cust_btn_ctrl.h"

#include <vssym32.h>
#include <windowsx.h>

#include "platform/components/accelerator.h"

namespace OmbrelControls {

namespace {

TRectI ToRectI(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
RECT ToRect(const TRectI& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

int SystemMajorVersion() {
  OSVERSIONINFOW info{sizeof info};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExW(&info);
#pragma GCC diagnostic pop
  return static_cast<int>(info.dwMajorVersion);
}

}  // namespace

TCustBtnCtrl::TCustBtnCtrl(comp::TComponent* owner) : comp::TCustomControl(owner) {
  click_on_mouse_up_ = false;  // clicks are made here, with FClicked around them
  SetDoubleBuffered(SystemMajorVersion() > 5);
  SetParentColor(true);
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

TCustBtnCtrl::~TCustBtnCtrl() { theme_.Close(); }

void TCustBtnCtrl::CreateParams(comp::TCreateParams& p) {
  comp::TCustomControl::CreateParams(p);
  p.ExStyle |= WS_EX_TRANSPARENT;
}

void TCustBtnCtrl::OpenTheme() {
  if (HandleAllocated()) theme_.Switch(Handle(), Color() == comp::clBtnFace, L"BUTTON");
}

void TCustBtnCtrl::SetAlignment(TLeftRight a) {
  alignment_ = a;
  Invalidate();
}

void TCustBtnCtrl::SetWindowColor(comp::TColor c) {
  window_color_ = c;
  Invalidate();
}

void TCustBtnCtrl::SetCtl3D(bool c) {
  ctl3d_ = c;
  Invalidate();
}

void TCustBtnCtrl::SetButtonKind(int kind) {
  btn_part_ = kind == 1 ? BP_RADIOBUTTON : BP_CHECKBOX;
  Invalidate();
}

void TCustBtnCtrl::SetCheckState(TCheckBoxState s) {
  if (s == state_) return;
  state_ = s;
  checked_ = s == TCheckBoxState::cbChecked;
  Invalidate();
  if (OnChanged) OnChanged(clicked_ ? this : nullptr);
}

void TCustBtnCtrl::Click() {
  if (CanFocus()) SetFocus();
  SetChecked(!checked_);
  comp::TCustomControl::Click();
}

SIZE TCustBtnCtrl::TextSize(const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Font().Handle());
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void TCustBtnCtrl::Layout(RECT& glyph, RECT& caption, RECT& focus) {
  SIZE size{13, 13};
  if (theme_) {
    HDC dc = GetDC(Handle());
    SIZE themed{0, 0};
    if (Theme().PartSize(theme_.get(), dc, btn_part_, ThemeState(), themed) && themed.cx > 0 && themed.cy > 0)
      size = themed;
    ReleaseDC(Handle(), dc);
  }
  TRectI client{0, 0, Width(), Height()};
  glyph = ToRect(CheckGlyphRect(client, size.cx, size.cy, alignment_));
  TRectI area = CheckCaptionRect(client, size.cx, alignment_, TextSize(L"W").cy);
  std::wstring text = Text();
  SIZE extent = text.empty() ? SIZE{0, 0} : TextSize(text);
  focus = ToRect(CheckFocusRect(area, extent.cx, extent.cy));
  caption = ToRect(area);
  OffsetRect(&caption, 0, -1);
}

RECT TCustBtnCtrl::GlyphRect() {
  RECT g, c, f;
  Layout(g, c, f);
  return g;
}

RECT TCustBtnCtrl::CaptionRect() {
  RECT g, c, f;
  Layout(g, c, f);
  return c;
}

RECT TCustBtnCtrl::FocusRect() {
  RECT g, c, f;
  Layout(g, c, f);
  return f;
}

int TCustBtnCtrl::MinimumWidth() {
  RECT glyph = GlyphRect(), focus = FocusRect();
  return CheckMinimumWidth(glyph.right - glyph.left, !Text().empty(), focus.right - focus.left);
}

void TCustBtnCtrl::Paint() {
  comp::TCanvas& c = Canvas();
  HDC dc = c.Handle();
  RECT glyph, caption, focus;
  Layout(glyph, caption, focus);
  RECT client{0, 0, Width(), Height()};
  bool drawn = false;
  if (theme_) {
    Theme().DrawParentBackground(Handle(), dc, &client);
    drawn = Theme().DrawBackground(theme_.get(), dc, btn_part_, ThemeState(), glyph);
  }
  if (!drawn) {
    c.Brush().SetColor(Color());
    c.FillRect(client);
    c.Pen().SetColor(window_color_);
    c.Brush().SetColor(!Enabled() ? Color() : Color() == comp::clBtnFace ? comp::clWindow : window_color_);
    DrawGlyph(c, glyph);
  }
  std::wstring text = Text();
  if (!text.empty()) {
    SetBkMode(c.Handle(), TRANSPARENT);
    c.Font().SetColor(Enabled() ? Font().Color() : comp::clGrayText);
    c.Brush().SetStyle(comp::TBrushStyle::bsClear);
    c.DrawText(text, caption, DT_SINGLELINE | DT_LEFT | DT_TOP);
  }
  if (Focused()) DrawFocusRect(c.Handle(), &focus);
}

void TCustBtnCtrl::KeyDown(WORD& key, comp::TShiftState shift) {
  comp::TCustomControl::KeyDown(key, shift);
  if (key == VK_SPACE) {
    clicked_ = pressed_ = true;
    Invalidate();
  }
}

void TCustBtnCtrl::KeyUp(WORD& key, comp::TShiftState shift) {
  comp::TCustomControl::KeyUp(key, shift);
  if (key == VK_SPACE) {
    clicked_ = pressed_ = false;
    Invalidate();
  }
}

void TCustBtnCtrl::KeyPress(wchar_t& key) {
  comp::TCustomControl::KeyPress(key);
  if (key == L' ') Click();
}

void TCustBtnCtrl::WndProc(comp::TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      comp::TCustomControl::WndProc(m);
      OpenTheme();
      return;
    case WM_THEMECHANGED:
      theme_.Close();
      comp::TCustomControl::WndProc(m);
      OpenTheme();
      Invalidate();
      return;
    case WM_DESTROY: theme_.Close(); break;
    case comp::CM_COLORCHANGED:
      OpenTheme();
      comp::TCustomControl::WndProc(m);
      Invalidate();
      return;
    case comp::CM_ENABLEDCHANGED:
    case comp::CM_CTL3DCHANGED:
    case comp::CM_TEXTCHANGED:
    case comp::CM_FONTCHANGED:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      comp::TCustomControl::WndProc(m);
      Invalidate();
      return;
    case WM_SIZE:
      comp::TCustomControl::WndProc(m);
      Invalidate();
      return;
    case WM_ERASEBKGND:
      if (theme_) {
        m.Result = 1;
        return;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      comp::TCustomControl::WndProc(m);
      if (CanFocus()) SetFocus();
      clicked_ = pressed_ = true;
      SetCapture(Handle());
      Invalidate();
      return;
    case WM_LBUTTONUP: {
      bool captured = GetCapture() == Handle();
      if (captured) ReleaseCapture();
      POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
      RECT client{0, 0, Width(), Height()};
      pressed_ = false;
      if (captured && PtInRect(&client, p)) Click();
      clicked_ = false;
      Invalidate();
      comp::TCustomControl::WndProc(m);
      return;
    }
    case comp::CM_MOUSEENTER:
      hot_ = true;
      Invalidate();
      break;
    case comp::CM_MOUSELEAVE:
      hot_ = false;
      Invalidate();
      break;
    case WM_GETDLGCODE: m.Result = DLGC_WANTCHARS; return;
    case comp::CM_DIALOGCHAR:
      if (comp::IsAccelerator(static_cast<wchar_t>(m.WParam), Text()) && CanFocus()) {
        clicked_ = true;
        Click();
        clicked_ = false;
        m.Result = 1;
        return;
      }
      break;
    case WM_SYSKEYUP:
      if (comp::IsAccelerator(static_cast<wchar_t>(m.WParam), Text())) clicked_ = false;
      break;
    default: break;
  }
  comp::TCustomControl::WndProc(m);
}

// ---- check box

TCustCheckBox::TCustCheckBox(comp::TComponent* owner) : TCustBtnCtrl(owner) { SetButtonKind(0); }

void TCustCheckBox::SetState(TCheckBoxState s) {
  if (allow_grayed_) SetCheckState(s);
}

void TCustCheckBox::Click() {
  if (!allow_grayed_) return TCustBtnCtrl::Click();
  if (CanFocus()) SetFocus();
  SetCheckState(NextGrayedState(CheckState()));
  if (OnClick) OnClick(this);
}

int TCustCheckBox::ThemeState() {
  return CheckBoxThemeState(CheckState(), !Enabled(), Pressed(), Hot() && !Destroying());
}

void TCustCheckBox::DrawGlyph(comp::TCanvas& canvas, const RECT& box) {
  RECT r = box;
  HDC dc = canvas.Handle();
  if (Ctl3D()) {
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
  } else {
    HBRUSH frame = CreateSolidBrush(comp::ColorToRGB(Font().Color()));
    FrameRect(dc, &r, frame);
    DeleteObject(frame);
  }
  InflateRect(&r, -2, -2);
  canvas.FillRect(r);
  if (CheckState() == TCheckBoxState::cbUnchecked) return;
  bool dark = Enabled() && CheckState() == TCheckBoxState::cbChecked;
  canvas.Pen().SetColor(dark ? Font().Color() : comp::clGrayText);
  std::vector<POINT> points;
  for (const TPointI& p : CheckMarkPoints()) points.push_back(POINT{r.left + p.x, r.top + p.y});
  canvas.Polyline(points.data(), static_cast<int>(points.size()));
}

// ---- radio button

TCustRadioButton::TCustRadioButton(comp::TComponent* owner) : TCustBtnCtrl(owner) { SetButtonKind(1); }

void TCustRadioButton::SetCheckState(TCheckBoxState s) {
  if (s == TCheckBoxState::cbGrayed) s = TCheckBoxState::cbUnchecked;
  TCustBtnCtrl::SetCheckState(s);
  if (s != TCheckBoxState::cbChecked || !Parent()) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i)
    if (auto* other = dynamic_cast<TCustRadioButton*>(Parent()->Controls(i)); other && other != this) {
      bool user = other->clicked_;
      other->clicked_ = clicked_;
      other->SetChecked(false);
      other->clicked_ = user;
    }
}

void TCustRadioButton::Click() {
  if (CanFocus()) SetFocus();
  SetChecked(true);  // a radio button is not unchecked by clicking it
  comp::TCustomControl::Click();
}

int TCustRadioButton::ThemeState() {
  return CheckBoxThemeState(Checked() ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked, !Enabled(), Pressed(),
                            Hot());
}

void TCustRadioButton::DrawGlyph(comp::TCanvas& canvas, const RECT& box) {
  HDC dc = canvas.Handle();
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old_pen = SelectObject(dc, shadow);
  HGDIOBJ old_brush = SelectObject(dc, canvas.Brush().Handle());
  Ellipse(dc, box.left, box.top, box.right, box.bottom);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(shadow);
  if (!Checked()) return;
  HBRUSH dot = CreateSolidBrush(comp::ColorToRGB(Enabled() ? Font().Color() : comp::clGrayText));
  RECT d{box.left + 4, box.top + 4, box.right - 4, box.bottom - 4};
  HGDIOBJ old = SelectObject(dc, dot);
  HGDIOBJ no_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  Ellipse(dc, d.left, d.top, d.right + 1, d.bottom + 1);
  SelectObject(dc, old);
  SelectObject(dc, no_pen);
  DeleteObject(dot);
}

}  // namespace OmbrelControls
