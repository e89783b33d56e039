// Texts hashed into upper-case hex digits by the system's data hash: the
// cache file names of prepared messages and downloaded resources.
#pragma once

#include <string>

namespace StrTools {

// digits hex digits (two a hash byte) over the bytes of s: one a character
// in 8-bit text, two (low byte first) in UTF-16. Empty when s is empty or
// the hash fails.
std::u16string HashTextA(const std::string& s, int digits);
std::u16string HashText(const std::u16string& s, int digits);

}  // namespace StrTools
