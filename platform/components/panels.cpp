/*
 * Draws the bevelled panel by hand and wraps the system's BUTTON and STATIC window classes for the
 * group box and the static text. The panel's layout and painting depend on each other:
 * AdjustClientRect reserves for child controls the same space that Paint fills with bevels and
 * border. The bevel setters therefore realign the children as well as repaint. The two wrapped
 * controls turn their properties into window styles in CreateParams, so a change to such a
 * property of the static text recreates its window.
 */
#include "platform/components/panels.h"

#include "platform/components/accelerator.h"
#include "base/win_handles.h"

namespace comp {
namespace {

int bevel_size(TBevelCut b, int width) { return b == TBevelCut::bvNone ? 0 : width; }

// Draws the bevel as one-pixel rings and shrinks r past each, so on return r is the area inside. A
// width of 2 draws two rings and moves each edge of r inward by 2.
void draw_bevel(HDC dc, RECT& r, TBevelCut cut, int width) {
  if (cut == TBevelCut::bvNone) return;
  COLORREF top_left = GetSysColor(cut == TBevelCut::bvRaised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
  COLORREF bottom_right = GetSysColor(cut == TBevelCut::bvRaised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  for (int i = 0; i < width; ++i) {
    GdiObject<HBRUSH> tl(CreateSolidBrush(top_left)), br(CreateSolidBrush(bottom_right));
    RECT top{r.left, r.top, r.right, r.top + 1}, left{r.left, r.top, r.left + 1, r.bottom};
    RECT bottom{r.left, r.bottom - 1, r.right, r.bottom}, right{r.right - 1, r.top, r.right, r.bottom};
    // Bottom and right are filled after top and left, so the corners they share take the
    // bottom-right colour.
    FillRect(dc, &top, tl);
    FillRect(dc, &left, tl);
    FillRect(dc, &bottom, br);
    FillRect(dc, &right, br);
    InflateRect(&r, -1, -1);
  }
}

}  // namespace

// ---- panel

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 185, 41); }

void TPanel::SetBevelOuter(TBevelCut b) {
  bevel_outer_ = b;
  AlignControls();
  Invalidate();
}

void TPanel::SetBevelInner(TBevelCut b) {
  bevel_inner_ = b;
  AlignControls();
  Invalidate();
}

void TPanel::SetBevelWidth(int w) {
  // The width stays at least 1; a bevel is turned off with bvNone, not with width 0.
  bevel_width_ = w < 1 ? 1 : w;
  AlignControls();
  Invalidate();
}

void TPanel::AdjustClientRect(RECT& r) {
  TCustomControl::AdjustClientRect(r);  // border width
  // With both bevels on and a width of 2, children start 4 pixels inside the border width.
  int b = bevel_size(bevel_outer_, bevel_width_) + bevel_size(bevel_inner_, bevel_width_);
  InflateRect(&r, -b, -b);
}

void TPanel::Paint() {
  RECT r = ClientRect();
  HDC dc = Canvas().Handle();
  Canvas().Brush().SetColor(TControl::Color());
  Canvas().FillRect(r);
  // Going from the outside in, each step shrinks r: outer bevel, border width, inner bevel. The
  // caption is then placed in what is left.
  draw_bevel(dc, r, bevel_outer_, bevel_width_);
  InflateRect(&r, -BorderWidth(), -BorderWidth());
  draw_bevel(dc, r, bevel_inner_, bevel_width_);
  if (show_caption_ && !Text().empty()) {
    UINT format = DT_SINGLELINE | DT_VCENTER |
                  (alignment_ == TAlignment::taCenter         ? DT_CENTER
                   : alignment_ == TAlignment::taRightJustify ? DT_RIGHT
                                                              : DT_LEFT);
    Canvas().Brush().SetStyle(TBrushStyle::bsClear);
    std::wstring text = Text();
    Canvas().DrawText(text, r, format);
  }
  TCustomControl::Paint();
}

void TPanel::WndProc(TMessage& m) {
  // Bevels follow the edges and the caption follows the size, so a resize repaints the whole
  // panel, not just the newly exposed strip.
  if (m.Msg == WM_SIZE || m.Msg == CM_TEXTCHANGED) Invalidate();
  TCustomControl::WndProc(m);
}

// ---- group box

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 185, 105);
  SetParentColor(true);
}

void TGroupBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SysClassName = L"BUTTON";
  p.Style |= BS_GROUPBOX | WS_CLIPCHILDREN;
  p.ExStyle |= WS_EX_CONTROLPARENT;
}

void TGroupBox::AdjustClientRect(RECT& r) {
  TWinControl::AdjustClientRect(r);
  TEXTMETRICW tm{};
  // The font can only be measured against a window. Without a handle tmHeight stays 0 and only the
  // one-pixel frame is taken off.
  if (HandleAllocated()) {
    WindowDC dc(Handle());
    SelectedObject font(dc, Font().Handle());
    GetTextMetricsW(dc, &tm);
  }
  // The caption occupies the top line of the frame, so children start one text line lower.
  r.top += tm.tmHeight;
  InflateRect(&r, -1, -1);
}

// ---- static text

TStaticText::TStaticText(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
}

void TStaticText::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SysClassName = L"STATIC";
  // A STATIC control sends its parent the click notifications handled in WndProc only when it has
  // SS_NOTIFY.
  p.Style |= SS_NOTIFY | (alignment_ == TAlignment::taCenter         ? SS_CENTER
                          : alignment_ == TAlignment::taRightJustify ? SS_RIGHT
                                                                     : SS_LEFT);
  // Without SS_NOPREFIX the system would treat an ampersand in the text as an accelerator mark.
  if (!show_accel_char_) p.Style |= SS_NOPREFIX;
}

void TStaticText::SetAlignment(TAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  // CreateParams reads the alignment only while the window is being created, so a new one is
  // needed.
  RecreateWnd();
}

void TStaticText::SetShowAccelChar(bool s) {
  if (s == show_accel_char_) return;
  show_accel_char_ = s;
  RecreateWnd();
}

void TStaticText::SetFocusControl(TWinControl* c) {
  focus_control_ = c;
  // Asks c to report its destruction, which Notification uses to drop the pointer.
  if (c) c->FreeNotification(this);
}

void TStaticText::Notification(TComponent* c, TOperation operation) {
  TWinControl::Notification(c, operation);
  if (operation == TOperation::opRemove && c == focus_control_) focus_control_ = nullptr;
}

void TStaticText::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_DIALOGCHAR:
      // Focus moves only if there is a target, accelerators are on, the character matches the text
      // and the target can take focus. Otherwise Result is left as it came.
      if (focus_control_ && show_accel_char_ && IsAccelerator(static_cast<wchar_t>(m.WParam), Text()) &&
          focus_control_->CanFocus()) {
        focus_control_->SetFocus();
        m.Result = 1;
      }
      return;
    case CN_COMMAND:
      // The notification code is in the high word of WParam; the low word holds the control's
      // identifier.
      if (HIWORD(m.WParam) == STN_CLICKED) Click();
      if (HIWORD(m.WParam) == STN_DBLCLK) DblClick();
      return;
    default: break;
  }
  TWinControl::WndProc(m);
}

}  // namespace comp
