/*
 * Keeps C strings on the malloc heap, one owner to each.
 */
#include "forms/lookup/heap_text.h"

#include <cstdlib>
#include <cstring>

#include "forms/lookup/password_field.h"

char* heap_text(std::string_view text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = 0;
  return copy;
}

void replace_heap_text(char** field, std::string_view text, bool wipe) {
  // Copying comes before freeing, so a failed allocation leaves the field intact and text may even
  // point into the old string.
  char* copy = heap_text(text);
  if (!copy) return;
  free_heap_text(field, wipe);
  *field = copy;
}

void free_heap_text(char** field, bool wipe) {
  if (*field && wipe) wipe_secret(*field);
  std::free(*field);
  *field = nullptr;
}
