// The provider's file-system questions in the native build.
#include "zezi/zezi_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string_view>

#include "base/ascii_case.h"
#include "base/unique_with.h"

std::vector<std::string> descriptor_files(const char* directory) {
  std::vector<std::string> names;
  unique_with<DIR, closedir> dir(opendir(directory && *directory ? directory : "."));
  if (!dir) return names;
  constexpr std::string_view kSuffix = ".V5ZEZI";  // matched as the Windows build's pattern is: case ignored
  while (const dirent* entry = readdir(dir.get())) {
    std::string_view name(entry->d_name);
    if (name.size() > kSuffix.size() && ascii_equal_nocase(name.substr(name.size() - kSuffix.size()), kSuffix))
      names.emplace_back(name);
  }
  return names;
}

bool path_is_file(const char* path) {
  struct stat s;
  return path && stat(path, &s) == 0 && S_ISREG(s.st_mode);
}
