// The host's side of a spelling session: loads a dictionary plug-in,
// initialises it with the object table, scans a directory for
// dictionaries and looks words up in each. Prints what it gets.
#pragma once

#include <cstdio>

int run_dict_session(const char* module, const char* directory, int word_count, char** words, FILE* out);
