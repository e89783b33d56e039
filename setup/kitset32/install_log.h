// WKVSETUP.LOG: one "%c %s" line per directory (D), file (F) and group (G)
// the installation made.
#pragma once

#include <cstdio>
#include <string>

class install_log {
 public:
  install_log() = default;
  ~install_log() { close(); }
  install_log(const install_log&) = delete;
  install_log& operator=(const install_log&) = delete;

  bool create(const std::string& path);  // a new, empty log
  void add(char kind, const std::string& what);
  void close();

 private:
  std::FILE* file_ = nullptr;
};
