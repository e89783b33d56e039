// A fresh directory per test and whole-file helpers, for both builds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"

class test_dir {
 public:
  std::string path(const std::string& name) const { return folder_.file(name); }
  const std::string& root() const { return folder_.path(); }
  // Names of the files left in the directory.
  std::vector<std::string> entries() const;

 private:
  TempFolder folder_{"help_test"};
};

std::vector<uint8_t> read_file(const std::string& path);
void write_file(const std::string& path, const std::vector<uint8_t>& bytes);
void write_file(const std::string& path, const std::string& text);
