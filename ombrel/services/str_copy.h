// Sub-strings, replacing and position-by-position matching.
#pragma once

#include <string>

namespace StrTools {

// count characters from 1-based index, clipped at the end; empty when
// index or count is 0 or negative.
std::string SafeCopyA(const std::string& s, int index, int count);
std::u16string SafeCopy(const std::u16string& s, int index, int count);

std::u16string ReplaceChar(const std::u16string& s, char16_t from, char16_t to);
// Every occurrence, left to right without overlaps; ReplaceTextA ignores case.
std::string ReplaceAllA(const std::string& s, const std::string& old_text, const std::string& new_text);
std::string ReplaceTextA(const std::string& s, const std::string& old_text, const std::string& new_text);

// Same length and every pattern character '?' or the same (case-sensitive);
// two empty texts do not match.
bool SameWildLength(const std::u16string& s, const std::u16string& pattern);

// The name behind the last '\' or ':' without its last '.' and what
// follows; as CharPosBack finds that dot, a dot at the very end stays.
std::u16string FileNameNoExt(const std::u16string& path);

}  // namespace StrTools
