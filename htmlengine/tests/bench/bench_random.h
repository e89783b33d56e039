// The benchmarks' numbers: a small linear congruential generator, so
// that every run measures the same inputs.
#pragma once

#include <cstdint>

namespace htmlengine::testing {

struct Lcg {
  uint32_t s = 12345;
  uint32_t Next(uint32_t n) {
    s = s * 1103515245u + 12345u;
    return (s >> 8) % n;
  }
};

}  // namespace htmlengine::testing
