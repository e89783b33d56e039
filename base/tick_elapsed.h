// Elapsed-time test for 32-bit millisecond tick counts that wrap every
// 49.7 days: unsigned subtraction gives the true elapsed time across the wrap.
#pragma once

#include <cstdint>

inline bool tick_elapsed_exceeds(uint32_t start, uint32_t now, uint32_t timeout) {
  return static_cast<uint32_t>(now - start) > timeout;
}
