// Where the text-layout cases run: natively fonts of fixed advances
// through the portable measurer, under Wine "Courier New" through GDI.
// One table of cases, the expectations computed from what the fonts
// measure, the same lines in both.
#pragma once

#include <memory>
#include <string>

#include "htmlengine/engine_canvas.h"
#include "htmlengine/engine_controls.h"
#include "htmlengine/engine_fonts.h"

namespace htmlengine::testing {

// The two fonts of the cases: 0 narrow, 1 twice as wide.
struct TFontChoice {
  std::string Face;
  double Points;
};

class TTextEnvironment {
 public:
  virtual ~TTextEnvironment() = default;
  virtual TFontChoice Font(int which) = 0;
  // Measures in the fonts the engine's font system realises.
  virtual ITextCanvas& Measure() = 0;
  // Records or paints; natively a recording canvas.
  virtual IEngineCanvas& Paint() = 0;
  virtual IControlFactory& Factory() = 0;
  // The fake fonts: every character, CJK too, has its font's advance.
  virtual bool Native() = 0;
};

// Installs what the environment needs until it goes.
std::unique_ptr<TTextEnvironment> MakeTextEnvironment();

}  // namespace htmlengine::testing
