// The parser's property stack: one TProperties per open element, the
// document's defaults at the bottom.
#pragma once

#include <memory>
#include <vector>

#include "htmlengine/style_props.h"

namespace htmlengine {

class TPropStack {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  TProperties& operator[](int i) { return *items_[i]; }
  const TProperties& operator[](int i) const { return *items_[i]; }
  TProperties& Last() { return *items_.back(); }
  TProperties& Push(std::unique_ptr<TProperties> p) {
    items_.push_back(std::move(p));
    return *items_.back();
  }
  void Pop() { items_.pop_back(); }
  void Remove(int i) { items_.erase(items_.begin() + i); }
  void Clear() { items_.clear(); }
  int IndexOf(const TProperties* p) const {
    for (int i = Count() - 1; i >= 0; --i)
      if (items_[i].get() == p) return i;
    return -1;
  }

 private:
  std::vector<std::unique_ptr<TProperties>> items_;
};

}  // namespace htmlengine
