/*
 * Feeds arbitrary bytes to DetectEncoding, with the declared charset and the last flag derived
 * from the input's length, and aborts on a result outside 0 to 3.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "varnhtml/encoding_detect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unsigned char> buffer(data, data + size);
  std::string declared = size % 2 ? "utf-8" : "iso-8859-1";
  EncodingInput input{buffer.data(), buffer.size(), &declared, size % 3 == 0};
  const int result = DetectEncoding(input);
  if (result < 0 || result > 3) std::abort();
  return 0;
}
