// Selecting list rows by typing the start of their text.
#include <cstring>

#include "forms/ctlkit/kit_window.h"
#include "forms/ctlkit/listselect_state.h"

namespace {

// Module-wide, as only one list has the keyboard at a time.
char typed_buffer[20];
// Kept at 19 or less, so the buffer has room for the closing zero.
size_t typed_length = 0;
DWORD typed_time = 0;

bool starts_with_nocase(const char* text, const char* prefix, size_t length) {
  // The comparison below is given explicit lengths, so a shorter row has to be ruled out first or
  // it would be read past its end.
  if (std::strlen(text) < length) return false;
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text, static_cast<int>(length), prefix,
                        static_cast<int>(length)) == CSTR_EQUAL;
}

// The offset must lie within the text. A node without data counts as empty and matches no typed
// character.
const char* row_text(dlist_node* node, int offset) {
  return node->data ? static_cast<const char*>(node->data) + offset : "";
}

}  // namespace

void listselect_clear_type_ahead() { typed_length = 0; }

dlist_node* listselect_type_ahead(HWND list_window, char typed, int text_offset, int flags) {
  ListState* s = listselect_state(list_window);
  if (!s || !s->list || !s->list->first) return nullptr;
  dlist_node* found = nullptr;
  if (flags & 1) {
    // The next row, wrapping, whose first character is the typed one.
    dlist_node* start = dlist_node_at(s->list, s->current);
    // Starts after the current row and tries that row last: with row 3 of 5 current the order is
    // 4, 5, 1, 2, 3.
    dlist_node* node = start && start->next ? start->next : s->list->first;
    for (int i = 0; i < s->list->count && !found; ++i) {
      if (starts_with_nocase(row_text(node, text_offset), &typed, 1)) found = node;
      node = node->next ? node->next : s->list->first;
    }
  } else {
    const DWORD now = kit_now();
    // A pause of more than two seconds starts a new prefix.
    if (now - typed_time > 2000) typed_length = 0;
    typed_time = now;
    const unsigned char c = static_cast<unsigned char>(typed);
    if (c == '\b') {
      if (typed_length == 0) {
        kit_beep();
        return nullptr;
      }
      --typed_length;
    } else if (IsCharAlphaNumericA(typed) || c == '"' || c == '(') {
      if (typed_length >= sizeof typed_buffer - 1) {
        kit_beep();
        return nullptr;
      }
      typed_buffer[typed_length++] = typed;
    } else {
      // Other characters, such as a space, drop the prefix, and the empty prefix then selects the
      // first row.
      listselect_clear_type_ahead();
    }
    typed_buffer[typed_length] = 0;
    if (typed_length == 0) {
      found = s->list->first;
    } else {
      for (dlist_node* node = s->list->first; node && !found; node = node->next)
        if (starts_with_nocase(row_text(node, text_offset), typed_buffer, typed_length)) found = node;
    }
  }
  // In prefix mode the character that failed to match stays in the prefix, so Backspace can take
  // it back.
  if (!found) {
    kit_beep();
    return nullptr;
  }
  SendMessageA(list_window, LDUM_SELECTNODE, 1, reinterpret_cast<LPARAM>(found));
  return found;
}
