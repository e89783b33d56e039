#include "htmlengine/tests/form_boxes_env.h"

#include <windows.h>

#include "platform/components/panels.h"
#include "htmlengine/tests/host_form.h"
#include "htmlengine/win32/focus_control.h"
#include "htmlengine/win32/gdi_fonts.h"

namespace htmlengine::testing {
namespace {

class WineBoxes : public TBoxEnvironment {
 public:
  WineBoxes() : dc_(GetDC(nullptr)), canvas_(dc_) {
    InstallWin32Fonts();
    comp::TForm* form = HostForm().form;
    panel_ = new comp::TPanel(form);
    panel_->SetParent(form);
    panel_->SetBounds(0, 30, 400, 300);
    factory_ = std::make_unique<PanelControlFactory>(panel_);
  }
  ~WineBoxes() override {
    delete panel_;
    ReleaseDC(nullptr, dc_);
  }
  IControlFactory& Factory() override { return *factory_; }
  ITextCanvas& Canvas() override { return canvas_; }

 private:
  HDC dc_;
  GdiTextCanvas canvas_;
  comp::TPanel* panel_;
  std::unique_ptr<PanelControlFactory> factory_;
};

}  // namespace

std::unique_ptr<TBoxEnvironment> MakeBoxEnvironment() { return std::make_unique<WineBoxes>(); }

}  // namespace htmlengine::testing
