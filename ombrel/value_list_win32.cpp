/*
 * Replaces a file with MoveFileExW, told to write through before it returns.
 */
#include <windows.h>

#include "ombrel/value_list_internal.h"

namespace Ombrel {

bool ReplaceFileWith(const std::filesystem::path& from, const std::filesystem::path& to) {
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace Ombrel
