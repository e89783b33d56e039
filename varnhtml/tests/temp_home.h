// A fresh temporary home directory per test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "host/testing/temp_folder.h"

#include "varnhtml/varn_log.h"

class TempHome {
 public:
  // The directory with its trailing separator, as the module holds it.
  std::string path() const { return folder_.path() + static_cast<char>(std::filesystem::path::preferred_separator); }
  std::string file(const std::string& name) const { return path() + name; }
  void write(const std::string& name, const std::string& bytes) const { folder_.write(name, bytes); }
  std::string read(const std::string& name) const { return read_whole_file(file(name)); }
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

 private:
  TempFolder folder_{"varnhome"};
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
