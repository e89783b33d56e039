// A sorted string list with one object per string, searched by bisection
// with the comparison it was sorted by.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "htmlengine/text_compare.h"

namespace htmlengine {

template <class Object>
class TSortedStringList {
 public:
  using Compare = int (*)(std::string_view, std::string_view);
  explicit TSortedStringList(Compare compare) : compare_(compare) {}

  // The first entry not below s; found when it equals s.
  bool Find(std::string_view s, int& index) const {
    int lo = 0, hi = static_cast<int>(items_.size()) - 1;
    bool found = false;
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      int c = compare_(items_[mid].first, s);
      if (c < 0) {
        lo = mid + 1;
      } else {
        hi = mid - 1;
        if (c == 0) found = true;
      }
    }
    index = lo;
    return found;
  }
  int Add(std::string s, Object o) {
    int at;
    Find(s, at);
    items_.insert(items_.begin() + at, {std::move(s), std::move(o)});
    return at;
  }
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Strings(int i) const { return items_[i].first; }
  const Object& Objects(int i) const { return items_[i].second; }
  Object& Objects(int i) { return items_[i].second; }
  void Delete(int i) { items_.erase(items_.begin() + i); }
  void Clear() { items_.clear(); }

 private:
  Compare compare_;
  std::vector<std::pair<std::string, Object>> items_;
};

// Entities are case-sensitive: "Alpha" and "alpha" differ.
template <class Object>
class TCaseSensitiveStringList : public TSortedStringList<Object> {
 public:
  TCaseSensitiveStringList() : TSortedStringList<Object>(&CompareOrdinal) {}
};

}  // namespace htmlengine
