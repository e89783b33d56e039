#include "base_stand_in.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <random>

#include "recfile_io.h"

namespace base_stand_in {

namespace {
std::string g_temp_dir;
bool g_temp_dir_set = false;
}  // namespace

int get_token(const char* text, const char* separators, char* out, size_t out_size, int position) {
  size_t kept = 0;
  auto keep = [&](char c) {
    if (kept + 1 < out_size) out[kept++] = c;
  };
  const char* p = text + position;
  while (*p && std::strchr(separators, *p)) ++p;
  if (out_size) out[0] = 0;
  if (!*p) return 0;
  if (*p == '"') {
    ++p;
    while (*p && *p != '"') {
      if (*p == '\\' && p[1]) {
        ++p;
        keep(*p == 'n' ? '\n' : *p == 'r' ? '\r' : *p);
      } else {
        keep(*p);
      }
      ++p;
    }
    if (out_size) out[kept] = 0;
    if (!*p) return -1;
    ++p;
  } else {
    while (*p && !std::strchr(separators, *p)) keep(*p++);
    if (out_size) out[kept] = 0;
  }
  return int(p - text);
}

void str_copy_n(char* buffer, const char* source, size_t size) {
  if (!size) return;
  size_t n = std::strlen(source);
  if (n > size - 1) n = size - 1;
  std::memcpy(buffer, source, n);
  buffer[n] = 0;
}

bool equal_nocase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(uint8_t(*a)) != std::tolower(uint8_t(*b))) return false;
  return *a == *b;
}

std::string get_temp_dir() {
  std::string dir;
  if (g_temp_dir_set) {
    dir = g_temp_dir;
  } else {
    for (const char* name : {"TEMP", "TMP", "BTMP"}) {
      const char* value = std::getenv(name);
      if (value && *value) {
        dir = value;
        break;
      }
    }
  }
  if (dir.size() > 3 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
  return dir;
}

void set_temp_dir(const char* directory) {
  g_temp_dir_set = directory != nullptr;
  g_temp_dir = directory ? directory : "";
}

std::string path_join(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  char last = directory.back();
  if (last == '\\' || last == '/' || last == ':') return directory + name;
#ifdef _WIN32
  return directory + "\\" + name;
#else
  return directory + "/" + name;
#endif
}

bool make_unique_temp_name(const char* extension, std::string* out) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, 35);
  std::string dir = get_temp_dir();
  for (int attempt = 0; attempt < 30; ++attempt) {
    std::string name;
    for (int i = 0; i < 8; ++i) name += alphabet[pick(random)];
    if (extension) name += extension;
    std::string path = path_join(dir, name);
    if (!rf_current().exists(path.c_str())) {
      *out = path;
      return true;
    }
  }
  return false;
}

const char* file_extension(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (*p == ':' || *p == '\\' || *p == '/') name = p + 1;
  return std::strrchr(name, '.');
}

}  // namespace base_stand_in
