/*
 * Runs the text cases on GDI, with one face at 12 and 24 points as the two fonts, and measures and
 * paints through a single screen DC.
 */
#include <windows.h>

#include "base/win_handles.h"
#include "htmlengine/tests/host_panel.h"
#include "htmlengine/tests/text_env.h"
#include "htmlengine/win32/gdi_canvas.h"
#include "htmlengine/win32/gdi_fonts.h"

namespace htmlengine::testing {
namespace {

class WineText : public TTextEnvironment {
 public:
  // Members are built before the body runs, so the fonts are installed after both canvases have
  // been given the DC.
  WineText() : measure_(dc_), paint_(dc_) { InstallWin32Fonts(); }
  TFontChoice Font(int which) override { return {"Courier New", which == 0 ? 12.0 : 24.0}; }
  ITextCanvas& Measure() override { return measure_; }
  IEngineCanvas& Paint() override { return paint_; }
  bool Native() override { return false; }
  IControlFactory& Factory() override { return panel_.Factory(); }

 private:
  ScreenDC dc_;  // goes last
  GdiTextCanvas measure_;
  TGdiCanvas paint_;
  THostPanel panel_;
};

}  // namespace

std::unique_ptr<TTextEnvironment> MakeTextEnvironment() { return std::make_unique<WineText>(); }

}  // namespace htmlengine::testing
