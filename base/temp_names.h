// The temporary directory and unique file names. A unique name is only
// free when it was tested: create the file with CREATE_NEW and ask for
// another name on ERROR_FILE_EXISTS.
#pragma once

#include <cstddef>

// make_unique_name flags
constexpr int UNIQUE_KEEP_PREFIX = 0x01;  // the name buffer holds a prefix of up to 6 characters
constexpr int UNIQUE_IN_DATA_DIR = 0x02;
constexpr int UNIQUE_IN_TEMP_DIR = 0x04;

// The configured temporary directory, else TEMP, TMP or BTMP; empty when none.
char* get_temp_dir(char* out, size_t size);
// A free name ending in ".TMP" in the temporary directory; nothing for
// size 23 or less (returns NULL).
char* make_temp_file_name(char* out, size_t size);
// name_buffer: 9 bytes or NULL; out: MAX_PATH bytes. NULL after 30 tries.
char* make_unique_name(const char* directory, char* name_buffer, const char* extension, char* out, int flags);
// prefix + random capitals to 8 characters + extension; out: MAX_PATH bytes; 1, or 0 after 30 tries.
int make_unique_letters_name(char* out, const char* directory, const char* prefix, const char* extension);
