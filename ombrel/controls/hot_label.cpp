#include "ombrel/controls/hot_label.h"

#include <vssym32.h>
#include <windowsx.h>

#include <cstdlib>

#include "base/scope_exit.h"
#include "ombrel/controls/own_paint.h"
#include "ombrel/controls/tooltip.h"
#include "platform/components/application.h"
#include "platform/components/menus.h"

namespace OmbrelControls {

static_assert(sizeof(void*) != 4 || sizeof(HELPINFO) == 28, "the help record");

// ---- hot label

THotLabel::THotLabel(comp::TComponent* owner) : comp::TStaticText(owner) {}

THotLabel::~THotLabel() { delete tooltip_; }

UINT THotLabel::TextFlags() const {
  UINT flags = Alignment() == comp::TAlignment::taRightJustify ? DT_RIGHT : Centred() ? DT_CENTER : DT_LEFT;
  flags |= valign_ == TVertAlign::top ? DT_TOP : valign_ == TVertAlign::bottom ? DT_BOTTOM : DT_VCENTER;
  if (!ShowAccelChar()) flags |= DT_NOPREFIX;
  return flags;
}

SIZE THotLabel::MeasureCaption() {
  std::wstring caption = Text();
  if (caption.empty()) return SIZE{0, 0};
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Font().Handle());
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r,
            TextFlags() | DT_CALCRECT | DT_EXTERNALLEADING | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  SIZE size{r.right - r.left, r.bottom - r.top};
  if (Centred() && size.cx > Width() - 2 * margin_) size.cx = Width() - 2 * margin_;
  return size;
}

int THotLabel::MinimumWidth() { return MeasureCaption().cx + (Centred() ? 2 * margin_ : 0); }

RECT THotLabel::TextRect() {
  SIZE text = MeasureCaption();
  THorzAlign h = Alignment() == comp::TAlignment::taRightJustify ? THorzAlign::right
                 : Centred()                                     ? THorzAlign::center
                                                                 : THorzAlign::left;
  TRectI r = HotLabelTextRect(Width(), Height(), text.cx, text.cy, h, valign_);
  return RECT{r.left, r.top, r.right, r.bottom};
}

void THotLabel::SetHorizontalMargin(int m) {
  if (!HotLabelAcceptsMargin(m, Width())) return;
  margin_ = std::abs(m);
  Invalidate();
}

void THotLabel::SetVerticalAlignment(TVertAlign v) {
  if (v == valign_) return;
  valign_ = v;
  Invalidate();
}

void THotLabel::SetBounds(int left, int top, int width, int height) {
  if (!HotLabelAcceptsWidth(width, margin_, Centred())) return;
  comp::TStaticText::SetBounds(left, top, width, height);
}

void THotLabel::ApplyLinkStyle() {
  Font().SetStyle((Font().Style() & ~comp::fsBold) | comp::fsUnderline);
  Font().SetColor(link_color_);
}

void THotLabel::SetLinkLabel(bool l) {
  if (l == link_label_) return;
  link_label_ = l;
  if (l) ApplyLinkStyle();
}

void THotLabel::SetHint(const std::wstring& hint) {
  comp::TStaticText::SetHint(hint);
  if (tooltip_) tooltip_->SetWideText(hint);
}

void THotLabel::SetHovering(bool on) {
  if (on == hovering_) return;
  hovering_ = on;
  if (link_label_) {
    comp::Screen().SetCursor(on ? comp::crHandPoint : comp::crDefault);
    Font().SetStyle(on ? Font().Style() | comp::fsBold | comp::fsUnderline
                       : (Font().Style() & ~comp::fsBold) | comp::fsUnderline);
  }
  if (OnTextHover) OnTextHover(this, on);
}

void THotLabel::Click() {
  if (!link_label_) return comp::TStaticText::Click();
  Font().SetColor(hot_color_);
  Repaint();
  ScopeExit back([&] {
    Font().SetColor(link_color_);
    Repaint();
  });
  comp::TStaticText::Click();
}

void THotLabel::PaintTo(HDC dc) {
  RECT client{0, 0, Width(), Height()};
  HBRUSH own = CreateSolidBrush(comp::ColorToRGB(Color()));
  if (transparent_) {
    bool drawn = Theme().Enabled() && Theme().DrawParentBackground(Handle(), dc, &client);
    if (!drawn) {
      HBRUSH parent = CreateSolidBrush(comp::ColorToRGB(Parent() ? Parent()->Color() : Color()));
      FillRect(dc, &client, parent);
      DeleteObject(parent);
    }
    SetBkMode(dc, TRANSPARENT);
  } else {
    FillRect(dc, &client, own);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, comp::ColorToRGB(Color()));
  }
  DeleteObject(own);
  if (Centred()) client.left += margin_, client.right -= margin_;
  std::wstring caption = Text();
  if (caption.empty()) return;
  HGDIOBJ old = SelectObject(dc, Font().Handle());
  SetTextColor(dc, comp::ColorToRGB(Enabled() ? Font().Color() : comp::clGrayText));
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &client,
            TextFlags() | DT_SINGLELINE | DT_END_ELLIPSIS);
  SelectObject(dc, old);
}

void THotLabel::WndProc(comp::TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      comp::TStaticText::WndProc(m);
      tooltip_ = NewHintToolTip(Handle(), Hint());
      return;
    case WM_DESTROY:
      delete tooltip_;
      tooltip_ = nullptr;
      break;
    case WM_ERASEBKGND: m.Result = 1; return;
    case WM_PAINT:
    case WM_PRINTCLIENT: OwnPaint(Handle(), m, [this](HDC dc) { PaintTo(dc); }); return;
    case WM_MOUSEMOVE: {
      comp::TStaticText::WndProc(m);
      RECT text = TextRect();
      if (tooltip_) tooltip_->SetToolRect(text);
      POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
      SetHovering(PtInRect(&text, p) != 0);
      return;
    }
    case comp::CM_MOUSEENTER:
      if (tooltip_) tooltip_->SetActivate(true);
      break;
    case comp::CM_MOUSELEAVE:
      if (tooltip_) tooltip_->SetActivate(false);
      if (link_label_) ApplyLinkStyle(), comp::Screen().SetCursor(comp::crDefault);
      if (hovering_) {
        hovering_ = false;
        if (OnTextHover) OnTextHover(this, false);
      }
      break;
    case comp::CM_DIALOGCHAR:
      if (!Enabled()) return;  // a disabled label hands no accelerator on
      break;
    case WM_RBUTTONUP:
      if (!PopupMenu() && FocusControl()) {
        HWND focus = FocusControl()->Handle();
        POINT screen{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        ::ClientToScreen(Handle(), &screen);
        HELPINFO info{sizeof info, HELPINFO_WINDOW, GetDlgCtrlID(focus), focus, 0, screen};
        // The focus control's own default handling passes it to its dialog.
        DefWindowProcW(focus, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        m.Result = 0;
        return;
      }
      break;
    case comp::CM_TEXTCHANGED:
    case comp::CM_FONTCHANGED:
    case comp::CM_ENABLEDCHANGED:
      comp::TStaticText::WndProc(m);
      Invalidate();
      return;
    default: break;
  }
  comp::TStaticText::WndProc(m);
}

// ---- group box

TGroupBoxEx::TGroupBoxEx(comp::TComponent* owner) : comp::TGroupBox(owner) { SetBounds(0, 0, 185, 105); }

TGroupBoxEx::~TGroupBoxEx() { theme_.Close(); }

void TGroupBoxEx::OpenTheme() {
  if (HandleAllocated()) theme_.Switch(Handle(), Color() == comp::clBtnFace, L"BUTTON");
}

void TGroupBoxEx::AdjustClientRect(RECT& r) {
  if (!theme_) return comp::TGroupBox::AdjustClientRect(r);
  comp::TWinControl::AdjustClientRect(r);
  InflateRect(&r, 1, 1);
  HDC dc = GetDC(Handle());
  RECT content;
  if (Theme().ContentRect(theme_.get(), dc, BP_GROUPBOX, 0, r, content)) r = content;
  ReleaseDC(Handle(), dc);
}

void TGroupBoxEx::WndProc(comp::TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      comp::TGroupBox::WndProc(m);
      OpenTheme();
      return;
    case comp::CM_COLORCHANGED:
      OpenTheme();
      comp::TGroupBox::WndProc(m);
      AlignControls();
      return;
    case WM_THEMECHANGED:
      theme_.Close();
      comp::TGroupBox::WndProc(m);
      OpenTheme();
      AlignControls();
      return;
    case WM_DESTROY: theme_.Close(); break;
    case WM_ERASEBKGND:
      if (theme_) {
        RECT client;
        GetClientRect(Handle(), &client);
        Theme().DrawParentBackground(Handle(), reinterpret_cast<HDC>(m.WParam), &client);
        m.Result = 1;
        return;
      }
      break;
    case comp::CM_FONTCHANGED:
      comp::TGroupBox::WndProc(m);
      Invalidate();
      AlignControls();
      return;
    case comp::CM_PARENTCOLORCHANGED:
      comp::TGroupBox::WndProc(m);
      AlignControls();
      return;
    case comp::CN_CTLCOLORSTATIC:
      // Labels inside show the box through them.
      SetBkMode(reinterpret_cast<HDC>(m.WParam), TRANSPARENT);
      m.Result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      return;
    default: break;
  }
  comp::TGroupBox::WndProc(m);
}

}  // namespace OmbrelControls
