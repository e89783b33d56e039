// Percent decoding, byte-wise: never longer than its input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ombrel/services/percent_decode.h"

// The lowest bit of the first byte picks keep_blank and the remaining bytes are the text, so the
// fuzzer reaches both modes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  bool keep_blank = data[0] & 1;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (StrTools::PercentDecodeA(text, keep_blank).size() > text.size()) std::abort();
  return 0;
}
