// Links' tab stops on the paint panel: the 1 x 1 ThtTabcontrol of the
// component layer, its window made only when the keyboard focus comes to
// it, and the factory a document uses to make them.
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
// takes its controls along). The form controls' windows are made in
// form_windows.cpp.
class PanelControlFactory : public IControlFactory {
 public:
  explicit PanelControlFactory(comp::TWinControl* paintPanel) : panel_(paintPanel) {}
  std::unique_ptr<IFocusControl> CreateFocusControl() override;
  std::unique_ptr<IEditWindow> CreateEdit() override;
  std::unique_ptr<IEditWindow> CreateMemo(const TMemoStyle& style) override;
  std::unique_ptr<IButtonWindow> CreateButton() override;
  std::unique_ptr<ICheckWindow> CreateCheckBox() override;
  std::unique_ptr<ICheckWindow> CreateRadioButton() override;
  std::unique_ptr<IListWindow> CreateListBox(bool multiSelect) override;
  std::unique_ptr<IListWindow> CreateComboBox() override;
  std::unique_ptr<IPanelWindow> CreatePanel() override;
  int32_t ScrollBarWidth() override;

 private:
  comp::TWinControl* panel_;
};

// The tab control behind a link's IFocusControl; null once the panel freed it.
ThtTabcontrol* TabControlOf(IFocusControl* control);

}  // namespace htmlengine
