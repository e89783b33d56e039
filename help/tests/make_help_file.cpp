// Writes a help file from a description (help_file_writer.h) for the demo
// and the test host's checks: make_help_file <description> <file.KHC>.
#include <cstdio>

#include "help/tests/help_file_writer.h"
#include "host/testing/temp_folder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_help_file <description> <file.KHC>\n");
    return 2;
  }
  std::string description = read_whole_file(argv[1]);
  if (description.empty() || !write_help_file(argv[2], description)) {
    std::fprintf(stderr, "cannot write %s from %s\n", argv[2], argv[1]);
    return 1;
  }
  return 0;
}
