// Input: flags byte, separators, NUL, terminators, NUL, text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/text_tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  int flags = data[0] & (TOKEN_EMPTY_FIELDS | TOKEN_SINGLE_QUOTES);
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string separators = rest.substr(0, rest.find('\0'));
  rest = rest.size() > separators.size() ? rest.substr(separators.size() + 1) : "";
  std::string terminators = rest.substr(0, rest.find('\0'));
  std::string text = rest.size() > terminators.size() ? rest.substr(terminators.size() + 1) : "";
  // The unbounded form needs room for the whole text.
  std::vector<char> out(text.size() + 1);
  int position = 0;
  for (int guard = 0; guard <= static_cast<int>(text.size()) + 1; ++guard) {
    int next = get_token_ex(text.c_str(), separators.c_str(), terminators.c_str(), out.data(), position, flags);
    if (next <= 0) break;
    if (next <= position) __builtin_trap();
    position = next;
  }
  return 0;
}
