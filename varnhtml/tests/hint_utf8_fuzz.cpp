/*
 * Decodes arbitrary bytes with DecodeHintUtf8 and drops the text; only crashes count.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "varnhtml/hint_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodeHintUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
