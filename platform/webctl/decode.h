// The text of a document's bytes: a byte-order mark, else the character
// set a META element names, else UTF-8 when the bytes are valid UTF-8, else
// Windows-1252.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace webctl::standin {

// Decodes bytes in a character set the stand-in does not know itself
// (Shift_JIS, KOI8-R ...); nullopt when the platform cannot either.
using CharsetDecoder = std::function<std::optional<std::u16string>(std::string_view bytes, std::string_view charset)>;

std::u16string DecodeMarkup(std::string_view bytes, const CharsetDecoder& other = {});
// The character set a META element near the start names, lower case.
std::string SniffCharset(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);
std::u16string FromWindows1252(std::string_view bytes);

}  // namespace webctl::standin
