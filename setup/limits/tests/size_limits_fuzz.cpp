// Typed and stored size texts: a taken value prints back to the same number.
#include <cstdlib>
#include <string_view>

#include "setup/limits/size_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (std::optional<int64_t> typed = parse_limit_input(text)) {
    if (*typed < 0 || parse_limit_input(format_limit(*typed)) != typed) std::abort();
  }
  if (std::optional<int64_t> stored = parse_stored_limit(text)) {
    if (parse_stored_limit(format_limit(*stored)) != stored) std::abort();
  }
  return 0;
}
