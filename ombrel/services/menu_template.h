// Item texts of a menu resource, standard or extended template.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace FileTools {

// The text of the first item with identifier id; false (and empty) when
// there is none before the resource ends.
bool FindMenuTemplateText(const uint8_t* data, size_t size, uint32_t id, std::u16string& text);

}  // namespace FileTools
