// The suite's test printer in the Wine prefix: a PostScript printer on the
// FILE: port with A4 and Letter paper, added once by whichever test needs
// it first. It is never left the default printer, since other tests rely
// on there being none.
#pragma once

#include <cstddef>
#include <string>

// Its name; empty when it could not be added.
std::wstring test_printer();

// The pages of a PostScript job the test printer wrote ("%%Page: " lines).
size_t postscript_pages(const std::string& postscript);

// The test printer as the default printer while this lives; what was the
// default before (nothing, as a rule) is put back. Tests using it take the
// ctest resource lock "default_printer".
class default_test_printer {
 public:
  default_test_printer();
  ~default_test_printer();
  default_test_printer(const default_test_printer&) = delete;
  default_test_printer& operator=(const default_test_printer&) = delete;
  bool ok() const { return ok_; }

 private:
  std::wstring before_;
  bool ok_ = false;
};
