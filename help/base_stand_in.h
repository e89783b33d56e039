// Stand-ins for base-library services the help model needs (tokens, string
// copies, the temporary directory and unique names) until the base library
// provides them; each keeps the base routine's contract so that a call can
// be switched to the real one by name.
#pragma once

#include <cstddef>
#include <string>

namespace base_stand_in {

// get_token_n: skips separators, then takes a bare token or one in double
// quotes (backslash escapes \n, \r, any other character literally). Returns
// the position after the token, 0 when none is left, -1 for an open quote.
int get_token(const char* text, const char* separators, char* out, size_t out_size, int position);

// Copies at most size - 1 characters and always terminates.
void str_copy_n(char* buffer, const char* source, size_t size);

bool equal_nocase(const char* a, const char* b);

// The configured directory, else TEMP, TMP or BTMP; a trailing separator is
// dropped from directories longer than 3 characters.
std::string get_temp_dir();
void set_temp_dir(const char* directory);

std::string path_join(const std::string& directory, const std::string& name);

// make_unique_name(NULL, NULL, extension, out, 4): 8 random characters from
// A-Z and 0-9 plus the extension, in the temporary directory, naming no file
// yet; false after 30 names that all exist.
bool make_unique_temp_name(const char* extension, std::string* out);

// The extension of the file-name part, from its last "."; NULL when none.
const char* file_extension(const char* path);

}  // namespace base_stand_in
