// Entity, character-set and tag look-ups over arbitrary names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "htmlengine/charsets.h"
#include "htmlengine/entities.h"
#include "htmlengine/symbols.h"

using namespace htmlengine;

// Each input serves once as a whole string, zero bytes included, and its first byte as a symbol
// number. Results are dropped, so only a crash or sanitizer report fails a run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string s(reinterpret_cast<const char*>(data), size);
  uint16_t code;
  FindEntity(s, code);
  int charset;
  TranslateCharset(s, charset);
  ReadHTML::TagSymbol(s);
  ReadHTML::EndTagSymbol(s);
  ReadHTML::AttributeSymbol(s);
  // An empty input has no first byte to read.
  if (size > 0) {
    ReadHTML::StartSymbolName(data[0]);
    ReadHTML::EndSymbolName(data[0]);
    ReadHTML::EndSymbolOf(data[0]);
  }
  return 0;
}
