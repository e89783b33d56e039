// Owner-drawn check and radio buttons: a glyph and a one-line caption
// painted by the control itself, with the visual styles while they are on
// and the control keeps the button face, classic otherwise. Mouse, space
// bar and accelerator act on it; OnChanged names the control as sender
// only when a user action made the change.
#pragma once

#include "ombrel/controls/control_layout.h"
#include "ombrel/controls/theme_api.h"
#include "platform/components/custom_control.h"

namespace OmbrelControls {

class TCustBtnCtrl : public comp::TCustomControl {
 public:
  explicit TCustBtnCtrl(comp::TComponent* owner);
  ~TCustBtnCtrl() override;
  const wchar_t* ClassName() const override { return L"TCustBtnCtrl"; }

  TLeftRight Alignment() const { return alignment_; }
  void SetAlignment(TLeftRight a);
  bool Checked() const { return checked_; }
  void SetChecked(bool c) { SetCheckState(c ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
  TCheckBoxState CheckState() const { return state_; }
  // Stores the state and reports it (sender: this control while a user action runs).
  virtual void SetCheckState(TCheckBoxState s);
  comp::TColor WindowColor() const { return window_color_; }
  void SetWindowColor(comp::TColor c);
  bool Ctl3D() const { return ctl3d_; }
  void SetCtl3D(bool c);
  // 0: check box part, 1: radio button part.
  void SetButtonKind(int kind);
  int ButtonPart() const { return btn_part_; }
  int MinimumWidth();
  bool Themed() const { return static_cast<bool>(theme_); }
  RECT GlyphRect();
  RECT CaptionRect();
  RECT FocusRect();
  void Click() override;
  void WndProc(comp::TMessage& m) override;
  comp::TNotifyEvent OnChanged;

 protected:
  void CreateParams(comp::TCreateParams& params) override;
  void Paint() override;
  void KeyDown(WORD& key, comp::TShiftState shift) override;
  void KeyUp(WORD& key, comp::TShiftState shift) override;
  void KeyPress(wchar_t& key) override;
  // The theme state of the part for the present state and pressing.
  virtual int ThemeState() = 0;
  // The classic glyph in box, with the canvas's pen and brush set.
  virtual void DrawGlyph(comp::TCanvas& canvas, const RECT& box) = 0;
  bool Pressed() const { return pressed_; }
  bool Hot() const { return hot_; }
  bool clicked_ = false;  // a user action is in progress
  bool allow_grayed_ = false;

 private:
  SIZE TextSize(const std::wstring& text);
  void OpenTheme();
  void Layout(RECT& glyph, RECT& caption, RECT& focus);

  TLeftRight alignment_ = TLeftRight::taLeftJustify;
  int btn_part_ = 3;
  TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
  bool checked_ = false, pressed_ = false, hot_ = false, ctl3d_ = true;
  comp::TColor window_color_ = comp::clWindow;
  TThemeHandle theme_;
};

// The check box with an optional grey third state.
class TCustCheckBox : public TCustBtnCtrl {
 public:
  explicit TCustCheckBox(comp::TComponent* owner);
  const wchar_t* ClassName() const override { return L"TCustCheckBox"; }
  bool AllowGrayed() const { return allow_grayed_; }
  void SetAllowGrayed(bool a) { allow_grayed_ = a; }
  TCheckBoxState State() const { return CheckState(); }
  void SetState(TCheckBoxState s);  // only with AllowGrayed
  void Click() override;

 protected:
  int ThemeState() override;
  void DrawGlyph(comp::TCanvas& canvas, const RECT& box) override;
};

// The radio button: checking one unchecks the others of its parent.
class TCustRadioButton : public TCustBtnCtrl {
 public:
  explicit TCustRadioButton(comp::TComponent* owner);
  const wchar_t* ClassName() const override { return L"TCustRadioButton"; }
  void SetCheckState(TCheckBoxState s) override;
  void Click() override;

 protected:
  int ThemeState() override;
  void DrawGlyph(comp::TCanvas& canvas, const RECT& box) override;
};

}  // namespace OmbrelControls
