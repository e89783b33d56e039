// Small dictionaries written by the tests: one in UTF-8, one in ISO8859-1,
// with descriptors, in a fresh directory.
#pragma once

#include <string>

class DictionaryFixture {
 public:
  DictionaryFixture();
  ~DictionaryFixture();
  const std::string& dir() const { return dir_; }  // no trailing separator
  std::string file(const char* name) const { return dir_ + "\\" + name; }
  void write(const char* name, const std::string& bytes) const;
  void remove(const char* name) const;

 private:
  std::string dir_;
};
