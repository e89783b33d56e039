// Input: separators, NUL, terminators, NUL, text; output size from the first byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/text_tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  int out_size = data[0] % 40;
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string separators = rest.substr(0, rest.find('\0'));
  rest = rest.size() > separators.size() ? rest.substr(separators.size() + 1) : "";
  std::string terminators = rest.substr(0, rest.find('\0'));
  std::string text = rest.size() > terminators.size() ? rest.substr(terminators.size() + 1) : "";
  std::vector<char> out(out_size ? out_size : 1);
  int position = 0;
  for (int guard = 0; guard <= static_cast<int>(text.size()) + 1; ++guard) {
    int next = get_token_n(text.c_str(), separators.c_str(), terminators.c_str(), out.data(), out_size, position);
    if (next <= 0) break;
    if (next <= position) __builtin_trap();  // every token makes progress
    position = next;
  }
  return 0;
}
