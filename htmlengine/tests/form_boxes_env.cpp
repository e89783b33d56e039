#include "htmlengine/tests/form_boxes_env.h"

#include "htmlengine/portable_fonts.h"
#include "htmlengine/tests/control_fakes.h"
#include "htmlengine/tests/platform_fakes.h"

namespace htmlengine::testing {
namespace {

// Liberation Mono (Wine's "Courier New") at -16: cell 18, descent 5,
// a 10-pixel advance.
TFontMetrics CourierMetrics(const TFontSpec&) {
  TFontMetrics m;
  m.Height = 18;
  m.Ascent = 13;
  m.Descent = 5;
  m.InternalLeading = 2;
  m.AveCharWidth = m.MaxCharWidth = 10;
  return m;
}

class NativeBoxes : public TBoxEnvironment {
 public:
  NativeBoxes() : scoped_(&fonts_) {
    fonts_.metrics = CourierMetrics;
    factory_.scrollBarWidth = 17;  // SM_CXVSCROLL under Wine
  }
  IControlFactory& Factory() override { return factory_; }
  ITextCanvas& Canvas() override { return canvas_; }

 private:
  // Declared before scoped_, which holds its address: it is built first and destroyed last.
  FakeFontSystem fonts_;
  ScopedFonts scoped_;
  FakeControlFactory factory_;
  PortableTextCanvas canvas_;
};

}  // namespace

std::unique_ptr<TBoxEnvironment> MakeBoxEnvironment() { return std::make_unique<NativeBoxes>(); }

}  // namespace htmlengine::testing
