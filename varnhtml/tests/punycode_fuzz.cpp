/*
 * Turns arbitrary bytes into UTF-16 units, low byte first, and decodes them as a label, ignoring
 * the result.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "varnhtml/punycode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string label;
  for (size_t i = 0; i + 1 < size; i += 2) label.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  if (size % 2) label.push_back(data[size - 1]);
  TPunyClass().Decode(label);
  return 0;
}
