/*
 * Paints a whole status bar in place of the system control. The window procedure opens, switches
 * and closes the theme handle along with the window's life, colour and theme, and hands paint and
 * print messages to PaintTo. That fills the client, decides from the form's state whether a grip
 * belongs there, draws it, and puts the text in the width left over.
 */
#include "ombrel/controls/colored_grip.h"

#include <vssym32.h>
#include <windowsx.h>

#include "base/scope_exit.h"
#include "ombrel/controls/own_paint.h"
#include "ombrel/controls/control_layout.h"
#include "platform/components/forms.h"

namespace OmbrelControls {

TColoredGrip::TColoredGrip(comp::TComponent* owner) : comp::TStatusBar(owner) {
  SetParentColor(true);
  comp::TStatusBar::SetSimplePanel(true);
  SetHeight(GetSystemMetrics(SM_CYHSCROLL));
}

TColoredGrip::~TColoredGrip() { theme_.Close(); }

void TColoredGrip::DrawClassicGrip(HDC dc, const RECT& client) {
  HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old = SelectObject(dc, light);
  for (const TGripStroke& s : ClassicGripStrokes()) {
    SelectObject(dc, s.highlight ? light : shadow);
    // Stroke ends are offsets from the bottom-right corner: in a client of 200 by 20, {-13, 0, 0,
    // -13} runs from (187, 20) to (200, 7).
    MoveToEx(dc, client.right + s.from_x, client.bottom + s.from_y, nullptr);
    LineTo(dc, client.right + s.to_x, client.bottom + s.to_y);
  }
  // A pen cannot be deleted while it is selected, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(light);
  DeleteObject(shadow);
}

void TColoredGrip::PaintTo(HDC dc) {
  int saved = SaveDC(dc);
  // Also takes the control's font out of the DC and resets text colour and background mode, on
  // every way out.
  ScopeExit restore([&] { RestoreDC(dc, saved); });
  RECT client;
  GetClientRect(Handle(), &client);
  HBRUSH fill = CreateSolidBrush(comp::ColorToRGB(Color()));
  FillRect(dc, &client, fill);
  DeleteObject(fill);
  comp::TForm* form = comp::GetParentForm(this);
  // A maximized form cannot be sized by its corner, so it gets no grip; without a form or its
  // handle the grip stays.
  grip_shown_ = !(form && form->HandleAllocated() && IsZoomed(form->Handle()));
  // The system's grip style answers the hit test (and sizes the form); we draw.
  LONG style = GetWindowLongW(Handle(), GWL_STYLE);
  LONG wanted = grip_shown_ ? style | SBARS_SIZEGRIP : style & ~SBARS_SIZEGRIP;
  if (wanted != style) SetWindowLongW(Handle(), GWL_STYLE, wanted);
  RECT text = client;
  if (grip_shown_) {
    bool drawn = false;
    if (theme_) {
      RECT square{client.right - client.bottom, client.top, client.right, client.bottom};
      if (Theme().PartiallyTransparent(theme_.get(), SP_GRIPPER, 0))
        Theme().DrawParentBackground(Handle(), dc, &square);
      RECT content;
      drawn = Theme().ContentRect(theme_.get(), dc, SP_GRIPPER, 0, square, content) &&
              Theme().DrawBackground(theme_.get(), dc, SP_GRIPPER, 0, content);
    }
    // Reached without a theme, and also when either theme call fails, so a shown grip is never
    // left blank.
    if (!drawn) DrawClassicGrip(dc, client);
    text.right -= client.bottom - client.top;
  }
  std::wstring caption = SimpleText();
  if (!caption.empty()) {
    SelectObject(dc, Font().Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, comp::ColorToRGB(Font().Color()));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

void TColoredGrip::WndProc(comp::TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      comp::TStatusBar::WndProc(m);
      theme_.Switch(Handle(), Color() == comp::clBtnFace, L"STATUS");
      return;
    case comp::CM_COLORCHANGED:
      // The colour can change before the window exists; WM_CREATE then makes the choice.
      if (HandleAllocated()) theme_.Switch(Handle(), Color() == comp::clBtnFace, L"STATUS");
      comp::TStatusBar::WndProc(m);
      Invalidate();
      return;
    case WM_THEMECHANGED:
      // Handles of the old theme are stale now, so this one is closed before the base class reacts
      // and reopened after.
      theme_.Close();
      comp::TStatusBar::WndProc(m);
      theme_.Switch(Handle(), Color() == comp::clBtnFace, L"STATUS");
      Invalidate();
      return;
    case WM_DESTROY: theme_.Close(); break;
    // PaintTo fills the whole client, so erasing first would only flicker.
    case WM_ERASEBKGND: m.Result = 1; return;
    case WM_PAINT:
    case WM_PRINTCLIENT: OwnPaint(Handle(), m, [this](HDC dc) { PaintTo(dc); }); return;
    default: break;
  }
  comp::TStatusBar::WndProc(m);
}

}  // namespace OmbrelControls
