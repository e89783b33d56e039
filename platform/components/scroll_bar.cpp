/*
 * Keeps the range, page and position in fields and mirrors them to the system control through
 * Apply. Changes of position, from code or from the user, meet in SetParams, which brings the
 * values into range, updates the window and then raises OnChange. User scrolling arrives in
 * WndProc, goes through DoScroll and OnScroll, and ends in the same place.
 */
#include "platform/components/scroll_bar.h"

namespace comp {

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
}

void TScrollBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SysClassName = L"SCROLLBAR";
  p.Style |= kind_ == TScrollBarKind::sbVertical ? SBS_VERT : SBS_HORZ;
}

void TScrollBar::CreateWindowHandle(const TCreateParams& p) {
  TWinControl::CreateWindowHandle(p);
  Apply();
}

// Width and height are swapped, so a 121 by 17 bar becomes 17 by 121. The direction is a window
// style read at creation, so the window is made anew.
void TScrollBar::SetKind(TScrollBarKind k) {
  if (k == kind_) return;
  kind_ = k;
  SetBounds(Left(), Top(), Height(), Width());
  RecreateWnd();
}

void TScrollBar::Apply() {
  if (!HandleAllocated()) return;
  SCROLLINFO si{sizeof si, SIF_ALL, min_, max_, static_cast<UINT>(page_), position_, 0};
  SetScrollInfo(Handle(), SB_CTL, &si, TRUE);
}

// max is corrected before position is tested against it: position 150 in 0..100 becomes 100. The
// fields and the window are updated before Change, so a handler sees the new state, and a handler
// that sets the same position again raises no further event.
void TScrollBar::SetParams(int position, int min, int max, int page) {
  if (max < min) max = min;
  if (position < min) position = min;
  if (position > max) position = max;
  bool changed = position != position_;
  position_ = position, min_ = min, max_ = max, page_ = page < 0 ? 0 : page;
  Apply();
  if (changed) Change();
}

void TScrollBar::SetPosition(int p) { SetParams(p, min_, max_, page_); }

void TScrollBar::Change() {
  if (OnChange) OnChange(this);
}

void TScrollBar::DoScroll(TScrollCode code, int track) {
  int pos = position_;
  switch (code) {
    case TScrollCode::scLineUp: pos -= small_change_; break;
    case TScrollCode::scLineDown: pos += small_change_; break;
    case TScrollCode::scPageUp: pos -= large_change_; break;
    case TScrollCode::scPageDown: pos += large_change_; break;
    case TScrollCode::scPosition:
    case TScrollCode::scTrack: pos = track; break;
    case TScrollCode::scTop: pos = min_; break;
    case TScrollCode::scBottom: pos = max_; break;
    default: break;
  }
  if (OnScroll) OnScroll(this, code, pos);
  // The thumb covers page_ units, so the last reachable position is lower than max_: with 0..100
  // and a page of 10 it is 91. A page larger than the range puts top below min_, and SetParams
  // then raises the position to min_.
  int top = page_ > 0 ? max_ - page_ + 1 : max_;
  if (pos > top) pos = top;
  SetPosition(pos);
}

void TScrollBar::WndProc(TMessage& m) {
  if (m.Msg == CN_HSCROLL || m.Msg == CN_VSCROLL) {
    int code = LOWORD(m.WParam);
    if (code <= SB_ENDSCROLL) {
      // The message itself carries just 16 bits of the position, so the full value is asked from
      // the control.
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(Handle(), SB_CTL, &si);  // 32-bit track position
      DoScroll(static_cast<TScrollCode>(code), si.nTrackPos);
    }
    m.Result = 0;
    return;
  }
  TWinControl::WndProc(m);
}

}  // namespace comp
