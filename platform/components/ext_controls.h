// A picture control, a timer and the find dialog.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <memory>
#include <string>

#include "platform/components/custom_control.h"
#include "platform/components/graphic.h"

namespace comp {

// Draws its picture at the top-left corner, centred, or stretched to its size.
class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TImage"; }
  TGraphic* Picture() const { return picture_.get(); }
  void SetPicture(std::unique_ptr<TGraphic> picture);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool s) { stretch_ = s, Invalidate(); }
  bool Center() const { return center_; }
  void SetCenter(bool c) { center_ = c, Invalidate(); }

 protected:
  void Paint(TCanvas& canvas) override;

 private:
  std::unique_ptr<TGraphic> picture_;
  bool stretch_ = false, center_ = false;
};

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner) : TComponent(owner) { Update(); }
  ~TTimer() override;
  const wchar_t* ClassName() const override { return L"TTimer"; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  UINT Interval() const { return interval_; }
  void SetInterval(UINT ms);
  TNotifyEvent OnTimer;

 private:
  void Update();
  bool enabled_ = true;
  UINT interval_ = 1000;
  UINT_PTR id_ = 0;
};

using TFindOptions = unsigned;
// The system's own FINDREPLACE flags.
constexpr TFindOptions frDown = FR_DOWN, frWholeWord = FR_WHOLEWORD, frMatchCase = FR_MATCHCASE,
                       frHideMatchCase = FR_HIDEMATCHCASE, frHideWholeWord = FR_HIDEWHOLEWORD,
                       frHideUpDown = FR_HIDEUPDOWN, frFindNext = FR_FINDNEXT;

// The system's modeless find dialog. The layer's loop passes its messages
// through IsDialogMessage while it is open.
class TFindDialog : public TComponent {
 public:
  explicit TFindDialog(TComponent* owner);
  ~TFindDialog() override;
  const wchar_t* ClassName() const override { return L"TFindDialog"; }
  TFindOptions Options() const { return options_; }
  void SetOptions(TFindOptions o) { options_ = o; }
  const std::wstring& FindText() const { return find_text_; }
  void SetFindText(const std::wstring& t) { find_text_ = t; }
  // Opens the dialog centred over owner_window (or brings it to the front).
  bool Execute(HWND owner_window);
  void CloseDialog();
  HWND Handle() const { return dialog_; }
  TNotifyEvent OnShow, OnFind, OnClose;

 private:
  static LRESULT CALLBACK ReceiverProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  void Closed();

  TFindOptions options_ = frDown;
  std::wstring find_text_;
  wchar_t buffer_[256] = {};
  FINDREPLACEW record_{};
  HWND receiver_ = nullptr;  // gets the dialog's registered messages
  HWND dialog_ = nullptr;
};

}  // namespace comp
