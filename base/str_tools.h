// Small 8-bit string helpers.
#pragma once

#include <cstddef>

char* str_copy_n(char* out, const char* source, size_t size);  // at most size - 1, terminated
char* str_trim_right(char* text);                              // removes trailing blanks, tabs, CRs and LFs in place
char* strip_line_end(char* text);                              // removes trailing CRs and LFs in place
const char* skip_blanks(const char* text);                     // past leading LF, CR, blank and tab
char* unquote_in_place(char* text);                            // drops a leading " and then a trailing one
// Compares the first length characters ignoring ASCII case (lengths above
// 512 count as 511); <0, 0, >0 as strncmp.
int compare_nocase_n(const char* a, const char* b, int length);
void* zalloc(size_t size);  // zeroed, NULL when out of memory; free with free()
