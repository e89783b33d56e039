/*
 * Feeds arbitrary UTF-16 text to StripHyperlinkFields and aborts, which the fuzzer reports as a
 * crash, when the result breaks a rule.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ombrel/dialogs/message_layout.h"

// The stripped line never grows, and no closed field survives.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string line;
  // Two bytes make one unit, low byte first: 41 00 gives A. An odd last byte is dropped.
  for (size_t i = 0; i + 1 < size; i += 2) line.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  std::u16string out = OmbrelDialogs::StripHyperlinkFields(line);
  if (out.size() > line.size()) std::abort();
  size_t at = out.find(u"HYPERLINK");
  if (at != std::u16string::npos) std::abort();
  return 0;
}
