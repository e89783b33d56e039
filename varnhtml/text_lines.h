// Splitting a text file's contents into lines: CR LF, LF or CR end a line,
// and a last line without an end counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string_view> split_lines(std::string_view text);

// The whole file as bytes; false when it cannot be read.
bool read_file_bytes(const std::string& path, std::string& out);

// Paths are 8-bit text as the host gives them (the system code page on
// Windows), so they go to the C library as they are.
bool file_exists(const std::string& path);     // a plain file
long long file_size(const std::string& path);  // -1 when it cannot be read
