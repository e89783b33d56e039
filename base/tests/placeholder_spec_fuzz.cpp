// Input: a placeholder text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/placeholder_spec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Placeholder p;
  if (!parse_placeholder(text, &p)) return 0;
  // An accepted text must keep to the length limit and a 16-bit id; the trap makes the fuzzer
  // report a breach.
  if (text.size() > static_cast<size_t>(PLACEHOLDER_TEXT_MAX) || p.id < 0 || p.id > 65535) __builtin_trap();
  // The splitter must drop empty items, and parsing must already have refused overlong ones.
  for (std::string_view item : placeholder_items(p.spec))
    if (item.empty() || item.size() > static_cast<size_t>(PLACEHOLDER_ITEM_MAX)) __builtin_trap();
  parse_header_columns(p.spec, text[0] == 'H');
  return 0;
}
