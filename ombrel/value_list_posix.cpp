/*
 * Replaces a file by renaming another over it, one step under POSIX.
 */
#include <system_error>

#include "ombrel/value_list_internal.h"

namespace Ombrel {

bool ReplaceFileWith(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return !error;
}

}  // namespace Ombrel
