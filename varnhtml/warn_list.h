// The warn list: domains (or domain fragments) that the link checks treat
// as known. Sorted, compared without regard to case, duplicates ignored.
#pragma once

#include <set>
#include <string>
#include <string_view>

struct CaseInsensitiveLess {
  bool operator()(std::string_view a, std::string_view b) const;
  using is_transparent = void;
};

class WarnList {
 public:
  // Loads "varnwarn.txt" from home, else from base; empty when neither can be read.
  void Load(const std::string& home, const std::string& base);
  void LoadText(std::string_view text);

  bool Add(std::string_view entry) { return entries_.emplace(entry).second; }
  bool Contains(std::string_view entry) const { return entries_.count(entry) != 0; }
  // True when some entry occurs in the text (case ignored).
  bool AnyEntryIn(std::string_view text) const;
  const std::set<std::string, CaseInsensitiveLess>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::set<std::string, CaseInsensitiveLess> entries_;
};
