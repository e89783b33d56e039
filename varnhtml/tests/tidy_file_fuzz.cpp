// Tidies the input through the whole routine: detection, the library and
// the error page, in a scratch folder.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "varnhtml/tidy_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    // One folder per process: parallel runs on one machine must not share files.
    const auto path = std::filesystem::temp_directory_path() / ("tidy_file_fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path.string() + "/";
  }();
  const std::string source = dir + "in.html", target = dir + "out.html";
  std::ofstream(source, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  TidyFilePair files{};
  std::strncpy(files.source, source.c_str(), sizeof files.source - 1);
  std::strncpy(files.target, target.c_str(), sizeof files.target - 1);
  // Half the runs detect the encoding, the rest read UTF-8.
  TidyFile(size % 2 ? "" : "utf8", &files);
  return 0;
}
