// The header of a dialog resource, standard or extended template.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace FileTools {

struct TDialogResInfo {
  bool Extended = false;
  uint32_t ItemCount = 0;
  size_t HeaderEnd = 0;  // byte offset behind the header (before alignment)
};

// The caption of the template in data; false, a zero info and an empty
// caption when it is not a whole dialog header.
bool ReadDialogTemplate(const uint8_t* data, size_t size, TDialogResInfo& info, std::u16string& caption);

}  // namespace FileTools
