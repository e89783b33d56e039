/*
 * Gives a test its own folder under the system's temporary path and deletes the tree in the
 * destructor. The members build paths below that folder and create parent folders as needed; the
 * free functions read files in binary, so line ends stay as they are, and differ in how they
 * report a file that cannot be opened.
 */
#include "host/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

TempFolder::TempFolder(const char* tag) {
  static std::atomic<unsigned> serial{0};
  // The clock keeps two test processes of one run apart, the serial two folders of one process.
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count() % 1000000007;
  // The name is tag, stamp and serial, such as suite_test_52811_0 for the first folder of a
  // process.
  fs::path p =
      fs::temp_directory_path() / (std::string(tag) + "_" + std::to_string(stamp) + "_" + std::to_string(serial++));
  std::error_code ec;
  fs::remove_all(p, ec);
  // Unlike the calls that take ec, this one throws on failure, so a test does not start without
  // its folder.
  fs::create_directories(p);
  path_ = p.string();
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Read-only files would stop the removal.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ec);
  // The error code form keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ec);
}

std::string TempFolder::file(const std::string& name) const { return (fs::path(path_) / name).string(); }

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
  const fs::path full = fs::path(path_) / name;
  std::error_code ec;
  fs::create_directories(full.parent_path(), ec);
  // The temporary stream closes at the end of this statement, so the bytes are handed over before
  // the path is returned.
  std::ofstream(full, std::ios::binary | std::ios::trunc) << bytes;
  return full.string();
}

std::string TempFolder::folder(const std::string& name) const {
  const fs::path full = fs::path(path_) / name;
  std::error_code ec;
  fs::create_directories(full, ec);
  return full.string();
}

std::string read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> read_existing_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An existing file of zero bytes passes this check and gives an empty string, not nullopt.
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string read_fixture(const std::string& data_folder, const std::string& name) {
  const std::string path = (fs::path(data_folder) / name).string();
  std::ifstream in(path, std::ios::binary);
  // EXPECT_TRUE records the failure but does not stop the test, which goes on with an empty
  // string.
  EXPECT_TRUE(in.good()) << "missing fixture " << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
