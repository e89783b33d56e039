// Appends its raw command line and working directory to probe.out beside
// itself, one line each, for the setup command tests.
#include <windows.h>

#include <cstdio>
#include <string>

#include "host/testing/test_process.h"

int main() {
  std::string out = bin_path("probe.out");
  char cwd[MAX_PATH] = "";
  GetCurrentDirectoryA(MAX_PATH, cwd);
  std::FILE* f = std::fopen(out.c_str(), "ab");
  if (!f) return 1;
  std::fprintf(f, "%s\n%s\n", GetCommandLineA(), cwd);
  std::fclose(f);
  return 0;
}
