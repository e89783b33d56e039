// The heap texts of the look-up forms' server definitions: C strings that
// the records of a mode-1 dlist own.
#pragma once

#include <string_view>

// A malloc'd copy, or null when memory runs out.
char* heap_text(std::string_view text);
// Replaces *field with a copy of text (kept when no copy can be made);
// with wipe, the old text's bytes are overwritten before it is freed.
void replace_heap_text(char** field, std::string_view text, bool wipe);
// Frees *field (wiping it first when asked) and sets it to null.
void free_heap_text(char** field, bool wipe);
inline const char* text_or_empty(const char* text) { return text ? text : ""; }
