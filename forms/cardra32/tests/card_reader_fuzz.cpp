// Messages of arbitrary bytes through the card reader: every field keeps
// to its limit, and the key and the styled text's layout hold up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "forms/cardra32/card_reader.h"
#include "forms/cardra32/stxt_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CardReader reader;
  std::string line;
  for (size_t i = 0; i <= size && reader.wants_more(); ++i) {
    if (i == size || data[i] == '\n') {
      reader.line(line.c_str());
      line.clear();
    } else {
      line += static_cast<char>(data[i]);
    }
  }
  const BusinessCard& card = reader.card();
  if (card.from.size() > 99 || card.date.size() > 114 || card.name.size() > 79 || card.phone.size() > 39 ||
      card.notes.size() > 99 || card.address1.size() > 2 * 79)
    std::abort();
  if (card_key(card.name).size() > 9) std::abort();
  const std::string spec(reinterpret_cast<const char*>(data), size);
  const StxtSpec parsed = stxt_parse_spec(spec.c_str());
  for (const StxtLine& l : stxt_lines(parsed.text, parsed.flags, 1 + size % 20, static_cast<int>(size % 200)))
    if (l.begin + l.length > parsed.text.size()) std::abort();
  return 0;
}
