#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/components/safe_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string format;
  for (size_t i = 0; i + 1 < size; i += 2) format += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  comp::safe_format(format, {u"text", 12, -5});
  comp::safe_format(format, {});
  return 0;
}
