/*
 * Builds a text environment on made-up fonts: metrics come from a small table keyed by face name,
 * a portable canvas measures with them and a recording canvas takes the painting. The fake font
 * system is installed for as long as the environment lives, so the engine's own font requests get
 * the same numbers.
 */
#include "htmlengine/tests/text_env.h"

#include "htmlengine/portable_fonts.h"
#include "htmlengine/recording_canvas.h"
#include "htmlengine/tests/control_fakes.h"
#include "htmlengine/tests/platform_fakes.h"

namespace htmlengine::testing {
namespace {

// "Narrow": 10 pixels a character, cell 16, descent 4. "Wide": 20, cell
// 24, descent 6. "Small" (small capitals): 8, cell 12, descent 3.
TFontMetrics Metrics(const TFontSpec& spec) {
  TFontMetrics m;
  // A face not named below gets the narrow numbers. For "Wide" the ascent comes out as 24 - 6 =
  // 18.
  int32_t advance = 10, height = 16, descent = 4;
  if (spec.Name == "Wide") advance = 20, height = 24, descent = 6;
  else if (spec.Name == "Small") advance = 8, height = 12, descent = 3;
  m.Height = height;
  m.Descent = descent;
  m.Ascent = height - descent;
  m.InternalLeading = 2;
  m.AveCharWidth = m.MaxCharWidth = advance;
  return m;
}

class NativeText : public TTextEnvironment {
 public:
  NativeText() : scoped_(&fonts_) { fonts_.metrics = Metrics; }
  TFontChoice Font(int which) override { return {which == 0 ? "Narrow" : "Wide", 12}; }
  ITextCanvas& Measure() override { return measure_; }
  IEngineCanvas& Paint() override { return paint_; }
  bool Native() override { return true; }
  IControlFactory& Factory() override { return factory_; }

 private:
  // Declared before scoped_, which holds its address, so it outlives it.
  FakeFontSystem fonts_;
  ScopedFonts scoped_;
  PortableTextCanvas measure_;
  TRecordingCanvas paint_;
  FakeControlFactory factory_;
};

}  // namespace

std::unique_ptr<TTextEnvironment> MakeTextEnvironment() { return std::make_unique<NativeText>(); }

}  // namespace htmlengine::testing
