// Trailing backslashes and drive parts of UTF-16 paths.
#pragma once

#include <string>

namespace FileTools {

// Cuts path to its first index characters (all of it when index is below
// 1 or beyond) and ends it with exactly one backslash; empty stays empty.
void IncludeBackslashAt(std::u16string& path, int index);
std::u16string IncludeBackslash(const std::u16string& path);
// The same cut, then every backslash at the end removed.
void ExcludeBackslashAt(std::u16string& path, int index);
std::u16string ExcludeBackslash(const std::u16string& path);
// prefix + file_name without its drive ("X:") or server and share.
std::u16string ChangeFileDrive(const std::u16string& file_name, const std::u16string& prefix);

}  // namespace FileTools
