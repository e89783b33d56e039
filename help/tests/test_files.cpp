/*
 * Lists a test directory and reads or writes whole files as bytes, with text going through the
 * byte version.
 */
#include "help/tests/test_files.h"

#include <fstream>

namespace fs = std::filesystem;

std::vector<std::string> test_dir::entries() const {
  std::vector<std::string> names;
  // The iterator gives no fixed order, so sort the names before comparing them with a list.
  for (const auto& e : fs::directory_iterator(root())) names.push_back(e.path().filename().string());
  return names;
}

std::vector<uint8_t> read_file(const std::string& path) {
  // Opening at the end makes tellg() the file's size. A file that cannot be opened reads as empty.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::vector<uint8_t> bytes(size_t(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void write_file(const std::string& path, const std::string& text) {
  write_file(path, std::vector<uint8_t>(text.begin(), text.end()));
}
