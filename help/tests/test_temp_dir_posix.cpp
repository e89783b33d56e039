// The native build's temporary directory and free names for the help
// model, through the record manager's file layer so that the fuzzer's
// files in memory count as taken.
#include <cstdlib>
#include <random>

#include "help/kvhelp_temp.h"
#include "help/recfile_io.h"
#include "help/tests/test_temp_dir.h"

namespace {

std::string g_directory;
bool g_directory_set = false;

std::string directory() {
  if (g_directory_set) return g_directory;
  const char* value = std::getenv("TMPDIR");
  return value && *value ? value : "/tmp";
}

}  // namespace

void use_temp_dir(const char* directory) {
  g_directory_set = directory != nullptr;
  g_directory = directory ? directory : "";
}

bool kvhelp_temp_path(const char* name, std::string* out) {
  std::string dir = directory();
  *out = dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
  return true;
}

bool kvhelp_unique_temp_path(const char* extension, std::string* out) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, 35);
  for (int attempt = 0; attempt < 30; ++attempt) {
    std::string name(8, ' ');
    for (char& c : name) c = alphabet[pick(random)];
    if (extension) name += extension;
    if (kvhelp_temp_path(name.c_str(), out) && !rf_current().exists(out->c_str())) return true;
  }
  return false;
}
