// Small dictionaries written by the tests: one in UTF-8, one in ISO8859-1,
// with descriptors, in a fresh directory.
#pragma once

#include <string>

#include "host/testing/temp_folder.h"

class DictionaryFixture {
 public:
  DictionaryFixture();
  const std::string& dir() const { return folder_.path(); }  // no trailing separator
  std::string file(const char* name) const { return dir() + "\\" + name; }
  void write(const char* name, const std::string& bytes) const { folder_.write(name, bytes); }
  void remove(const char* name) const;

 private:
  TempFolder folder_{"zezi"};
};
