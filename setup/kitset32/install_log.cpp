#include "setup/kitset32/install_log.h"

bool install_log::create(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void install_log::add(char kind, const std::string& what) {
  if (file_) std::fprintf(file_, "%c %s\n", kind, what.c_str());
}

void install_log::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}
