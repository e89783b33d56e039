/*
 * Three separate components: a control that paints the graphic it owns, a timer that restarts on
 * each property change, and a wrapper for the system's modeless find dialog. The find dialog
 * reports to a hidden receiver window, where ReceiverProc copies the user's input into the
 * component and fires its events. A non-null dialog_ means the dialog is open; Closed resets it
 * and announces the closing.
 */
#include "platform/components/ext_controls.h"

#include "platform/components/application.h"
#include "platform/components/guard.h"
#include "platform/components/thread_timer.h"
#include "platform/components/window_class.h"

namespace comp {

// ---- image

TImage::TImage(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 105, 105); }

void TImage::SetPicture(std::unique_ptr<TGraphic> picture) {
  picture_ = std::move(picture);
  Invalidate();
}

void TImage::Paint(TCanvas& canvas) {
  if (!picture_ || picture_->Empty()) {
    TGraphicControl::Paint(canvas);
    return;
  }
  RECT r{0, 0, picture_->Width(), picture_->Height()};
  if (stretch_) {
    r = RECT{0, 0, Width(), Height()};
  } else if (center_) {
    // A 40-pixel picture in a 105-pixel control moves by (105 - 40) / 2 = 32. A picture larger
    // than the control gets a negative offset and sticks out on both sides.
    OffsetRect(&r, (Width() - picture_->Width()) / 2, (Height() - picture_->Height()) / 2);
  }
  canvas.StretchDraw(r, *picture_);
  TGraphicControl::Paint(canvas);
}

// ---- timer

TTimer::~TTimer() { StopThreadTimer(id_); }

void TTimer::SetEnabled(bool e) {
  enabled_ = e;
  Update();
}

void TTimer::SetInterval(UINT ms) {
  interval_ = ms;
  Update();
}

void TTimer::Update() {
  // The old timer goes first, so a new interval starts a fresh wait and two timers never run for
  // one component. When disabled, or with interval 0, id_ stays 0.
  StopThreadTimer(id_);
  id_ = 0;
  if (enabled_ && interval_)
    id_ = StartThreadTimer(interval_, [this] {
      if (OnTimer) OnTimer(this);
    });
}

// ---- find dialog

namespace {

UINT find_message() {
  static UINT m = RegisterWindowMessageW(FINDMSGSTRINGW);
  return m;
}

}  // namespace

TFindDialog::TFindDialog(TComponent* owner) : TComponent(owner) {}

TFindDialog::~TFindDialog() {
  // The dialog goes before the receiver, which is its owner and takes its closing notice.
  CloseDialog();
  if (receiver_) DestroyWindow(receiver_);
}

LRESULT CALLBACK TFindDialog::ReceiverProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == find_message()) {
    auto* self = reinterpret_cast<TFindDialog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto* record = reinterpret_cast<FINDREPLACEW*>(lparam);
    // The message carries the address of the record it belongs to, so a notice for another record
    // is ignored.
    if (self && record == &self->record_)
      GuardVoid("find dialog", [&] {
        if (record->Flags & FR_DIALOGTERM) {
          self->Closed();
          return;
        }
        self->find_text_ = self->buffer_;
        // The mask drops notification bits such as FR_DIALOGTERM, so options_ can be passed to a
        // later Execute.
        self->options_ = record->Flags & (FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE | FR_HIDEMATCHCASE | FR_HIDEWHOLEWORD |
                                          FR_HIDEUPDOWN | FR_FINDNEXT);
        if ((record->Flags & FR_FINDNEXT) && self->OnFind) self->OnFind(self);
      });
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

bool TFindDialog::Execute(HWND owner_window) {
  if (dialog_) {
    SetForegroundWindow(dialog_);
    return true;
  }
  if (!receiver_) {
    // A hidden window of this module receives the dialog's messages; it has
    // no owner, so the caller's window going away cannot take it along.
    // Its class is the module's own, unregistered with the others at unload.
    static const std::wstring name = L"TFindDialogReceiver";
    try {
      RegisterControlClass(name, L"", 0, ReceiverProc);
    } catch (const std::exception&) {
      return false;
    }
    receiver_ =
        CreateWindowExW(0, name.c_str(), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, ModuleInstance(), nullptr);
    if (!receiver_) return false;
    SetWindowLongPtrW(receiver_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  // Text longer than 255 characters is cut to leave room for the terminator.
  lstrcpynW(buffer_, find_text_.c_str(), static_cast<int>(std::size(buffer_)));
  record_ = FINDREPLACEW{};
  record_.lStructSize = sizeof record_;
  record_.hwndOwner = receiver_;
  record_.hInstance = ModuleInstance();
  // A past search leaves FR_FINDNEXT in options_; it reports a button press and is no opening
  // option.
  record_.Flags = options_ & ~FR_FINDNEXT;
  record_.lpstrFindWhat = buffer_;
  // The length is in bytes: 256 * 2 = 512.
  record_.wFindWhatLen = static_cast<WORD>(std::size(buffer_) * sizeof(wchar_t));
  dialog_ = ::FindTextW(&record_);
  if (!dialog_) return false;
  RECT owner, own;
  if (owner_window && GetWindowRect(owner_window, &owner) && GetWindowRect(dialog_, &own))
    SetWindowPos(dialog_, nullptr, owner.left + (owner.right - owner.left - (own.right - own.left)) / 2,
                 owner.top + (owner.bottom - owner.top - (own.bottom - own.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Application().AddModelessDialog(dialog_);
  if (OnShow) OnShow(this);
  return true;
}

void TFindDialog::Closed() {
  if (!dialog_) return;
  Application().RemoveModelessDialog(dialog_);
  dialog_ = nullptr;
  if (OnClose) OnClose(this);
}

void TFindDialog::CloseDialog() {
  if (!dialog_) return;
  HWND d = dialog_;
  DestroyWindow(d);
  // Destroying the dialog may already have run Closed through ReceiverProc. Testing dialog_ again
  // keeps OnClose to one call.
  if (dialog_) Closed();  // the terminate notice did not come back
}

}  // namespace comp
