/*
 * Feeds split_config_line fuzzed text, with the first input byte as its character argument and
 * output buffers of CONFIG_LINE_MAX + 1 bytes.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/config_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
  char key[CONFIG_LINE_MAX + 1], value[CONFIG_LINE_MAX + 1];
  split_config_line(line.c_str(), key, value, static_cast<char>(data[0]));
  return 0;
}
