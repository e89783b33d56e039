// Edits that show their whole text in a tooltip over the field while it is
// wider than the field: the plain edit, the masked edit with Enter as Tab
// and leave, copy and paste events, and the integer spin edit with its
// up-down button, range and keyboard steps.
#pragma once

#include <functional>
#include <string>

#include "platform/components/common_controls.h"
#include "platform/components/edits.h"

namespace OmbrelControls {

class TToolTip;

// What TEditEx and TMaskEdEx share: the tooltip, the theme rule, the
// refreshed text and the context menu outside the client area.
class TEditTip {
 public:
  TEditTip(comp::TCustomEdit& edit, bool over_text);
  ~TEditTip();
  TEditTip(const TEditTip&) = delete;
  TEditTip& operator=(const TEditTip&) = delete;
  // m around the edit's own handling (inherited); false when m is none of its messages.
  bool WndProc(comp::TMessage& m, const std::function<void()>& inherited);
  void TextChanged() { text_changed_ = true; }
  TToolTip* ToolTip() const { return tooltip_; }

 private:
  void ColorChanged();
  comp::TCustomEdit& edit_;
  bool over_text_;
  bool text_changed_ = false;
  TToolTip* tooltip_ = nullptr;
};

class TEditEx : public comp::TEdit {
 public:
  explicit TEditEx(comp::TComponent* owner) : comp::TEdit(owner), tip_(*this, true) {}
  const wchar_t* ClassName() const override { return L"TEditEx"; }
  TToolTip* ToolTip() const { return tip_.ToolTip(); }
  void WndProc(comp::TMessage& m) override;

 protected:
  void Change() override;

 private:
  TEditTip tip_;
};

class TMaskEdEx : public comp::TMaskEdit {
 public:
  explicit TMaskEdEx(comp::TComponent* owner) : comp::TMaskEdit(owner), tip_(*this, false) {}
  const wchar_t* ClassName() const override { return L"TMaskEdEx"; }
  TToolTip* ToolTip() const { return tip_.ToolTip(); }
  void WndProc(comp::TMessage& m) override;
  // Trigger 9: left by Tab (or Enter); 0: the focus went elsewhere.
  std::function<void(int Trigger)> OnEditLeave;
  comp::TNotifyEvent OnCopy, OnPaste;

 protected:
  void Change() override;

 private:
  TEditTip tip_;
};

class TSpinEdEx : public TMaskEdEx {
 public:
  explicit TSpinEdEx(comp::TComponent* owner);
  ~TSpinEdEx() override;
  const wchar_t* ClassName() const override { return L"TSpinEdEx"; }
  int Increment() const { return increment_; }
  void SetIncrement(int i);
  int MinValue() const { return min_; }
  void SetMinValue(int v);
  int MaxValue() const { return max_; }
  void SetMaxValue(int v);
  int Value() const { return value_; }
  void SetValue(int v);
  void StepUp() { SetValue(value_ + increment_); }
  void StepDown() { SetValue(value_ - increment_); }
  comp::TUpDown* UpDown() const;
  void WndProc(comp::TMessage& m) override;

 protected:
  void CreateParams(comp::TCreateParams& params) override;
  void Change() override;

 private:
  class TSpinButton;
  void UpdateMaxLength();
  void PlaceUpDown();
  void UpDownClicked(bool up);

  int increment_ = 1, min_ = 0, max_ = 100, value_ = 0;
  bool changing_ = false;
  TSpinButton* up_down_ = nullptr;
};

}  // namespace OmbrelControls
