#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "varnhtml/strip_tag.h"

namespace {

// The rule as stated, searching the whole text again after each removal:
// slow, but plainly right.
std::string strip_by_search(const std::string& name, std::string text) {
  const std::string open = "<" + name, close = "</" + name;
  for (;;) {
    const size_t b = text.find(open), a = text.find(close);
    if (b == std::string::npos || a == std::string::npos || b >= a) return text;
    text.erase(b, a + name.size() + 3 - b);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the name's length; the rest is the text.
  if (size == 0 || size > 4096) return 0;
  const size_t name_length = data[0] % 8;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string name = input.substr(0, name_length);
  const std::string text = input.substr(name.size());
  if (StripTag(name, text) != strip_by_search(name, text)) std::abort();
  return 0;
}
