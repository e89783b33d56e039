/*
 * Feeds arbitrary templates and output sizes to expand_name_template_from, with fixed sources so
 * that a failing input repeats.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/name_template.h"

namespace {
const char* environment(const char* name) { return *name == 'A' ? name : nullptr; }
unsigned random_below(unsigned n) { return n - 1; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // One byte gives at most 255, so the size passed stays within the 256-byte buffer.
  size_t out_size = data[0];
  std::string tmpl(reinterpret_cast<const char*>(data + 1), size - 1);
  char out[256];
  NameTemplateSources sources{environment, "c:\\program", random_below, "Date: Thu, 1 Jan 2026 00:00:00 +0000"};
  expand_name_template_from(out, out_size, tmpl.c_str(), "c:\\dir\\file.txt", "user name", sources);
  return 0;
}
