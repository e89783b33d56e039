// A fresh directory per test and whole-file helpers, for both builds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class test_dir {
 public:
  test_dir();
  ~test_dir();
  std::string path(const std::string& name) const;
  const std::string& root() const { return root_; }
  // Names of the files left in the directory.
  std::vector<std::string> entries() const;

 private:
  std::string root_;
};

std::vector<uint8_t> read_file(const std::string& path);
void write_file(const std::string& path, const std::vector<uint8_t>& bytes);
void write_file(const std::string& path, const std::string& text);
