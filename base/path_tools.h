// File-name parts, joining and classification of 8-bit path strings.
#pragma once

#include <cstddef>

enum PathClass {
  PATH_BARE = 0,           // a name without a directory
  PATH_HAS_DIRECTORY = 1,  // holds a backslash
  PATH_DOT_RELATIVE = 2,   // ".", ".." or a "\.\" / "\..\" step
  PATH_ROOTED = 3,         // "\dir"
  PATH_DRIVE = 4,          // "c:..."
  PATH_UNC = 5,            // "\\server\share"
};

// Past the last ':', '\' or '/' (the whole path when there is none).
const char* file_name_part(const char* path);
// The last '.' of the file name part, NULL when none.
const char* file_extension(const char* path);
// "%s%s" after an empty directory or one ending in '\', '/' or ':',
// else "%s\%s"; at most size - 1 characters.
char* path_join_n(char* out, size_t size, const char* directory, const char* name);
char* path_join(char* out, const char* directory, const char* name);  // out: MAX_PATH bytes
char* to_backslashes(char* path);
int classify_path(const char* path);
