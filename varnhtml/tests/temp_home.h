// A fresh temporary home directory per test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "varnhtml/varn_log.h"

class TempHome {
 public:
  TempHome() {
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() / ("varnhome" + std::to_string(random()));
    std::filesystem::create_directories(dir_);
  }
  ~TempHome() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The directory with its trailing separator, as the module holds it.
  std::string path() const { return dir_.string() + static_cast<char>(std::filesystem::path::preferred_separator); }
  std::string file(const std::string& name) const { return path() + name; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

 private:
  std::filesystem::path dir_;
};

// Points the module's log at a home and a fixed clock for one test.
class LogToHome {
 public:
  explicit LogToHome(const TempHome& home, char level = '7') {
    VarnLog& log = varn_log();
    log.home = home.path();
    log.level = level;
    log.active = false;
    log.clock = [] { return std::string("09:05:07"); };
  }
  ~LogToHome() {
    VarnLog& log = varn_log();
    log.home.clear();
    log.level = '3';
    log.clock = nullptr;
  }
};
