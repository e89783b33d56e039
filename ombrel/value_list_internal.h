// What the options file asks of the system.
#pragma once

#include <filesystem>

namespace Ombrel {

// Moves from over to (replacing it), the data on disk before it returns.
bool ReplaceFileWith(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace Ombrel
