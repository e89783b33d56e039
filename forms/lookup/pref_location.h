// Where a look-up form keeps its preference file: written into the user's
// mailbox directory, read from there or else from the host's base
// directory (both asked of the host, 128 bytes each).
#pragma once

#include <windows.h>

#include <string>

// A whole file of at most 1 MiB; false when it cannot be read.
bool read_small_file(const std::string& path, std::string& text);

// The file's bytes; false when it can be opened in neither directory.
bool read_pref_file(HWND frame, const char* name, std::string& text);
// Replaces the file in the mailbox directory through a temporary file
// beside it, so a failed write leaves the old one; false on failure.
bool write_pref_file(HWND frame, const char* name, const std::string& text);
