// Windows-1252, the code page RTF text uses unless it names another; the
// DLL converts its 8-bit entry points with the system's ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace ter {

char16_t cp1252_to_unicode(unsigned char byte);
// 0 when the character has no byte in the code page.
unsigned char unicode_to_cp1252(char16_t c);
std::u16string from_cp1252(std::string_view bytes);

}  // namespace ter
