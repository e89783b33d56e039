// Links' tab stops on the paint panel: the 1 x 1 ThtTabcontrol of the
// component layer, and the factory a document uses to make them.
#pragma once

#include "platform/components/win_control.h"
#include "htmlengine/engine_controls.h"

namespace htmlengine {

class GdiFocusControl;

class ThtTabcontrol : public comp::TWinControl {
 public:
  explicit ThtTabcontrol(comp::TComponent* owner) : comp::TWinControl(owner) {}
  ~ThtTabcontrol() override;
  const wchar_t* ClassName() const override { return L"ThtTabcontrol"; }
  void WndProc(comp::TMessage& m) override;

 private:
  friend class GdiFocusControl;
  GdiFocusControl* adapter_ = nullptr;
};

// Makes the controls on a paint panel (which owns them: a panel freed first
// takes its controls along).
class PanelControlFactory : public IControlFactory {
 public:
  explicit PanelControlFactory(comp::TWinControl* paintPanel) : panel_(paintPanel) {}
  std::unique_ptr<IFocusControl> CreateFocusControl() override;

 private:
  comp::TWinControl* panel_;
};

// The tab control behind a link's IFocusControl; null once the panel freed it.
ThtTabcontrol* TabControlOf(IFocusControl* control);

}  // namespace htmlengine
