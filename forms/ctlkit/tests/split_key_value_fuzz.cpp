#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "forms/ctlkit/kit_text.h"

// The first byte gives the flags; the rest is the text, walked item by item.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int flags = data[0] & 7;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  text = text.c_str();
  std::vector<char> key(text.size() + 1), value(text.size() + 1);
  int position = 0;
  for (size_t round = 0; round <= text.size() + 1; ++round) {
    int next = split_key_value(text.c_str(), position, key.data(), value.data(), "=:", ";\n", flags);
    if (next <= 0) break;
    if (next <= position || static_cast<size_t>(next) > text.size()) __builtin_trap();
    position = next;
  }
  return 0;
}
