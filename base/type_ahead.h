// Type-ahead search over list rows: the characters typed within a second
// of each other pick the first row whose text begins with them; the same
// character typed again steps to the next row that begins with it.
#pragma once

#include <cstdint>

#include "base/linked_list.h"

constexpr int TYPE_AHEAD_MAX = 19;           // characters kept; one more beeps
constexpr uint32_t TYPE_AHEAD_PAUSE = 1000;  // ms after which typing starts anew

struct TypedText {
  char text[TYPE_AHEAD_MAX + 1];
  uint32_t last_tick;
};
inline void clear_typed_text(TypedText& typed) { typed.text[0] = 0; }

// A row's text; NULL ends the search without a row.
using RowTextFn = const char* (*)(ListNode* node, void* context);

struct TypeAheadResult {
  ListNode* found;  // marked selected; the caller makes it the only selected row
  bool beep;
};

// One typed character at tick now. last_row is the control's last
// type-ahead row (0: none), updated to a found row.
TypeAheadResult type_ahead_search(TypedText& typed, LinkedList* list, int32_t& last_row, char character, uint32_t now,
                                  RowTextFn text, void* context);
