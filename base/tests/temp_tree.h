// A fresh directory under the temporary path for one test, removed with
// everything in it afterwards.
#pragma once

#include <windows.h>

#include <string>

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& root() const { return root_; }
  std::string path(const std::string& name) const { return root_ + "\\" + name; }
  // Writes a file (creating its directory) and returns its path.
  std::string write(const std::string& name, const std::string& content) const;
  std::string mkdir(const std::string& name) const;

 private:
  std::string root_;
};

std::string read_file(const std::string& path);
