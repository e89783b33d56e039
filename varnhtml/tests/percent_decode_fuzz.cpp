/*
 * Aborts if PercentDecode returns more bytes than it was given, so that the fuzzer reports it as a
 * crash.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "varnhtml/url_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Decoding only ever shortens the text.
  if (PercentDecode(text).size() > text.size()) std::abort();
  return 0;
}
