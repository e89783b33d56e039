// The provider and its dictionary records. A record is the instance data
// of its dictionary object; it lives until both the provider and that
// object are gone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zezi/item_table.h"
#include "interfaces/oii_interface.h"

struct zezi_record {
  char name[80];  // 79 characters kept
  int32_t flags;
  char* dictionary_path;  // heap copy
  char* affix_path;       // heap copy
  void* checker;          // null while not loaded
  char** suggestions;     // list of the last suggestion request
  int32_t count;
  char id[42];       // 41 characters kept
  char charset[32];  // empty = UTF-8
  uint8_t zero[6];
  oii_handle handle;  // the dictionary object; zero until first handed out
};
#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(zezi_record) == 192);
static_assert(offsetof(zezi_record, flags) == 80 && offsetof(zezi_record, dictionary_path) == 84 &&
              offsetof(zezi_record, affix_path) == 88 && offsetof(zezi_record, checker) == 92 &&
              offsetof(zezi_record, suggestions) == 96 && offsetof(zezi_record, count) == 100 &&
              offsetof(zezi_record, id) == 104 && offsetof(zezi_record, charset) == 146 &&
              offsetof(zezi_record, handle) == 184);
#endif

struct zezi_provider {
  char path[256];       // 255 characters kept
  item_table* records;  // pointers to records, whose addresses never move
};
#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(zezi_provider) == 260);
#endif

// A new zero-filled record held once (by the provider).
zezi_record* record_new();
// Another holder: the record's dictionary object.
void record_hold(zezi_record* record);
// Drops one holder; the last frees the suggestion list, the checker and
// both paths.
void record_drop(zezi_record* record);
// Frees the suggestion list, if any, through the checker.
void record_free_suggestions(zezi_record* record);
