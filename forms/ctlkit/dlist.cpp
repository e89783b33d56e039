#include "forms/ctlkit/dlist.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
int error_code = DLERR_OK;

int fail(int code) {
  error_code = code;
  return 0;
}

void free_node(const dlist* list, dlist_node* node) {
  if (list->mode == DLIST_COPY) std::free(node->data);
  std::free(node);
}

// Positions from this node on (the ones before it are right already).
void renumber_from(dlist* list, dlist_node* node) {
  int32_t position = node && node->previous ? node->previous->position + 1 : 1;
  for (; node; node = node->next) node->position = position++;
}
}  // namespace

int dlist_error() { return error_code; }

void dlist_reset(dlist* list) {
  std::memset(list, 0, sizeof *list);
  error_code = DLERR_OK;
}

void dlist_init(dlist* list, int32_t element_size, int32_t mode, int32_t maximum) {
  dlist_reset(list);
  list->element_size = element_size;
  list->mode = mode;
  list->maximum = maximum;
}

void dlist_free_all(dlist* list) {
  if (!list) return;
  for (dlist_node* node = list->first; node;) {
    dlist_node* next = node->next;
    free_node(list, node);
    node = next;
  }
  list->first = list->last = nullptr;
  list->count = 0;
}

dlist_node* dlist_new_node(dlist* list, const void* data, size_t size) {
  error_code = DLERR_OK;
  if (!list) return fail(DLERR_EMPTY), nullptr;
  if (list->maximum > 0 && list->count >= list->maximum) return fail(DLERR_FULL), nullptr;
  const size_t extra = list->mode == DLIST_INLINE ? size : 0;
  auto* node = static_cast<dlist_node*>(std::calloc(1, sizeof(dlist_node) + extra));
  if (!node) return nullptr;
  if (list->mode == DLIST_REFERENCE) {
    node->data = const_cast<void*>(data);
  } else {
    void* copy = list->mode == DLIST_INLINE ? static_cast<void*>(node + 1) : std::calloc(1, size ? size : 1);
    if (!copy) {
      std::free(node);
      return nullptr;
    }
    if (data && size) std::memcpy(copy, data, size);
    node->data = copy;
  }
  return node;
}

int dlist_append_sized(dlist* list, const void* data, size_t size) {
  return dlist_insert_before_sized(list, nullptr, data, size);
}

int dlist_append(dlist* list, const void* data) {
  return dlist_append_sized(list, data, list ? static_cast<size_t>(list->element_size) : 0);
}

int dlist_insert_before_sized(dlist* list, dlist_node* before, const void* data, size_t size) {
  dlist_node* node = dlist_new_node(list, data, size);
  if (!node) return 0;
  node->next = before;
  node->previous = before ? before->previous : list->last;
  (node->previous ? node->previous->next : list->first) = node;
  (before ? before->previous : list->last) = node;
  ++list->count;
  renumber_from(list, node);
  return 1;
}

int dlist_insert_before(dlist* list, dlist_node* before, const void* data) {
  return dlist_insert_before_sized(list, before, data, list ? static_cast<size_t>(list->element_size) : 0);
}

dlist_node* dlist_remove(dlist* list, dlist_node* node) {
  error_code = DLERR_OK;
  if (!list || !node) return fail(DLERR_EMPTY), nullptr;
  dlist_node* next = node->next;
  dlist_node* previous = node->previous;
  (previous ? previous->next : list->first) = next;
  (next ? next->previous : list->last) = previous;
  free_node(list, node);
  --list->count;
  renumber_from(list, next);
  return next ? next : previous;
}

void dlist_renumber(dlist* list) {
  if (!list) return;
  int32_t position = 0;
  for (dlist_node* node = list->first; node; node = node->next) node->position = ++position;
  list->count = position;
}

dlist_node* dlist_node_at(const dlist* list, int32_t position) {
  if (!list || position < 1 || position > list->count) return nullptr;
  // Walk from the nearer end.
  if (position <= list->count / 2) {
    dlist_node* node = list->first;
    while (node && node->position != position) node = node->next;
    return node;
  }
  dlist_node* node = list->last;
  while (node && node->position != position) node = node->previous;
  return node;
}

void* dlist_find_data(const dlist* list, int32_t position) {
  dlist_node* node = dlist_node_at(list, position);
  return node ? node->data : nullptr;
}

int dlist_count_marked(const dlist* list) {
  int marked = 0;
  for (dlist_node* node = list ? list->first : nullptr; node; node = node->next) marked += node->flags & DLN_SELECTED;
  return marked;
}

// The data pointers change places, the nodes (and their flags) stay. A
// stable merge sort keeps long result lists fast.
int dlist_sort(dlist* list, dlist_compare compare) {
  error_code = DLERR_OK;
  if (!list || list->count == 0 || !list->first) return fail(DLERR_EMPTY);
  if (list->mode == DLIST_INLINE) return fail(DLERR_SORT_INLINE);
  if (list->count == 1) return 1;
  std::vector<void*> data;
  data.reserve(static_cast<size_t>(list->count));
  for (dlist_node* node = list->first; node; node = node->next) data.push_back(node->data);
  std::stable_sort(data.begin(), data.end(), [compare](void* a, void* b) { return compare(a, b) < 0; });
  size_t i = 0;
  for (dlist_node* node = list->first; node; node = node->next) node->data = data[i++];
  return 1;
}
