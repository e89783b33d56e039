// Joining quoted lines: never longer than its input, never a line break.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ombrel/services/str_trim.h"

// Turns the fuzzer's bytes into UTF-16 text and aborts when the joined result breaks a rule.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  // Low byte first; an odd last byte is dropped.
  for (size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | data[i + 1] << 8);
  static const StrTools::TCharSet quoted = [] {
    StrTools::TCharSet set = StrTools::ControlAndBlank();
    set += StrTools::TCharSet(u">");
    return set;
  }();
  std::u16string joined = StrTools::TrimLines(text, quoted);
  if (joined.size() > text.size() || joined.find_first_of(u"\r\n") != std::u16string::npos) std::abort();
  // Its result is not checked; the call is there to expose crashes.
  StrTools::CollapseBlanks(text);
  return 0;
}
