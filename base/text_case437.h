// Case folding of OEM (code page 437) text: ASCII letters plus the 25
// accented letter pairs of the code page. For ANSI text use text_case_ansi.h.
#pragma once

int char_upper_437(int c);
int char_lower_437(int c);
char* str_upper_437(char* text);  // in place; returns text
// First position where pattern matches without case; text for an empty
// pattern; NULL when there is none.
const char* find_text_nocase(const char* text, const char* pattern);
