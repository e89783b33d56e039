// What the installation tells the user while it works: the splash with its
// gauge and the ERR4 / ERR5 dialogs in the program, a recorder in tests.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class install_ui {
 public:
  virtual ~install_ui() = default;
  // The log exists and the copy is about to start: the splash shows.
  virtual void begin() {}
  virtual void show_copy(const std::string& name, const std::string& target) {}
  virtual void set_total(uint64_t bytes) {}
  // False: the user cancelled.
  virtual bool advance(DWORD bytes) { return true; }
  virtual void missing_source(const std::string& path) {}                            // ERR4
  virtual void copy_failed(const std::string& source, const std::string& target) {}  // ERR5
  virtual void finishing() {}
};
