// Where the form-control box cases run: natively the fake measurer with
// the metrics Wine gives "Courier New" at 12 points and stand-in controls;
// under Wine the GDI fonts and the component layer's controls on a paint
// panel. One table of cases, the same boxes in both.
#pragma once

#include <memory>

#include "htmlengine/engine_controls.h"
#include "htmlengine/engine_fonts.h"

namespace htmlengine::testing {

class TBoxEnvironment {
 public:
  virtual ~TBoxEnvironment() = default;
  virtual IControlFactory& Factory() = 0;
  // Measures in the fonts the engine's font system realises.
  virtual ITextCanvas& Canvas() = 0;
};

// Installs what the environment needs until it goes.
std::unique_ptr<TBoxEnvironment> MakeBoxEnvironment();

}  // namespace htmlengine::testing
