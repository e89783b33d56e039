// Input: options byte, pattern, NUL, text. Lengths are bounded: '*'
// backtracking is exponential in the number of stars by design.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/wildcard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 64) return 0;
  int options = data[0] & 0x67;
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string pattern = rest.substr(0, rest.find('\0'));
  std::string text = rest.size() > pattern.size() ? rest.substr(pattern.size() + 1) : "";
  int stars = 0;
  for (char c : pattern) stars += c == '*';
  if (stars > 4) return 0;
  const char* capture = nullptr;
  match_simple(pattern.c_str(), text.c_str());
  match_extended(pattern.c_str(), text.c_str(), &capture, options);
  if (capture && (capture < text.c_str() || capture > text.c_str() + text.size())) __builtin_trap();
  return 0;
}
