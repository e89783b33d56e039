#include <cstddef>
#include <cstdint>
#include <string>

#include "zezi/descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Lines reach the parser as fgets gives them: at most 1023 bytes, terminated.
  std::string line(reinterpret_cast<const char*>(data), size < 1023 ? size : 1023);
  line = line.c_str();
  DescriptorValues values;
  read_descriptor_line(line.c_str(), values);
  descriptor_id(values.zezi_file);
  return 0;
}
