// Integer arithmetic of layout that must not wrap: sizes from document
// content (SIZE=999999999, negative widths) saturate to the 32-bit range.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace htmlengine {

constexpr int32_t Sat(int64_t v) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}

// a × b / c rounded to the nearest, multiplying first; 0 when c is 0.
inline int32_t Scale(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return 0;
  int64_t p = a * b;
  int64_t q = p / c, r = p % c;
  if (2 * std::llabs(r) >= std::llabs(c)) q += ((p < 0) != (c < 0)) ? -1 : 1;
  return Sat(q);
}

}  // namespace htmlengine
