// Picture kinds from the first bytes of the data or of a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "htmlengine/picture.h"

namespace htmlengine::HTMLUn2 {

int PictureKind(std::span<const uint8_t> data);
// 0 for a missing file or one of fewer than 10 bytes.
int PictureKindOfFile(const std::filesystem::path& file);

}  // namespace htmlengine::HTMLUn2
