// The host's side of a spelling session: loads a dictionary plug-in,
// initialises it with the object table, scans a directory for
// dictionaries and looks words up in each. Prints what it gets.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The directory in the ANSI code page, as the plug-in opens files; the
// words in UTF-8, as the plug-in takes them.
int run_dict_session(const std::wstring& module, const std::string& directory, const std::vector<std::string>& words,
                     FILE* out);
