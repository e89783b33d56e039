/*
 * Moves a finished temporary file over an existing target, written through to disk, and deletes
 * the temporary if the move fails.
 */
#include <windows.h>

#include <cstdio>

#include "editor/autoreplace.h"

bool replace_file_with(const std::string& temp, const std::string& target) {
  if (MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  DeleteFileA(temp.c_str());
  return false;
}
