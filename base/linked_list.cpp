#include "base/linked_list.h"

#include <cstdlib>
#include <cstring>

int32_t list_error = LIST_OK;

namespace {

constexpr int32_t kExchangeSortLimit = 250;  // up to this many: exchange sort
constexpr int32_t kArraySortLimit = 64000;   // from here the array sort is optional

void* list_alloc(LinkedList* list, size_t size, uint16_t tag) {
  if (list->alloc) return list->alloc(static_cast<int32_t>(size), tag);
  return std::malloc(size ? size : 1);
}

void list_release(LinkedList* list, void* block) {
  if (list->free) list->free(block);
  else std::free(block);
}

bool owns_block(const LinkedList* list, const ListNode* node) {
  return (list->mode == LIST_MODE_COPY || (node->flags & LIST_NODE_OWNS_DATA)) && node->data;
}

void free_node(LinkedList* list, ListNode* node) {
  if (list->mode != LIST_MODE_INLINE && owns_block(list, node)) list_release(list, node->data);
  list_release(list, node);
}

void renumber_from(ListNode* node, int32_t position) {
  for (; node; node = node->next) node->position = position++;
}

// Data pointer and ownership bit travel together, so a sorted node never
// frees a block it does not own.
struct SortItem {
  void* data;
  uint16_t owned;
};

thread_local ListCompareFn sort_compare;
thread_local intptr_t sort_user;

int compare_items(const void* a, const void* b) {
  return sort_compare(static_cast<const SortItem*>(a)->data, static_cast<const SortItem*>(b)->data, sort_user);
}

void swap_payload(ListNode* p, ListNode* q) {
  void* data = p->data;
  p->data = q->data;
  q->data = data;
  const uint16_t pbit = p->flags & LIST_NODE_OWNS_DATA;
  const uint16_t qbit = q->flags & LIST_NODE_OWNS_DATA;
  p->flags = static_cast<uint16_t>((p->flags & ~LIST_NODE_OWNS_DATA) | qbit);
  q->flags = static_cast<uint16_t>((q->flags & ~LIST_NODE_OWNS_DATA) | pbit);
}

void exchange_sort(LinkedList* list, ListCompareFn compare, intptr_t user) {
  for (ListNode* p = list->first; p; p = p->next)
    for (ListNode* q = p->next; q; q = q->next)
      if (compare(p->data, q->data, user) > 0) swap_payload(p, q);
}

bool array_sort(LinkedList* list, ListCompareFn compare, intptr_t user) {
  auto* items = static_cast<SortItem*>(std::malloc((static_cast<size_t>(list->count) + 4) * sizeof(SortItem)));
  if (!items) return false;
  size_t n = 0;
  for (ListNode* p = list->first; p; p = p->next)
    items[n++] = {p->data, static_cast<uint16_t>(p->flags & LIST_NODE_OWNS_DATA)};
  const ListCompareFn saved_compare = sort_compare;
  const intptr_t saved_user = sort_user;
  sort_compare = compare;
  sort_user = user;
  std::qsort(items, n, sizeof(SortItem), compare_items);
  sort_compare = saved_compare;
  sort_user = saved_user;
  n = 0;
  for (ListNode* p = list->first; p; p = p->next, ++n) {
    p->data = items[n].data;
    p->flags = static_cast<uint16_t>((p->flags & ~LIST_NODE_OWNS_DATA) | items[n].owned);
  }
  std::free(items);
  return true;
}

}  // namespace

LinkedList* list_reset_header(LinkedList* list) {
  list->first = list->last = nullptr;
  list->count = 0;
  list->maximum_count = 0;
  list->mode = LIST_MODE_REFERENCE;
  list->alloc = nullptr;
  list->free = nullptr;
  list_error = LIST_OK;
  return list;
}

LinkedList* list_init(LinkedList* list, uint16_t element_size, uint16_t mode, int32_t maximum_count) {
  list_reset_header(list);
  list->element_size = element_size;
  list->mode = static_cast<int16_t>(mode);
  list->maximum_count = maximum_count;
  return list;
}

LinkedList* list_init_alloc(LinkedList* list, uint16_t element_size, uint16_t mode, int32_t maximum_count,
                            ListAllocFn alloc, ListFreeFn free) {
  list_init(list, element_size, mode, maximum_count);
  list->alloc = alloc;
  list->free = free;
  return list;
}

void list_free_all(LinkedList* list) {
  if (!list) return;
  ListNode* node = list->first;
  while (node) {
    ListNode* next = node->next;
    free_node(list, node);
    node = next;
  }
  list_init(list, list->element_size, static_cast<uint16_t>(list->mode), list->maximum_count);
}

ListNode* list_new_node(LinkedList* list, const void* data, int32_t size, uint16_t tag) {
  list_error = LIST_ERR_ALLOC;
  if (!list) return nullptr;
  if (list->maximum_count != 0 && list->count >= list->maximum_count) {
    list_error = LIST_ERR_MAXIMUM;
    return nullptr;
  }
  if (size < 0) size = 0;
  const size_t bytes =
      list->mode == LIST_MODE_INLINE ? offsetof(ListNode, data) + static_cast<size_t>(size) : sizeof(ListNode);
  auto* node = static_cast<ListNode*>(list_alloc(list, bytes < sizeof(ListNode) ? sizeof(ListNode) : bytes, tag));
  if (!node) return nullptr;
  if (list->mode == LIST_MODE_INLINE) {
    if (size && data) std::memcpy(&node->data, data, static_cast<size_t>(size));
  } else if (list->mode == LIST_MODE_COPY) {
    void* block = list_alloc(list, static_cast<size_t>(size), tag);
    if (!block) {
      list_release(list, node);
      return nullptr;
    }
    if (size && data) std::memcpy(block, data, static_cast<size_t>(size));
    node->data = block;
  } else {
    node->data = const_cast<void*>(data);
  }
  node->flags = 0;
  node->level = 0;
  node->position = 0;
  node->next = node->previous = nullptr;
  return node;
}

int list_append_ex(LinkedList* list, const void* data, int32_t size, uint16_t tag) {
  ListNode* node = list_new_node(list, data, size, tag);
  if (!node) return 0;
  node->previous = list->last;
  if (list->last) list->last->next = node;
  else list->first = node;
  list->last = node;
  node->position = ++list->count;
  list_error = LIST_OK;
  return 1;
}

int list_append_sized(LinkedList* list, const void* data, int32_t size) { return list_append_ex(list, data, size, 0); }

int list_append_tagged(LinkedList* list, const void* data, uint16_t tag) {
  return list ? list_append_ex(list, data, list->element_size, tag) : 0;
}

int list_append(LinkedList* list, const void* data) {
  return list ? list_append_ex(list, data, list->element_size, 0) : 0;
}

ListNode* list_insert_before_ex(LinkedList* list, ListNode* node, const void* data, int32_t size, uint16_t tag) {
  if (!list || !node) {
    list_error = LIST_ERR_EMPTY;
    return nullptr;
  }
  ListNode* added = list_new_node(list, data, size, tag);
  if (!added) return nullptr;
  added->next = node;
  added->previous = node->previous;
  if (node->previous) node->previous->next = added;
  else list->first = added;
  node->previous = added;
  ++list->count;
  renumber_from(added, node->position);
  list_error = LIST_OK;
  return added;
}

ListNode* list_insert_before_sized(LinkedList* list, ListNode* node, const void* data, int32_t size) {
  return list_insert_before_ex(list, node, data, size, 0);
}

ListNode* list_insert_before_tagged(LinkedList* list, ListNode* node, const void* data, uint16_t tag) {
  return list_insert_before_ex(list, node, data, list ? list->element_size : 0, tag);
}

ListNode* list_insert_before(LinkedList* list, ListNode* node, const void* data) {
  return list_insert_before_ex(list, node, data, list ? list->element_size : 0, 0);
}

ListNode* list_remove(LinkedList* list, ListNode* node) {
  if (!list || !node || !list->first) {
    list_error = LIST_ERR_EMPTY;
    return nullptr;
  }
  ListNode* result = node->next ? node->next : node->previous;
  if (node->previous) node->previous->next = node->next;
  else list->first = node->next;
  if (node->next) node->next->previous = node->previous;
  else list->last = node->previous;
  free_node(list, node);
  list_renumber(list);
  return result;
}

ListNode* list_remove_range(LinkedList* list, ListNode* first, ListNode* last) {
  if (!list || !first || !last || !list->first) {
    list_error = LIST_ERR_EMPTY;
    return nullptr;
  }
  ListNode* before = first->previous;
  ListNode* after = last->next;
  if (before) before->next = after;
  else list->first = after;
  if (after) after->previous = before;
  else list->last = before;
  for (ListNode* p = first; p;) {
    ListNode* next = p == last ? nullptr : p->next;
    free_node(list, p);
    p = next;
  }
  list_renumber(list);
  return after ? after : before;
}

void list_renumber(LinkedList* list) {
  if (!list) return;
  int32_t n = 0;
  for (ListNode* p = list->first; p; p = p->next) p->position = ++n;
  list->count = n;
}

ListNode* list_first_marked(LinkedList* list) {
  if (!list) return nullptr;
  for (ListNode* p = list->first; p; p = p->next)
    if (p->flags & LIST_NODE_MARKED) return p;
  return nullptr;
}

void* list_data_at(LinkedList* list, int32_t position) {
  if (!list) return nullptr;
  for (ListNode* p = list->first; p; p = p->next)
    if (p->position == position) return p->data;
  return nullptr;
}

ListNode* list_node_at(LinkedList* list, int32_t position) {
  if (!list || position < 1 || position > list->count) return nullptr;
  if (position - 1 <= list->count - position) {
    ListNode* p = list->first;
    for (int32_t i = 1; p && i < position; ++i) p = p->next;
    return p;
  }
  ListNode* p = list->last;
  for (int32_t i = list->count; p && i > position; --i) p = p->previous;
  return p;
}

int list_swap_data(LinkedList* list, ListNode* a, ListNode* b) {
  if (!list || !a || !b) {
    list_error = LIST_ERR_EMPTY;
    return 0;
  }
  // Sized nodes of mode 2 may hold fewer bytes than the element size.
  if (list->mode == LIST_MODE_INLINE) {
    list_error = LIST_ERR_MODE;
    return 0;
  }
  if (a != b) swap_payload(a, b);
  return 1;
}

int list_sort(LinkedList* list, ListCompareFn compare, intptr_t user) {
  if (!list) return 0;
  list_error = LIST_OK;
  if (list->mode == LIST_MODE_INLINE) {
    list_error = LIST_ERR_MODE;
    return 0;
  }
  if (!list->first) {
    list_error = LIST_ERR_EMPTY;
    return 0;
  }
  if (list->count == 1 || !compare) return 1;
  if (list->count > kExchangeSortLimit) {
    if (array_sort(list, compare, user)) return 1;
    // The exchange sort is quadratic: only the very long lists fall back to it.
    if (list->count < kArraySortLimit) return 0;
  }
  exchange_sort(list, compare, user);
  return 1;
}

int list_copy(LinkedList* destination, LinkedList* source) {
  if (!destination || !source) {
    list_error = LIST_ERR_EMPTY;
    return 0;
  }
  if (source->mode == LIST_MODE_INLINE) {
    list_error = LIST_ERR_MODE;
    return 0;
  }
  *destination = *source;
  destination->first = destination->last = nullptr;
  destination->count = 0;
  const int16_t saved_mode = destination->mode;
  destination->mode = LIST_MODE_COPY;
  for (ListNode* p = source->first; p; p = p->next) {
    if (!list_append(destination, p->data)) break;
    // The copies belong to the destination whatever its mode.
    destination->last->flags |= LIST_NODE_OWNS_DATA;
  }
  destination->mode = saved_mode;
  return 1;
}

int32_t list_count_marked(LinkedList* list, ListNode** first_marked) {
  if (first_marked) *first_marked = nullptr;
  if (!list) return 0;
  int32_t n = 0;
  for (ListNode* p = list->first; p; p = p->next) {
    if (!(p->flags & LIST_NODE_MARKED)) continue;
    if (n++ == 0 && first_marked) *first_marked = p;
  }
  return n;
}

void list_clear_marks(LinkedList* list) {
  if (!list) return;
  for (ListNode* p = list->first; p; p = p->next) p->flags &= static_cast<uint16_t>(~LIST_NODE_MARKED);
}
