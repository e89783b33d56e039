// Tests a bare drive root ("c:\") without touching the current drive,
// which other threads of the process share.
#pragma once

#include <windows.h>

#include <cctype>

inline bool is_bare_drive_root(const char* path) {
  return path && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         (path[2] == '\\' || path[2] == '/') && !path[3];
}

inline int drive_root_type(const char* path) {  // 2 for an existing drive, else 0
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 2 : 0;
}
