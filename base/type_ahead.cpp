#include "base/type_ahead.h"

#include <cstring>
#include <string_view>

#include "base/ascii_case.h"

namespace {

struct Rows {
  LinkedList* list;
  RowTextFn text;
  void* context;
  // The row's text, or NULL: the search ends.
  const char* of(ListNode* node) const { return text(node, context); }
  ListNode* after(ListNode* node) const { return node->next ? node->next : list->first; }
};

bool is_alphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool one_repeated_character(const char* text) {
  if (!text[0]) return false;
  for (const char* p = text + 1; *p; ++p)
    if (*p != text[0]) return false;
  return true;
}

struct Found {
  ListNode* node;
  bool ended;  // a row had no text
};

// From the first selected row (or the first row) itself, once round.
Found find_prefix(const Rows& rows, const char* prefix) {
  ListNode* start = list_first_marked(rows.list);
  if (!start) start = rows.list->first;
  ListNode* p = start;
  do {
    const char* text = rows.of(p);
    if (!text) return {nullptr, true};
    if (ascii_starts_nocase(text, prefix)) return {p, false};
    p = rows.after(p);
  } while (p != start);
  return {nullptr, false};
}

// After the start row, once round, not the start row itself.
Found find_first_letter(const Rows& rows, ListNode* start, char character) {
  const char wanted = ascii_upper(character);
  for (ListNode* p = rows.after(start); p != start; p = rows.after(p)) {
    const char* text = rows.of(p);
    if (!text) return {nullptr, true};
    if (ascii_upper(text[0]) == wanted) return {p, false};
  }
  return {nullptr, false};
}

TypeAheadResult found(ListNode* node, int32_t& last_row) {
  if (node) {
    node->flags |= LIST_NODE_MARKED;
    last_row = node->position;
  }
  return {node, false};
}

}  // namespace

TypeAheadResult type_ahead_search(TypedText& typed, LinkedList* list, int32_t& last_row, char character, uint32_t now,
                                  RowTextFn text, void* context) {
  if (now - typed.last_tick > TYPE_AHEAD_PAUSE) {
    clear_typed_text(typed);
    last_row = 0;
  }
  typed.last_tick = now;
  if (!list || !text) return {nullptr, false};
  const Rows rows{list, text, context};
  size_t length = std::strlen(typed.text);

  if (one_repeated_character(typed.text) && character == typed.text[0]) {
    if (length < static_cast<size_t>(TYPE_AHEAD_MAX) && list->first) {
      typed.text[length] = character;
      typed.text[length + 1] = 0;
      const Found prefix = find_prefix(rows, typed.text);
      if (prefix.node || prefix.ended) return found(prefix.node, last_row);
    }
    typed.text[1] = 0;
    ListNode* start = last_row > 0 ? list_node_at(list, last_row) : nullptr;
    if (!start) start = list->first;
    if (!start) {
      last_row = 1;
      return {nullptr, true};
    }
    return found(find_first_letter(rows, start, character).node, last_row);
  }

  if (length >= static_cast<size_t>(TYPE_AHEAD_MAX)) return {nullptr, true};
  if (character == '\b') {
    if (!length) return {nullptr, true};
    typed.text[length - 1] = 0;
  } else if (character == '"' || character == '(' || is_alphanumeric(character)) {
    typed.text[length] = character;
    typed.text[length + 1] = 0;
  } else {
    clear_typed_text(typed);
    return {nullptr, false};
  }
  if (!list->first) return {nullptr, false};
  if (!typed.text[0]) return {list->first, false};
  return found(find_prefix(rows, typed.text).node, last_row);
}
