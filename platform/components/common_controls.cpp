#include "platform/components/common_controls.h"

#include <algorithm>

namespace comp {

void InitCommonControlClasses() {
  static bool done = [] {
    INITCOMMONCONTROLSEX icc{
        sizeof icc, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)done;
}

// ---- up-down

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner) {
  InitCommonControlClasses();
  SetBounds(0, 0, 17, 21);
}

void TUpDown::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SysClassName = UPDOWN_CLASSW;
  p.Style |= UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
}

void TUpDown::CreateWindowHandle(const TCreateParams& p) {
  TWinControl::CreateWindowHandle(p);
  SendMessageW(Handle(), UDM_SETRANGE32, min_, max_);
  UDACCEL accel{0, static_cast<UINT>(increment_)};
  SendMessageW(Handle(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
  if (associate_) SendMessageW(Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(associate_->Handle()), 0);
  SendMessageW(Handle(), UDM_SETPOS32, 0, position_);
}

void TUpDown::SetRange(int min, int max) {
  min_ = min, max_ = max;
  if (HandleAllocated()) SendMessageW(Handle(), UDM_SETRANGE32, min, max);
  SetPosition(position_);
}

int TUpDown::Position() {
  if (HandleAllocated()) {
    BOOL error = FALSE;
    int p = static_cast<int>(SendMessageW(Handle(), UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)));
    if (!error) position_ = p;
  }
  return position_;
}

void TUpDown::SetPosition(int p) {
  position_ = std::clamp(p, std::min(min_, max_), std::max(min_, max_));
  if (HandleAllocated()) SendMessageW(Handle(), UDM_SETPOS32, 0, position_);
}

void TUpDown::SetIncrement(int i) {
  increment_ = i;
  if (HandleAllocated()) {
    UDACCEL accel{0, static_cast<UINT>(i)};
    SendMessageW(Handle(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
  }
}

void TUpDown::SetAssociate(TWinControl* edit) {
  associate_ = edit;
  if (edit) {
    edit->FreeNotification(this);
    if (HandleAllocated()) SendMessageW(Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit->Handle()), 0);
  }
}

void TUpDown::Notification(TComponent* c, TOperation operation) {
  TWinControl::Notification(c, operation);
  if (operation == TOperation::opRemove && c == associate_) associate_ = nullptr;
}

void TUpDown::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY && m.LParam && reinterpret_cast<NMHDR*>(m.LParam)->code == UDN_DELTAPOS) {
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    m.Result = allow ? 0 : 1;
    return;
  }
  if (m.Msg == CN_HSCROLL || m.Msg == CN_VSCROLL) {
    if (LOWORD(m.WParam) == SB_THUMBPOSITION) {
      int old = position_;
      if (OnClick) OnClick(this, Position() >= old ? TUDBtnType::btNext : TUDBtnType::btPrev);
    }
    return;
  }
  TWinControl::WndProc(m);
}

// ---- tab sheet and page control

TTabSheet::TTabSheet(TComponent* owner) : TCustomControl(owner) {
  TControl::SetVisible(false);
  SetAlign(TAlign::alClient);
}

// A sheet freed before its page control (an owner frees its components
// last first) leaves the control's list, which would otherwise point at it.
TTabSheet::~TTabSheet() {
  if (page_control_) page_control_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* p) {
  if (p == page_control_) return;
  if (page_control_) page_control_->RemovePage(this);
  page_control_ = p;
  SetParent(p);
  if (p) p->InsertPage(this);
}

int TTabSheet::PageIndex() const {
  if (!page_control_) return -1;
  const auto& pages = page_control_->pages_;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::WndProc(TMessage& m) {
  TCustomControl::WndProc(m);
  if (m.Msg == CM_TEXTCHANGED && page_control_) page_control_->SyncTabs();
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
  InitCommonControlClasses();
  SetTabStop(true);
  SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl() {
  for (TTabSheet* page : pages_) page->page_control_ = nullptr;
}

void TPageControl::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SysClassName = WC_TABCONTROLW;
  p.Style |= WS_CLIPCHILDREN;
  p.ExStyle |= WS_EX_CONTROLPARENT;
}

void TPageControl::CreateWindowHandle(const TCreateParams& p) {
  TWinControl::CreateWindowHandle(p);
  SyncTabs();
}

void TPageControl::AdjustClientRect(RECT& r) {
  if (HandleAllocated()) SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
}

void TPageControl::InsertPage(TTabSheet* page) {
  pages_.push_back(page);
  SyncTabs();
  if (!active_) SetActivePage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
  pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
  if (active_ == page) active_ = pages_.empty() ? nullptr : pages_.front();
  SyncTabs();
  ShowActive();
}

void TPageControl::SyncTabs() {
  if (!HandleAllocated()) return;
  SendMessageW(Handle(), TCM_DELETEALLITEMS, 0, 0);
  for (size_t i = 0; i < pages_.size(); ++i) {
    std::wstring caption = pages_[i]->Text();
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageW(Handle(), TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  ShowActive();
  AlignControls();
}

void TPageControl::ShowActive() {
  for (TTabSheet* page : pages_) page->SetVisible(page == active_);
  if (HandleAllocated()) SendMessageW(Handle(), TCM_SETCURSEL, ActivePageIndex(), 0);
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->PageControl() != this) return;
  active_ = page;
  ShowActive();
}

int TPageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
  SetActivePage(index >= 0 && index < PageCount() ? pages_[index] : nullptr);
}

void TPageControl::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY && m.LParam) {
    switch (reinterpret_cast<NMHDR*>(m.LParam)->code) {
      case TCN_SELCHANGING: {
        bool allow = true;
        if (OnChanging) OnChanging(this, allow);
        m.Result = allow ? FALSE : TRUE;
        return;
      }
      case TCN_SELCHANGE:
        SetActivePageIndex(static_cast<int>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0)));
        if (OnChange) OnChange(this);
        return;
    }
  }
  if (m.Msg == WM_SIZE) {
    DefaultHandler(m);
    AlignControls();
    return;
  }
  TWinControl::WndProc(m);
}

// ---- status bar

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner) {
  InitCommonControlClasses();
  SetBounds(0, 0, 200, 19);
  SetAlign(TAlign::alBottom);
  SetParentColor(true);
}

void TStatusBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SysClassName = STATUSCLASSNAMEW;
  p.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | (size_grip_ ? SBARS_SIZEGRIP : 0);
}

void TStatusBar::CreateWindowHandle(const TCreateParams& p) {
  TWinControl::CreateWindowHandle(p);
  SendMessageW(Handle(), SB_SIMPLE, simple_panel_, 0);
  if (simple_panel_) SendMessageW(Handle(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(simple_text_.c_str()));
}

void TStatusBar::SetSimplePanel(bool s) {
  simple_panel_ = s;
  if (HandleAllocated()) SendMessageW(Handle(), SB_SIMPLE, s, 0);
}

void TStatusBar::SetSimpleText(const std::wstring& t) {
  simple_text_ = t;
  if (HandleAllocated()) SendMessageW(Handle(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(t.c_str()));
}

void TStatusBar::SetSizeGrip(bool g) {
  if (g == size_grip_) return;
  size_grip_ = g;
  RecreateWnd();
}

}  // namespace comp
