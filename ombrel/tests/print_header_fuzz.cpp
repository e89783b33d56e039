// The print header's split and table over any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ombrel/print_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i < size; ++i) text += static_cast<char16_t>(data[i]);
  Ombrel::TPrintHeader header = Ombrel::SplitPrintHeader(text);
  Ombrel::HeaderTableHtml(header.Rows, text);
  for (const Ombrel::THeaderRow& row : header.Rows)
    if (row.Name.find(u'<') != std::u16string::npos || row.Value.find(u'<') != std::u16string::npos) __builtin_trap();
  return 0;
}
