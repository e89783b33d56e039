#include "zezi_files.h"

#include <windows.h>

#include <cstdio>

#include "path_tools.h"

std::vector<std::string> descriptor_files(const char* directory) {
  std::vector<std::string> names;
  char pattern[MAX_PATH];
  path_join_n(pattern, sizeof pattern, directory, "*.V5ZEZI");
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

bool path_is_file(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool file_readable(const char* path) {
  if (!path_is_file(path)) return false;
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}
