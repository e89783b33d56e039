// Containers: the panel with bevels and border width, the group box, and
// the static text that can hand its accelerator to a focus control.
#pragma once

#include "platform/components/custom_control.h"

namespace comp {

// Declares three controls that differ in who paints them: the panel paints itself through
// TCustomControl, while the group box and static text are TWinControl descendants that adapt a
// system control through CreateParams. Panel setters store a value and repaint, and those for
// bevels also lay out the children again. The static text keeps a pointer to another control and
// relies on Notification to clear it.
enum class TBevelCut { bvNone, bvLowered, bvRaised };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TPanel : public TCustomControl {
 public:
  explicit TPanel(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TPanel"; }
  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut b);
  TBevelCut BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TBevelCut b);
  int BevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int w);
  TAlignment Alignment() const { return alignment_; }
  // Alignment affects only the painted caption, so a repaint is enough and the children stay where
  // they are.
  void SetAlignment(TAlignment a) { alignment_ = a, Invalidate(); }
  bool ShowCaption() const { return show_caption_; }
  void SetShowCaption(bool s) { show_caption_ = s, Invalidate(); }
  void WndProc(TMessage& m) override;

 protected:
  // Must take off the same bevels and border that Paint draws, or children would overlap them.
  void AdjustClientRect(RECT& r) override;
  void Paint() override;

 private:
  TBevelCut bevel_outer_ = TBevelCut::bvRaised, bevel_inner_ = TBevelCut::bvNone;
  // Shared by both bevels, in pixels; SetBevelWidth keeps it at 1 or more.
  int bevel_width_ = 1;
  TAlignment alignment_ = TAlignment::taCenter;
  bool show_caption_ = true;
};

class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TGroupBox"; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void AdjustClientRect(RECT& r) override;
};

class TStaticText : public TWinControl {
 public:
  explicit TStaticText(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TStaticText"; }
  // Its accelerator ("&X") focuses this control.
  TWinControl* FocusControl() const { return focus_control_; }
  void SetFocusControl(TWinControl* c);
  TAlignment Alignment() const { return alignment_; }
  // Recreates the window if the value differs, so a handle obtained earlier must not be kept
  // across the call.
  void SetAlignment(TAlignment a);
  bool ShowAccelChar() const { return show_accel_char_; }
  void SetShowAccelChar(bool s);
  void WndProc(TMessage& m) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Notification(TComponent* c, TOperation operation) override;

 private:
  // Not owned; set back to null when that control is removed.
  TWinControl* focus_control_ = nullptr;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  // Governs both how the ampersand is displayed and whether the accelerator moves the focus.
  bool show_accel_char_ = true;
};

}  // namespace comp
