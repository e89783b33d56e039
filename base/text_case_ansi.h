// Case-insensitive comparison and search of ANSI text (the editor's text,
// autoreplacement keys) with the ANSI code page's case rules.
#pragma once

int char_upper_ansi(int c);
// <0, 0, >0 like strcmp, ignoring case.
int compare_nocase_ansi(const char* a, const char* b);
// First position where pattern matches without case; text for an empty
// pattern; NULL when there is none.
const char* find_text_nocase_ansi(const char* text, const char* pattern);
