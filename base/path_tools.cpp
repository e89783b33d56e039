#include "base/path_tools.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr size_t kMaxPath = 260;
constexpr size_t kClassifyLimit = 511;
}  // namespace

const char* file_name_part(const char* path) {
  if (!path) return path;
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (*p == ':' || *p == '\\' || *p == '/') name = p + 1;
  return name;
}

const char* file_extension(const char* path) {
  if (!path) return nullptr;
  return std::strrchr(file_name_part(path), '.');
}

char* path_join_n(char* out, size_t size, const char* directory, const char* name) {
  if (!out || !size) return out;
  if (!directory) directory = "";
  if (!name) name = "";
  size_t n = std::strlen(directory);
  bool plain = n == 0 || std::strchr("\\/:", directory[n - 1]);
  std::string joined = std::string(directory) + (plain ? "" : "\\") + name;  // out may be an argument
  std::snprintf(out, size, "%s", joined.c_str());
  return out;
}

char* path_join(char* out, const char* directory, const char* name) {
  return path_join_n(out, kMaxPath, directory, name);
}

char* to_backslashes(char* path) {
  for (char* p = path; p && *p; ++p)
    if (*p == '/') *p = '\\';
  return path;
}

int classify_path(const char* path) {
  if (!path) return PATH_BARE;
  std::string p(path, strnlen(path, kClassifyLimit));
  for (char& c : p)
    if (c == '/') c = '\\';
  if (p.size() >= 2 && p[1] == ':') return PATH_DRIVE;
  if (p.compare(0, 2, "\\\\") == 0) return PATH_UNC;
  if (!p.empty() && p[0] == '\\') return PATH_ROOTED;
  if (p == "." || p == ".." || p.compare(0, 2, ".\\") == 0 || p.compare(0, 3, "..\\") == 0 ||
      p.find("\\.\\") != std::string::npos || p.find("\\..\\") != std::string::npos)
    return PATH_DOT_RELATIVE;
  if (p.find('\\') != std::string::npos) return PATH_HAS_DIRECTORY;
  return PATH_BARE;
}
