// The test host: plays the mail client's part for the suite's modules.
//
//   kvhost <module> [export ...]   load the module and resolve the exports;
//                                  exit 1 when any is missing, 2 when the
//                                  module does not load
//   kvhost --list <module>         list the module's exports
//   kvhost --dict <module> <dir> [word ...]
//                                  a spelling session with a dictionary
//                                  plug-in over the dictionaries in dir
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "host/dict_session.h"
#include "host/module_exports.h"

namespace {

int list_exports(const char* path) {
  HMODULE module = LoadLibraryA(path);
  if (!module) {
    std::printf("cannot load %s (error %lu)\n", path, GetLastError());
    return 2;
  }
  std::printf("%s:\n", path);
  for (const std::string& name : module_export_names(module)) std::printf("  %s\n", name.c_str());
  FreeLibrary(module);
  return 0;
}

int resolve_exports(const char* path, int count, char** names) {
  HMODULE module = LoadLibraryA(path);
  if (!module) {
    std::printf("cannot load %s (error %lu)\n", path, GetLastError());
    return 2;
  }
  int missing = 0;
  for (int i = 0; i < count; ++i) {
    const bool found = GetProcAddress(module, names[i]) != nullptr;
    std::printf("%s %s\n", found ? "found" : "missing", names[i]);
    missing += found ? 0 : 1;
  }
  FreeLibrary(module);
  return missing ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--list") == 0) return list_exports(argv[2]);
  if (argc >= 4 && std::strcmp(argv[1], "--dict") == 0) return run_dict_session(argv[2], argv[3], argc - 4, argv + 4, stdout);
  if (argc >= 2) return resolve_exports(argv[1], argc - 2, argv + 2);
  std::printf("usage: kvhost <module> [export ...] | kvhost --list <module> | kvhost --dict <module> <dir> [word ...]\n");
  return 2;
}
