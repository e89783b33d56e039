#include "forms/lookup/result_order.h"

#include <algorithm>
#include <vector>

int sort_results_by_text(dlist* list, size_t text_offset, text_compare compare) {
  if (!list || list->mode == DLIST_INLINE) return 0;
  std::vector<void*> data;
  data.reserve(static_cast<size_t>(list->count > 0 ? list->count : 0));
  for (dlist_node* node = list->first; node; node = node->next) data.push_back(node->data);
  std::stable_sort(data.begin(), data.end(), [&](void* a, void* b) {
    return compare(static_cast<const char*>(a) + text_offset, static_cast<const char*>(b) + text_offset) < 0;
  });
  size_t i = 0;
  for (dlist_node* node = list->first; node; node = node->next) node->data = data[i++];
  return 1;
}
