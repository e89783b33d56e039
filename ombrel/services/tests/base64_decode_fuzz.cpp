// Base64: any text decodes; what it decodes to encodes and decodes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ombrel/services/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string bytes = Base64::DecodeString(text);
  if (bytes.size() > size / 4 * 3 + 2) std::abort();
  if (Base64::DecodeString(Base64::EncodeString(bytes)) != bytes) std::abort();
  return 0;
}
