/*
 * Measures, places and paints a topmost tip window. CalcHintRect wraps the text on a borrowed
 * screen context and adds room around it, ActivateHint stores the text, moves the rectangle into
 * the work area and shows the window, and Paint draws with the same wrapping flags.
 */
#include "platform/components/hint_window.h"

#include "base/scope_exit.h"
#include "base/win_handles.h"

namespace comp {

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
  TControl::SetVisible(false);
  SetColor(clInfoBk);
  Font().SetColor(clInfoText);
}

void THintWindow::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  p.Style = WS_POPUP | WS_BORDER;
  p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  p.WindowClassStyle |= CS_SAVEBITS;
  p.WndParent = nullptr;
}

RECT THintWindow::CalcHintRect(int max_width, const std::wstring& hint) {
  RECT r{0, 0, max_width, 0};
  TControlCanvas& c = Canvas();
  c.FreeHandle();
  {
    ScreenDC screen;
    c.SetHandle(screen);
    // Declared after screen, so it runs first: the canvas lets go of the context before screen is
    // destroyed, even if drawing throws.
    ScopeExit release([&] { c.SetHandle(nullptr); });
    if (!c.Font().SameAs(Font())) c.Font().Assign(Font());
    c.DrawText(hint, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  }
  // The one-pixel border and Paint's inset of 2 on each side take up 6 pixels, so Paint wraps at
  // the width measured here.
  r.right += 6;
  r.bottom += 4;
  return r;
}

void THintWindow::ActivateHint(const RECT& rect, const std::wstring& hint) {
  SetText(hint);
  RECT r = rect;
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  if (r.right > area.right) OffsetRect(&r, area.right - r.right, 0);
  if (r.bottom > area.bottom) OffsetRect(&r, 0, area.bottom - r.bottom);
  // Left and top are corrected last, so a hint larger than the work area still shows its
  // beginning.
  if (r.left < area.left) OffsetRect(&r, area.left - r.left, 0);
  if (r.top < area.top) OffsetRect(&r, 0, area.top - r.top);
  SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  SetWindowPos(Handle(), HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  TControl::SetVisible(true);
  Invalidate();
}

void THintWindow::ReleaseHandle() {
  if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
  TControl::SetVisible(false);
}

void THintWindow::Paint() {
  RECT r = ClientRect();
  InflateRect(&r, -2, -2);
  Canvas().Brush().SetStyle(TBrushStyle::bsClear);
  Canvas().DrawText(Text(), r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

}  // namespace comp
