// Dialog templates: a header is read whole inside the bytes, or refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ombrel/services/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FileTools::TDialogResInfo info;
  std::u16string caption;
  bool ok = FileTools::ReadDialogTemplate(data, size, info, caption);
  if (info.HeaderEnd > size || (!ok && (info.ItemCount || !caption.empty()))) std::abort();
  return 0;
}
