// The search texts a look-up form remembers, newest first.
#pragma once

#include <string>
#include <vector>

class SearchHistory {
 public:
  static constexpr size_t kMaximum = 19;

  // A text just searched for goes to the top; one already held moves there.
  void use(const std::string& text);
  // A text read from the preference file, after those read before it.
  void add_loaded(const std::string& text);
  void clear() { texts_.clear(); }
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  std::vector<std::string> texts_;
};
