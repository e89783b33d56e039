// Base64 of 8-bit strings with the standard alphabet, "=" padding and no
// line breaks. Decoding ignores every character outside the alphabet, so
// padding, line breaks and rubbish never make it fail.
#pragma once

#include <string>

namespace Base64 {

std::string EncodeString(const std::string& data);
// A last group of 3 characters gives 2 bytes, of 2 one, of 1 none.
std::string DecodeString(const std::string& text);

}  // namespace Base64
