// Where the model extracts records: paths in the temporary directory and
// free names there. The Windows build takes both from the base library;
// the native build has no temporary-name routines of its own, so its tests
// and tools link an implementation.
#pragma once

#include <string>

// The path of name in the temporary directory; false when it is too long.
bool kvhelp_temp_path(const char* name, std::string* out);
// A path in the temporary directory naming no file yet: 8 characters from
// A-Z and 0-9 plus the extension; false when no free name was found.
bool kvhelp_unique_temp_path(const char* extension, std::string* out);
