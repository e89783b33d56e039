// Reads arbitrary bytes as RTF, writes the result and reads that again:
// no step may crash, and the writer's output must read back to a document
// the writer writes identically.
#include "platform/ter32/model/rtf_reader.h"
#include "platform/ter32/model/rtf_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ter::Document doc;
  ter::read_rtf(std::string_view(reinterpret_cast<const char*>(data), size), doc);
  std::string rtf = ter::write_rtf(doc);
  ter::Document again;
  ter::RtfStatus status = ter::read_rtf(rtf, again);
  if (!status.ok || status.damaged || again.line_count() != doc.line_count()) abort();
  if (ter::write_rtf(again) != rtf) abort();
  return 0;
}
