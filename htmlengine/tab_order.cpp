/*
 * Finds, lists and numbers the stops in the map's key order. The list holds plain pointers and
 * never deletes a stop.
 */
#include "htmlengine/tab_order.h"

namespace htmlengine {

bool TTabOrderList::Remove(ITabStop* stop) {
  for (auto it = items_.begin(); it != items_.end(); ++it)
    if (it->second == stop) {
      items_.erase(it);
      return true;
    }
  return false;
}

bool TTabOrderList::Contains(const ITabStop* stop) const {
  for (const auto& [key, s] : items_)
    if (s == stop) return true;
  return false;
}

std::vector<ITabStop*> TTabOrderList::InOrder() const {
  std::vector<ITabStop*> v;
  v.reserve(items_.size());
  for (const auto& [key, s] : items_) v.push_back(s);
  return v;
}

void TTabOrderList::AssignTabOrders() {
  int order = 0;
  // The number moves on only when a stop takes it: answers of true, false, true use up 0 and 1.
  for (const auto& [key, s] : items_)
    if (s->TakeTabOrder(order)) ++order;
  items_.clear();
}

}  // namespace htmlengine
