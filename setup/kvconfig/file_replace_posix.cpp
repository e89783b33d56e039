/*
 * Carries out the rename and delete steps of a replacing write with POSIX calls, returning "" or
 * errno's text.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "setup/kvconfig/file_store.h"

std::string move_file_replacing(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return "";
  return "cannot replace " + to + ": " + std::strerror(errno);
}

std::string delete_file(const std::string& path) {
  // ENOENT counts as success: the file is already gone.
  if (unlink(path.c_str()) == 0 || errno == ENOENT) return "";
  return "cannot delete " + path + ": " + std::strerror(errno);
}
