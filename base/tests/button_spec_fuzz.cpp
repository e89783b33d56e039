// Input: a button specification string.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/button_spec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The copy adds the terminating zero that the raw bytes lack.
  const std::string text(reinterpret_cast<const char*>(data), size);
  ButtonSpec spec;
  parse_button_spec(text.c_str(), &spec);
  // strnlen returns the array's full size when it finds no zero in it, so equality means an
  // unterminated text.
  if (strnlen(spec.label, sizeof spec.label) == sizeof spec.label) __builtin_trap();
  if (strnlen(spec.font_name, sizeof spec.font_name) == sizeof spec.font_name) __builtin_trap();
  if (spec.font_height == 0) __builtin_trap();
  return 0;
}
