// Integer parsing: any text parses or fails; a parsed decimal text gives
// back its value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ombrel/services/str_numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | data[i + 1] << 8);
  auto value = StrTools::StrToIntEx(text);
  if (value && !text.empty() && text[0] >= u'1' && text[0] <= u'9' &&
      text.find_first_not_of(u"0123456789") == std::u16string::npos) {
    if (StrTools::StrToIntEx(StrTools::DecimalText(static_cast<uint32_t>(*value))) != value) std::abort();
  }
  StrTools::LeadingInt(text);
  return 0;
}
