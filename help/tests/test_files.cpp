#include "help/tests/test_files.h"

#include <atomic>
#include <chrono>
#include <fstream>

namespace fs = std::filesystem;

test_dir::test_dir() {
  static std::atomic<int> counter{0};
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  fs::path p = fs::temp_directory_path() /
               ("help_test_" + std::to_string(stamp % 1000000007) + "_" + std::to_string(counter++));
  fs::create_directories(p);
  root_ = p.string();
}

test_dir::~test_dir() {
  std::error_code ec;
  fs::remove_all(root_, ec);
}

std::string test_dir::path(const std::string& name) const { return (fs::path(root_) / name).string(); }

std::vector<std::string> test_dir::entries() const {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(root_)) names.push_back(e.path().filename().string());
  return names;
}

std::vector<uint8_t> read_file(const std::string& path) {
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
