// The base library's doubly linked list: a caller-owned header, three
// storage modes, an optional maximum count, a 1-based position in every
// node and a mark bit per node. The record layouts are public: callers
// read and set fields directly.
#pragma once

#include <cstddef>
#include <cstdint>

enum ListMode : int16_t {
  LIST_MODE_REFERENCE = 0,  // node holds the caller's pointer
  LIST_MODE_COPY = 1,       // node points to a separate copy
  LIST_MODE_INLINE = 2,     // copy lies inside the node
};

enum ListNodeFlags : uint16_t {
  LIST_NODE_MARKED = 0x0001,
  LIST_NODE_FOCUS = 0x0004,        // list control: focus mark
  LIST_NODE_CHILDREN = 0x0008,     // list control: row has children
  LIST_NODE_EXPANDED = 0x0010,     // list control: its children follow it
  LIST_NODE_OWNS_DATA = 0x0020,    // data block is freed with the node
  LIST_NODE_DROP_TARGET = 0x0040,  // list control: drop-target highlight
};

enum ListError : int32_t {
  LIST_OK = 0,
  LIST_ERR_ALLOC = 1,
  LIST_ERR_MAXIMUM = 2,
  LIST_ERR_EMPTY = 3,
  LIST_ERR_MODE = 4,
};

using ListAllocFn = void* (*)(int32_t size, uint16_t tag);
using ListFreeFn = void (*)(void* block);
using ListCompareFn = int (*)(void* a, void* b, intptr_t user);

struct ListNode {
  uint16_t flags;
  int16_t level;
  int32_t position;
  ListNode* next;
  ListNode* previous;
  void* data;  // mode 2: the element's bytes begin here
};

struct LinkedList {
  ListNode* first;
  ListNode* last;
  int32_t count;
  uint16_t element_size;
  int32_t maximum_count;
  int16_t mode;
  ListAllocFn alloc;
  ListFreeFn free;
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(ListNode) == 20 && offsetof(ListNode, position) == 4 && offsetof(ListNode, next) == 8 &&
              offsetof(ListNode, data) == 16);
static_assert(sizeof(LinkedList) == 32 && offsetof(LinkedList, count) == 8 &&
              offsetof(LinkedList, element_size) == 12 && offsetof(LinkedList, maximum_count) == 16 &&
              offsetof(LinkedList, mode) == 20 && offsetof(LinkedList, alloc) == 24);
#endif

// Code of the last failure (ListError values).
extern int32_t list_error;

LinkedList* list_reset_header(LinkedList* list);
LinkedList* list_init(LinkedList* list, uint16_t element_size, uint16_t mode, int32_t maximum_count);
LinkedList* list_init_alloc(LinkedList* list, uint16_t element_size, uint16_t mode, int32_t maximum_count,
                            ListAllocFn alloc, ListFreeFn free);
void list_free_all(LinkedList* list);

ListNode* list_new_node(LinkedList* list, const void* data, int32_t size, uint16_t tag);
int list_append_ex(LinkedList* list, const void* data, int32_t size, uint16_t tag);
int list_append_sized(LinkedList* list, const void* data, int32_t size);
int list_append_tagged(LinkedList* list, const void* data, uint16_t tag);
int list_append(LinkedList* list, const void* data);

ListNode* list_insert_before_ex(LinkedList* list, ListNode* node, const void* data, int32_t size, uint16_t tag);
ListNode* list_insert_before_sized(LinkedList* list, ListNode* node, const void* data, int32_t size);
ListNode* list_insert_before_tagged(LinkedList* list, ListNode* node, const void* data, uint16_t tag);
ListNode* list_insert_before(LinkedList* list, ListNode* node, const void* data);

ListNode* list_remove(LinkedList* list, ListNode* node);
// Removes first and every node after it up to and including last, as
// list_remove does each, renumbering once; returns the node that followed
// last, else the one before first, else NULL.
ListNode* list_remove_range(LinkedList* list, ListNode* first, ListNode* last);
void list_renumber(LinkedList* list);
ListNode* list_first_marked(LinkedList* list);
void* list_data_at(LinkedList* list, int32_t position);
// The node at a position, walked to from the nearer end; NULL outside 1..count.
ListNode* list_node_at(LinkedList* list, int32_t position);
// Exchanges two nodes' data pointers with their ownership bit, as the sort
// does; other flags, levels and positions stay. 1, or 0 (error 3 without a
// list or node, 4 in mode 2).
int list_swap_data(LinkedList* list, ListNode* a, ListNode* b);
int list_sort(LinkedList* list, ListCompareFn compare, intptr_t user);
int list_copy(LinkedList* destination, LinkedList* source);
int32_t list_count_marked(LinkedList* list, ListNode** first_marked);
void list_clear_marks(LinkedList* list);

// Where an element's bytes start: the data field itself in mode 2.
inline void* list_node_data(const LinkedList* list, ListNode* node) {
  return list->mode == LIST_MODE_INLINE ? static_cast<void*>(&node->data) : node->data;
}
