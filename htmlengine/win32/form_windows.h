// The windowed controls of the page's forms and panels over the
// component layer: the radio button that keeps its own checked flag, the
// check box that wants the arrow keys, the host's panel, and the adapters
// the form controls drive them through.
#pragma once

#include "platform/components/buttons.h"
#include "platform/components/panels.h"
#include "htmlengine/engine_controls.h"

namespace htmlengine {

// A radio of a page: the form keeps groups, so checking one leaves the
// others alone. Being checked while Tab moves the focus in is ignored, as
// the system checks a radio that takes the focus from the keyboard.
class TFormRadioButton : public comp::TRadioButton {
 public:
  explicit TFormRadioButton(comp::TComponent* owner) : comp::TRadioButton(owner) {}
  const wchar_t* ClassName() const override { return L"TFormRadioButton"; }
  bool Checked() const override { return checked_; }
  void SetChecked(bool checked) override;
  void WndProc(comp::TMessage& m) override;
  bool ClicksDisabled = false;

 private:
  bool checked_ = false;
};

class TFormCheckBox : public comp::TCheckBox {
 public:
  explicit TFormCheckBox(comp::TComponent* owner) : comp::TCheckBox(owner) {}
  const wchar_t* ClassName() const override { return L"TFormCheckBox"; }
  void WndProc(comp::TMessage& m) override;
};

// The panel an embedded object gets: a single border, no bevel.
class ThvPanel : public comp::TPanel {
 public:
  explicit ThvPanel(comp::TComponent* owner);
  const wchar_t* ClassName() const override { return L"ThvPanel"; }

 protected:
  void CreateParams(comp::TCreateParams& params) override;
};

// The component-layer control behind a window the factory made; null once
// its parent freed it.
comp::TWinControl* ControlOf(IControlWindow* window);

}  // namespace htmlengine
