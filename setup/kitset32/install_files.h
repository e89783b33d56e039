// Copying one file for the installer: never over the source itself, and
// never leaving a part-copied or lost target behind.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

constexpr DWORD copy_block_size = 20480;

// Each block copied; false stops the copy (the user cancelled).
using copy_advance = std::function<bool(DWORD bytes)>;

enum class copy_result { copied, failed, cancelled };

// True when both names reach the same file: the same full path, or, for two
// files that exist, the same volume and file index (links, other spellings).
bool same_file(const std::string& a, const std::string& b);

// The source goes to a temporary file beside the target, gets the source's
// times, and only then replaces the target. On failure or cancel the old
// target is as it was and the temporary file is gone.
copy_result copy_file_replacing(const std::string& source, const std::string& target, const copy_advance& advance);

// Tests: the copy's writes fail once this many bytes were written (-1: never).
void set_copy_write_limit(int64_t bytes);

// Creates the directory and its missing parents; `created` hears of each
// directory made, parents first. False when it is not a directory after.
bool create_directories(const std::string& path, const std::function<void(const std::string&)>& created);

bool is_directory(const std::string& path);
bool is_file(const std::string& path);
