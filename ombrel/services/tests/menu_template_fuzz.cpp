// Menu templates: the scan stays inside the bytes for any identifier.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ombrel/services/menu_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  uint32_t id = data[0] | data[1] << 8;
  std::u16string text;
  if (!FileTools::FindMenuTemplateText(data + 2, size - 2, id, text) && !text.empty()) std::abort();
  if (text.size() > size) std::abort();
  return 0;
}
