/*
 * Passes arbitrary bytes to SplitGetUrl and ignores the parts; only crashes count.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "varnhtml/get_url_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SplitGetUrl(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
