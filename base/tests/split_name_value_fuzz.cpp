// Input: flags byte, buffer size byte, text; separators "=:", terminators ";\n".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/text_tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  int flags = data[0] & 0x1F;
  // Gives 1 to 32 bytes, so a buffer with room for the closing zero alone is tried too.
  size_t buffer = data[1] % 32 + 1;
  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  std::vector<char> name(buffer), value(buffer);
  int start = 0;
  for (int guard = 0; guard <= static_cast<int>(text.size()); ++guard) {
    int at = split_name_value_n(text.c_str(), start, name.data(), buffer, value.data(), buffer, "=:", ";\n", flags);
    // Failure, or a result that makes no progress, ends the walk.
    if (at <= start) break;
    // Steps over the terminator. After the last item this can pass the closing zero, hence the
    // next check.
    start = at + 1;
    if (start > static_cast<int>(text.size())) break;
  }
  return 0;
}
