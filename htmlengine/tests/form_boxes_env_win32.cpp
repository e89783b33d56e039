/*
 * Runs the same box cases on real GDI fonts and on controls made by a host panel, measuring on a
 * screen device context.
 */
#include "htmlengine/tests/form_boxes_env.h"

#include <windows.h>

#include "base/win_handles.h"
#include "htmlengine/tests/host_panel.h"
#include "htmlengine/win32/gdi_fonts.h"

namespace htmlengine::testing {
namespace {

class WineBoxes : public TBoxEnvironment {
 public:
  // The canvas needs dc_ to exist already, hence the member order. The fonts are installed once
  // all the members are built.
  WineBoxes() : canvas_(dc_) { InstallWin32Fonts(); }
  IControlFactory& Factory() override { return panel_.Factory(); }
  ITextCanvas& Canvas() override { return canvas_; }

 private:
  ScreenDC dc_;  // goes last
  GdiTextCanvas canvas_;
  THostPanel panel_;
};

}  // namespace

std::unique_ptr<TBoxEnvironment> MakeBoxEnvironment() { return std::make_unique<WineBoxes>(); }

}  // namespace htmlengine::testing
