/*
 * Puts a finished temporary file in its target's place with one rename; on failure the temporary
 * is deleted.
 */
#include <cstdio>

#include "editor/autoreplace.h"

bool replace_file_with(const std::string& temp, const std::string& target) {
  if (std::rename(temp.c_str(), target.c_str()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}
