// Test support for both builds: a fresh folder under the temporary path for
// one test, removed with everything in it when the test ends, and whole
// files read and written as bytes.
#pragma once

#include <optional>
#include <string>

class TempFolder {
 public:
  // `tag` starts the folder's name, so a folder left by a crash says whose it is.
  explicit TempFolder(const char* tag = "suite_test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, without a trailing separator.
  const std::string& path() const { return path_; }
  // A name inside it, joined with the platform's separator.
  std::string file(const std::string& name) const;
  // Writes a file (and the folders its name holds); returns its path.
  std::string write(const std::string& name, const std::string& bytes) const;
  // Makes a folder inside it (and the folders above); returns its path.
  std::string folder(const std::string& name) const;

 private:
  std::string path_;
};

// The whole file; empty when it cannot be read.
std::string read_whole_file(const std::string& path);
// The whole file, or nothing when it cannot be read: for comparing with
// contents that may be empty.
std::optional<std::string> read_existing_file(const std::string& path);
// A fixture from a test's data folder (SUITE_TEST_DATA); a missing one fails the test.
std::string read_fixture(const std::string& data_folder, const std::string& name);
