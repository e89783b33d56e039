#include <windows.h>

#include <cstring>

#include "help/kvhelp_temp.h"
#include "base/path_tools.h"
#include "base/temp_names.h"

bool kvhelp_temp_path(const char* name, std::string* out) {
  // Room for the whole join, so that a cut path is refused, not used.
  char directory[MAX_PATH], path[2 * MAX_PATH];
  get_temp_dir(directory, sizeof directory);
  path_join_n(path, sizeof path, directory, name);
  if (std::strlen(path) >= MAX_PATH) return false;
  *out = path;
  return true;
}

bool kvhelp_unique_temp_path(const char* extension, std::string* out) {
  // A name the join would cut could be another file's.
  std::string longest;
  if (!kvhelp_temp_path((std::string("XXXXXXXX") + (extension ? extension : "")).c_str(), &longest)) return false;
  char path[MAX_PATH];
  if (!make_unique_name(nullptr, nullptr, extension, path, UNIQUE_IN_TEMP_DIR)) return false;
  *out = path;
  return true;
}
