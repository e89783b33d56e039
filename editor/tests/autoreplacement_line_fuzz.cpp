// Autoreplacement record lines: parsing never crashes, and a parsed record
// written and read again stays the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/autoreplace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  AutoReplacement record;
  if (!parse_autoreplacement_line(line, &record)) return 0;
  if (record.key.find('\0') != std::string::npos || record.value.find('\0') != std::string::npos) return 0;
  AutoReplacement again;
  if (!parse_autoreplacement_line(format_autoreplacement_line(record), &again)) __builtin_trap();
  if (again.key != record.key || again.value != record.value) __builtin_trap();
  return 0;
}
