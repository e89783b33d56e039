#include <windows.h>

#include "htmlengine/tests/host_form.h"
#include "htmlengine/tests/text_env.h"
#include "htmlengine/win32/focus_control.h"
#include "htmlengine/win32/gdi_canvas.h"
#include "htmlengine/win32/gdi_fonts.h"
#include "platform/components/panels.h"

namespace htmlengine::testing {
namespace {

class WineText : public TTextEnvironment {
 public:
  WineText() : dc_(GetDC(nullptr)), measure_(dc_), paint_(dc_) {
    InstallWin32Fonts();
    comp::TForm* form = HostForm().form;
    panel_ = new comp::TPanel(form);
    panel_->SetParent(form);
    panel_->SetBounds(0, 30, 400, 300);
    factory_ = std::make_unique<PanelControlFactory>(panel_);
  }
  ~WineText() override {
    delete panel_;
    ReleaseDC(nullptr, dc_);
  }
  TFontChoice Font(int which) override { return {"Courier New", which == 0 ? 12.0 : 24.0}; }
  ITextCanvas& Measure() override { return measure_; }
  IEngineCanvas& Paint() override { return paint_; }
  bool Native() override { return false; }
  IControlFactory& Factory() override { return *factory_; }

 private:
  HDC dc_;
  GdiTextCanvas measure_;
  TGdiCanvas paint_;
  comp::TPanel* panel_;
  std::unique_ptr<PanelControlFactory> factory_;
};

}  // namespace

std::unique_ptr<TTextEnvironment> MakeTextEnvironment() { return std::make_unique<WineText>(); }

}  // namespace htmlengine::testing
