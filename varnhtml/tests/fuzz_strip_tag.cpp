#include <cstddef>
#include <cstdint>
#include <string>

#include "varnhtml/strip_tag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the name's length; the rest is the text.
  if (size == 0) return 0;
  const size_t name_length = data[0] % 8;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string name = input.substr(0, name_length);
  StripTag(name, input.substr(name.size()));
  return 0;
}
