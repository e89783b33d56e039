// Reading and writing a string list as an 8-bit text file in the system's
// ANSI code page, one entry a line (CR LF written; CR LF, CR or LF read).
#pragma once

#include <filesystem>

#include "platform/components/string_list.h"

namespace comp {

// false when the file cannot be read; the list is then left as it was.
bool LoadFromFile(TStringList& list, const std::filesystem::path& path);
// false when the file cannot be written.
bool SaveToFile(const TStringList& list, const std::filesystem::path& path);

}  // namespace comp
