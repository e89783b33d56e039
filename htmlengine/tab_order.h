// The document's tab-order list: controls with a tab index, walked at
// layout by tab index and then by order of creation. Keys are the numeric
// pair, so neither a tab index of 100,000 nor a thousand entries can break
// the order as fixed-width text keys would.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "htmlengine/engine_controls.h"

namespace htmlengine {

class TTabOrderList {
 public:
  void Add(int32_t tabIndex, ITabStop* stop) { items_.emplace(std::make_pair(tabIndex, created_++), stop); }
  // False when the stop is not in the list.
  bool Remove(ITabStop* stop);
  int Count() const { return static_cast<int>(items_.size()); }
  bool Contains(const ITabStop* stop) const;
  std::vector<ITabStop*> InOrder() const;
  // Gives each stop in key order the next tab order (stops without a
  // window are passed over), then empties the list.
  void AssignTabOrders();
  void Clear() { items_.clear(); }

 private:
  std::map<std::pair<int32_t, int64_t>, ITabStop*> items_;
  int64_t created_ = 0;
};

}  // namespace htmlengine
