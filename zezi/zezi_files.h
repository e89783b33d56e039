// The provider's file-system questions.
#pragma once

#include <string>
#include <vector>

// Names of the "*.V5ZEZI" files in a directory.
std::vector<std::string> descriptor_files(const char* directory);
// True when the path names an existing file.
bool path_is_file(const char* path);
// True when the file exists and can be opened for reading.
bool file_readable(const char* path);
