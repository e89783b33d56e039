// Whether a word list (.dic) is one the checker can use. The checker
// accepts any file and then finds every word misspelt, so the plug-in
// refuses a list whose first line (after a UTF-8 byte-order mark) is not a
// positive count no larger than the file, or that holds no word after it.
#pragma once

#include <cstdio>

bool word_list_usable(std::FILE* file);
bool word_list_usable(const char* path);
