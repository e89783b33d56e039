// A paint panel on the host form and the component layer's control
// factory over it, for tests that make the page's controls as real
// windows; the panel goes with it.
#pragma once

#include <memory>

#include "htmlengine/tests/host_form.h"
#include "htmlengine/win32/focus_control.h"
#include "platform/components/panels.h"

namespace htmlengine::testing {

class THostPanel {
 public:
  THostPanel() : panel_(new comp::TPanel(HostForm().form)) {
    panel_->SetParent(HostForm().form);
    panel_->SetBounds(0, 30, 400, 300);
    factory_ = std::make_unique<PanelControlFactory>(panel_);
  }
  ~THostPanel() {
    factory_.reset();
    delete panel_;
  }
  THostPanel(const THostPanel&) = delete;
  THostPanel& operator=(const THostPanel&) = delete;
  IControlFactory& Factory() { return *factory_; }

 private:
  comp::TPanel* panel_;
  std::unique_ptr<PanelControlFactory> factory_;
};

}  // namespace htmlengine::testing
