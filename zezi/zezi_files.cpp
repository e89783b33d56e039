#include "zezi/zezi_files.h"

#include "base/dir_scan.h"
#include "base/file_tools.h"
#include "base/path_tools.h"

std::vector<std::string> descriptor_files(const char* directory) {
  std::vector<std::string> names;
  char pattern[MAX_PATH];
  path_join_n(pattern, sizeof pattern, directory, "*.V5ZEZI");
  DirEntry entry{};
  if (dir_scan_open(pattern, &entry, 0, 0) != 0) return names;
  // Closed also when a name cannot be stored.
  struct Scan {
    DirEntry& entry;
    ~Scan() { dir_scan_close(&entry); }
  } scan{entry};
  do {
    names.emplace_back(entry.name);
  } while (dir_scan_next(&entry) == 0);
  return names;
}

bool path_is_file(const char* path) { return get_path_type(path) == 1; }
