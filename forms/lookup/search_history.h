// The search texts a look-up form remembers, newest first. They are lines
// of the preference file, so they never hold a line break.
#pragma once

#include <string>
#include <vector>

// The text without CR and LF: a search text is one line, on the wire and
// in the preference file alike.
std::string without_line_breaks(std::string text);

class SearchHistory {
 public:
  static constexpr size_t kMaximum = 19;

  // A text just searched for goes to the top; one already held moves there.
  void use(const std::string& given);
  // A text read from the preference file, after those read before it.
  void add_loaded(const std::string& given);
  void clear() { texts_.clear(); }
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  std::vector<std::string> texts_;
};
