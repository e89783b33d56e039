// A growable array of fixed-size slots with its own lock. A slot holds one
// item (a value, or a pointer to a heap copy of a block or a text) and,
// by the table's flags, a key that keeps the table sorted, a stored length
// and a lock word whose bit 0 marks the item as checked out.
#pragma once

#include <cstdint>

enum ItemTableFlags : uint32_t {
  ITEM_TABLE_UNLOCKED_GET = 0x1,
  ITEM_TABLE_LENGTH = 0x2,
  ITEM_TABLE_KEYED = 0x4,
  ITEM_TABLE_ITEM_LOCK = 0x8,
  ITEM_TABLE_STRINGS = 0x10,
};

// The item word: a value, or the address of the table's own copy.
using item_word = uintptr_t;
using ItemCompare = int (*)(item_word a, item_word b, void* user);

struct item_table;

item_table* item_table_create(uint32_t flags, int32_t item_size, int32_t capacity, int32_t growth, int32_t maximum,
                              uint32_t timeout, ItemCompare compare);
int item_table_destroy(item_table* table);
item_word item_table_get(item_table* table, int32_t index_or_key);
int32_t item_table_find_key(item_table* table, int32_t key);
item_word item_table_get_at(item_table* table, int32_t position, int32_t* key_out);
int32_t item_table_item_size(item_table* table, int32_t index_or_key);
int item_table_release(item_table* table, int32_t index_or_key);
int item_table_release_at(item_table* table, int32_t position);
int32_t item_table_append(item_table* table, item_word item);
int32_t item_table_reserve(item_table* table, int32_t n);
int item_table_set(item_table* table, int32_t index_or_key, item_word item);
int item_table_insert_at(item_table* table, int32_t index, item_word item);
int item_table_delete(item_table* table, int32_t index_or_key);
int item_table_sort(item_table* table, ItemCompare compare, void* user);
int32_t item_table_search(item_table* table, ItemCompare compare, void* user);
int item_table_lock(item_table* table, int try_flag);
int item_table_unlock(item_table* table);
int32_t item_table_count(item_table* table);
uint32_t item_table_flags(item_table* table);
uint32_t item_table_timeout(item_table* table, uint32_t new_timeout);
// Three answers to one question, whether the table carries lengths: 1 with
// ITEM_TABLE_LENGTH, -2 without, -1 for a null table.
int item_table_has_lengths(item_table* table);
int item_table_carries_lengths(item_table* table);
int item_table_stores_lengths(item_table* table);
int32_t item_table_capacity(item_table* table);

// Tests replace the millisecond tick source to cross the 32-bit wrap.
using ItemTableTicks = uint32_t (*)();
void item_table_set_tick_source(ItemTableTicks source);
