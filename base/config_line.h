// "key = value # comment" lines and [section] look-up in configuration files.
#pragma once

#include <cstdio>

constexpr int CONFIG_LINE_MAX = 179;  // key and value buffers need CONFIG_LINE_MAX + 1 bytes

// 1, or 0 when the line has no separator.
int split_config_line(const char* line, char* key, char* value, char separator);
// Rewinds and reads up to the line "[name]" (case ignored); 1 with the file
// positioned after it, else 0.
int find_ini_section(FILE* file, const char* name);
