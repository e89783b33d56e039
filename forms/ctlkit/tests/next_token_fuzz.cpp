#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "forms/ctlkit/kit_text.h"

// The first byte picks the separators; the rest is the text, walked token by token.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* separator_sets[] = {" ", " ,;", "\t\"", ""};
  const char* separators = separator_sets[data[0] % 4];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  text = text.c_str();  // stop at an embedded NUL, as C callers do
  std::vector<char> out(text.size() + 1);
  int position = 0;
  for (size_t round = 0; round <= text.size() + 1; ++round) {
    int next = next_token(text.c_str(), separators, out.data(), position);
    if (next <= 0) break;
    if (next <= position || static_cast<size_t>(next) > text.size()) __builtin_trap();
    position = next;
  }
  return 0;
}
