// Removal of every occurrence of a pattern from a text.
#pragma once

// Copies text without any occurrence of pattern into out (NULL or text
// itself: in place; the result is never longer than the text, so a
// separate out needs strlen(text) + 1 bytes). Case-insensitive matching
// folds ASCII letters. Returns the result.
char* remove_all_text(char* out, char* text, const char* pattern, int case_sensitive);
