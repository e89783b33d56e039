// Whether a dictionary's file can be read: both builds, over the build's
// own path_is_file.
#include <cstdio>

#include "zezi/zezi_files.h"

bool file_readable(const char* path) {
  if (!path_is_file(path)) return false;
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}
