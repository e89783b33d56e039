/*
 * Gives each test its own directory below the temporary path and deletes it recursively when the
 * object goes. The constructor builds a name from process id and counter, clears whatever is there
 * and creates the directory; the writing methods then work below that root. Errors from the file
 * system calls are not reported, so a failed write shows up only when the file is read.
 */
#include "base/tests/temp_tree.h"

#include <cstdio>

namespace {

void remove_tree(const std::string& dir) {
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      // Following these two entries would recurse without end.
      if (name == "." || name == "..") continue;
      std::string full = dir + "\\" + name;
      // A read-only attribute would make the deletion fail.
      SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) remove_tree(full);
      else DeleteFileA(full.c_str());
    } while (FindNextFileA(find, &found));
    // An open search handle can keep the directory from being removed.
    FindClose(find);
  }
  RemoveDirectoryA(dir.c_str());
}

}  // namespace

TempTree::TempTree() {
  char base[MAX_PATH];
  GetTempPathA(sizeof base, base);
  static unsigned counter = 0;
  char name[MAX_PATH];
  // GetTempPathA ends its result with a backslash, so none is added here.
  std::snprintf(name, sizeof name, "%sbase_test_%lu_%u", base, GetCurrentProcessId(), ++counter);
  root_ = name;
  // Process ids are reused, so an earlier run may have left a tree of this name.
  remove_tree(root_);
  CreateDirectoryA(root_.c_str(), nullptr);
}

TempTree::~TempTree() { remove_tree(root_); }

std::string TempTree::write(const std::string& name, const std::string& content) const {
  std::string full = path(name);
  size_t slash = full.find_last_of('\\');
  // Creates one level only, and fails without effect if the directory exists.
  CreateDirectoryA(full.substr(0, slash).c_str(), nullptr);
  FILE* file = std::fopen(full.c_str(), "wb");
  if (file) {
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
  }
  return full;
}

std::string TempTree::mkdir(const std::string& name) const {
  std::string full = path(name);
  CreateDirectoryA(full.c_str(), nullptr);
  return full;
}

std::string read_file(const std::string& path) {
  std::string content;
  FILE* file = std::fopen(path.c_str(), "rb");
  // Tells a file that cannot be opened from an empty one.
  if (!file) return "<missing>";
  char block[4096];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0) content.append(block, n);
  std::fclose(file);
  return content;
}
