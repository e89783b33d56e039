// Input: a toolbar definition text; every line is parsed and freed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/toolbar_item.h"

namespace {
// Parses one line into a fresh item and checks the result; group 0 means the line was refused.
void parse(const char* line, void*) {
  ToolbarItem item;
  const int group = parse_toolbar_line(line, &item);
  if (group < 0 || group > TOOLBAR_GROUPS) __builtin_trap();
  // A refused line must not leave texts behind, since a caller may not free them.
  if (!group && (item.label || item.tooltip || item.first_text || item.second_text)) __builtin_trap();
  // Called for refused lines as well, so it must cope with an item without texts.
  free_toolbar_item_texts(&item);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for_each_definition_line(text.c_str(), parse, nullptr);
  return 0;
}
