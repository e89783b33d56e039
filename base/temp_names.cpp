#include "base/temp_names.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/file_tools.h"
#include "base/path_tools.h"
#include "base/random_tools.h"
#include "base/str_tools.h"
#include "base/tools_settings.h"

namespace {

constexpr int kTries = 30;
constexpr size_t kNameLength = 8;
constexpr char kNameAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

unsigned name_counter = 0;  // spreads the characters of one name further apart

std::string with_extension(const char* name, const char* extension) {
  std::string file(name);
  if (extension && *extension) {
    if (*extension != '.') file += '.';
    file += extension;
  }
  return file;
}

}  // namespace

char* get_temp_dir(char* out, size_t size) {
  if (!out || !size) return out;
  const char* directory = tools_temp_dir();
  if (!directory) {
    for (const char* name : {"TEMP", "TMP", "BTMP"}) {
      if ((directory = std::getenv(name))) break;
    }
    if (directory) directory = skip_blanks(directory);
  }
  str_copy_n(out, directory ? directory : "", size);
  size_t n = std::strlen(out);
  if (n > 3 && (out[n - 1] == '\\' || out[n - 1] == '/')) out[n - 1] = 0;
  return out;
}

char* make_temp_file_name(char* out, size_t size) {
  if (!out || size <= 23) return nullptr;
  char name[MAX_PATH];
  if (!make_unique_name(nullptr, nullptr, ".TMP", name, UNIQUE_IN_TEMP_DIR)) return nullptr;
  // A full path needs up to MAX_PATH bytes; cut only what out cannot hold.
  return str_copy_n(out, name, size);
}

char* make_unique_name(const char* directory, char* name_buffer, const char* extension, char* out, int flags) {
  if (!out) return nullptr;
  static char private_name[kNameLength + 1];
  size_t prefix = 0;
  if (flags & UNIQUE_KEEP_PREFIX) {
    if (!name_buffer) return nullptr;
    prefix = std::strlen(name_buffer);
    if (prefix > 6) return nullptr;
  }
  char* name = name_buffer ? name_buffer : private_name;
  char base[MAX_PATH] = "";
  if (flags & UNIQUE_IN_DATA_DIR) str_copy_n(base, tools_data_dir(), sizeof base);
  else if (flags & UNIQUE_IN_TEMP_DIR) get_temp_dir(base, sizeof base);
  else str_copy_n(base, directory, sizeof base);
  for (int attempt = 0; attempt < kTries; ++attempt) {
    for (size_t i = prefix; i < kNameLength; ++i) name[i] = kNameAlphabet[(random_next() + name_counter++) % 36];
    name[kNameLength] = 0;
    path_join_n(out, MAX_PATH, base, with_extension(name, extension).c_str());
    if (get_path_type(out) == 0) return out;
  }
  return nullptr;
}

int make_unique_letters_name(char* out, const char* directory, const char* prefix, const char* extension) {
  if (!out) return 0;
  std::string start(prefix ? prefix : "");
  for (int attempt = 0; attempt < kTries; ++attempt) {
    std::string name = start;
    while (name.size() < kNameLength) name += static_cast<char>('A' + random_below(26));
    path_join_n(out, MAX_PATH, directory, with_extension(name.c_str(), extension).c_str());
    if (get_path_type(out) == 0) return 1;
  }
  return 0;
}
