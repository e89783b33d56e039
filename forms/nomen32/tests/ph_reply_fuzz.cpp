// The PH reply parser on any bytes: records, details and address-book
// entries from every offset it hands out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "forms/nomen32/ph_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const ph_result& record : parse_ph_reply(text)) {
    ph_details(text, static_cast<size_t>(record.offset));
    ph_abook_entry(text, static_cast<size_t>(record.offset));
  }
  ph_query_command(text);
  return 0;
}
