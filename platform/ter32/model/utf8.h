// UTF-8 and UTF-16, for the HTML reader and writer (libtidy works in UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace ter {

std::string to_utf8(std::u16string_view text);
// Bytes that make no character read as U+FFFD each.
std::u16string from_utf8(std::string_view bytes);
bool is_utf8(std::string_view bytes);

}  // namespace ter
