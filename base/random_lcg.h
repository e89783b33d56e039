// The library's linear congruential generator: 32-bit state, 15-bit results.
#pragma once

#include <cstdint>

inline int lcg_next(uint32_t& state) {
  state = state * 22695477u + 1u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

// n * next / 32768: a value below n.
inline unsigned lcg_scale(unsigned n, int next) {
  return static_cast<unsigned>((static_cast<uint64_t>(n) * static_cast<unsigned>(next)) / 32768u);
}
