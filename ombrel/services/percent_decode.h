// Decoding of escape sequences (escape character and two hex digits),
// byte-wise in the ANSI code page: an escaped UTF-8 sequence becomes its
// separate bytes. A sequence that spells byte 0 (or is no hex pair), or a
// blank with keep_blank, stays as it is.
#pragma once

#include <string>

namespace StrTools {

std::string PercentDecodeA(const std::string& s, bool keep_blank, char escape = '%');
// Through the ANSI code page and back.
std::u16string PercentDecode(const std::u16string& s, bool keep_blank, char16_t escape = u'%');

}  // namespace StrTools
