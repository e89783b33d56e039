// The document tools' text routines and the file-address rule on any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ombrel/dom_text.h"
#include "ombrel/file_address.h"

// Builds UTF-16 text from byte pairs, low byte first, so lone surrogates and zeros get through
// too; an odd last byte is dropped. No result is compared: a run fails by crashing or hanging.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | data[i + 1] << 8);
  OmbrelHost::ExtractCssUrl(text);
  OmbrelHost::UrlSchemePart(text);
  OmbrelHost::UrlHashPart(text);
  OmbrelHost::RefreshUrlOf(text);
  size_t half = text.size() / 2;
  OmbrelHost::StripWarnPage(text.substr(half), text.substr(0, half));
  OmbrelHost::ClassifyFileAddress(text);
  return 0;
}
