// The kit's doubly linked list behind the list-select control. Positions
// are 1-based; a node's data is the caller's pointer (mode 0), a heap copy
// (mode 1) or a copy inside the node's own block (mode 2).
#pragma once

#include <cstddef>
#include <cstdint>

enum : uint32_t { DLN_SELECTED = 0x1, DLN_FOCUS = 0x4 };
enum : int32_t { DLIST_REFERENCE = 0, DLIST_COPY = 1, DLIST_INLINE = 2 };
enum : int { DLERR_OK = 0, DLERR_FULL = 2, DLERR_EMPTY = 3, DLERR_SORT_INLINE = 4 };

struct dlist_node {
  uint32_t flags;
  int32_t position;
  dlist_node* next;
  dlist_node* previous;
  void* data;  // in mode 2 it points into this node's block
};

struct dlist {
  dlist_node* first;
  dlist_node* last;
  int32_t count;
  int32_t element_size;
  int32_t maximum;  // 0 = none
  int32_t mode;
};

#if !defined(_WIN64) && defined(_WIN32)
static_assert(sizeof(dlist) == 24);
static_assert(sizeof(dlist_node) == 20);
#endif

int dlist_error();  // of the last operation, module-wide
void dlist_reset(dlist* list);
void dlist_init(dlist* list, int32_t element_size, int32_t mode, int32_t maximum);
void dlist_free_all(dlist* list);
dlist_node* dlist_new_node(dlist* list, const void* data, size_t size);
int dlist_append_sized(dlist* list, const void* data, size_t size);
int dlist_append(dlist* list, const void* data);
dlist_node* dlist_remove(dlist* list, dlist_node* node);
int dlist_insert_before_sized(dlist* list, dlist_node* before, const void* data, size_t size);
int dlist_insert_before(dlist* list, dlist_node* before, const void* data);
void dlist_renumber(dlist* list);
void* dlist_find_data(const dlist* list, int32_t position);
dlist_node* dlist_node_at(const dlist* list, int32_t position);
int dlist_count_marked(const dlist* list);
using dlist_compare = int (*)(const void* a, const void* b);
int dlist_sort(dlist* list, dlist_compare compare);
