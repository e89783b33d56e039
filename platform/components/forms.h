// Forms: top-level windows with a modal loop of their own, modal results,
// key preview, dialog keys (Tab, Enter, Escape), accelerators, WM_HELP and
// release through the message queue.
#pragma once

#include <windows.h>

#include "platform/components/graphic.h"
#include "platform/components/win_control.h"

namespace comp {

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderIcons = unsigned;
constexpr TBorderIcons biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8;
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TPosition { poDesigned, poScreenCenter, poOwnerFormCenter };

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;
using THelpEvent = TEvent<void(TObject* Sender, TControl* Control, const std::wstring& Keyword, bool& Handled)>;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;
  const wchar_t* ClassName() const override { return L"TForm"; }

  TFormBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle s);
  TBorderIcons BorderIcons() const { return border_icons_; }
  void SetBorderIcons(TBorderIcons b);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool k) { key_preview_ = k; }
  void SetClientSize(int width, int height);
  TIcon& Icon() { return icon_; }
  void IconChanged();  // after the icon was loaded or set

  int ModalResult() const { return modal_result_; }
  void SetModalResult(int r) { modal_result_ = r; }
  bool Modal() const { return modal_; }
  // Disables the owner windows, shows the form and runs the layer's
  // message loop until ModalResult is set and CloseQuery allows closing.
  int ShowModal();
  void Show();
  void Close();
  virtual bool CloseQuery();
  // Frees the form once the messages already queued for it are handled.
  void Release();

  TWinControl* ActiveControl() const { return active_control_; }
  void SetActiveControl(TWinControl* c);
  void SetFocusedControl(TWinControl* c);  // the focus moved to c
  void ControlDestroyed(TControl* c);
  void SetFocus() override;

  // Called from the controls when KeyPreview is on (and for the form's own keys).
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyUp(WORD& key, TShiftState shift) override;
  void KeyPress(wchar_t& key) override;

  void WndProc(TMessage& m) override;

  TNotifyEvent OnCreate, OnShow, OnHide, OnActivate, OnDeactivate, OnDestroy;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  THelpEvent OnHelp;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& action);
  void SetVisible(bool v) override;

 private:
  void CloseModal();
  void Place();
  void FocusFirst();

  TFormBorderStyle border_style_ = TFormBorderStyle::bsSizeable;
  TBorderIcons border_icons_ = biSystemMenu | biMinimize | biMaximize;
  TPosition position_ = TPosition::poDesigned;
  bool key_preview_ = false;
  bool modal_ = false;
  bool created_ = false;
  int modal_result_ = mrNone;
  TWinControl* active_control_ = nullptr;
  TIcon icon_;
};

}  // namespace comp
