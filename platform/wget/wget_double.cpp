// The wget double: scripted through its environment, see README.md.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string environment(const char* name) {
  char value[32768];
  const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
  // The call returns 0 for a missing variable and the needed size when the buffer is too small;
  // both cases give an empty string.
  return n && n < sizeof value ? std::string(value, n) : std::string();
}

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// An empty path writes nothing, so leaving a variable or option unset turns that output off.
// Binary mode keeps line ends as given.
void append_file(const std::string& path, const std::string& bytes) {
  if (path.empty()) return;
  if (std::FILE* f = std::fopen(path.c_str(), "ab")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

// A file that cannot be opened reads as empty.
std::string read_file(const std::string& path) {
  std::string bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  std::string record, log, output, url;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    record += arg + "\n";
    // Tested first, so that after "--" even an argument that looks like an option is taken as the
    // address; the last one wins.
    if (options_end) {
      url = arg;
    } else if (arg == "--") {
      options_end = true;
    } else if (starts_with(arg, "--append-output=")) {
      // 16 is the length of "--append-output=", as 18 is that of "--output-document=" below.
      log = arg.substr(16);
    } else if (starts_with(arg, "--output-document=")) {
      output = arg.substr(18);
    }
  }
  // The record is appended, so the end mark separates successive runs.
  append_file(environment("WGET_DOUBLE_ARGV"), record + "--end\n");
  // As wget: the output document exists from the start.
  if (!output.empty()) {
    if (std::FILE* f = std::fopen(output.c_str(), "wb")) std::fclose(f);
  }
  append_file(log, "wget double: " + url + "\r\n");

  const std::string delay = environment("WGET_DOUBLE_DELAY_MS");
  if (!delay.empty()) Sleep(static_cast<DWORD>(std::strtoul(delay.c_str(), nullptr, 10)));
  // An unset variable converts to 0, which means success. Any other code leaves the output
  // document empty.
  const int exit_code = std::atoi(environment("WGET_DOUBLE_EXIT").c_str());
  if (exit_code == 0 && !output.empty()) append_file(output, read_file(environment("WGET_DOUBLE_BODY")));
  return exit_code;
}
