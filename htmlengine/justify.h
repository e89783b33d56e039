// The one justification rule of the engine: a justified line's extra
// pixels go to its blanks and no-break spaces, extra div count each, and
// the first extra mod count of them one more. Painting, the caret and the
// hit tests all place characters with it; the device's own justification
// is never used.
#pragma once

#include <cstdint>

namespace htmlengine {

inline bool IsJustifiable(char16_t c) { return c == u' ' || c == 160; }

struct TJustification {
  int32_t Extra = 0;  // pixels to spread
  int32_t Count = 0;  // blanks and no-break spaces that take them

  bool Active() const { return Count > 0 && Extra != 0; }
  // The pixels the blank of that index (0-based along the line) takes.
  int32_t ForBlank(int32_t index) const {
    if (Count <= 0 || index < 0 || index >= Count) return 0;
    int32_t each = Extra / Count, rest = Extra % Count;
    if (rest < 0) return each - (index < -rest ? 1 : 0);
    return each + (index < rest ? 1 : 0);
  }
};

}  // namespace htmlengine
