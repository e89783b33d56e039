// What the string tools ask of the system: upper-casing, the ANSI code
// page, the locale's comparison and the data hash. The Windows build makes
// the real calls; the native build has a Latin-1 stand-in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace StrTools {

// UTF-16 through the ANSI code page and back; characters the code page
// lacks are lost.
std::string ToAnsi(const std::u16string& s);
std::u16string FromAnsi(const std::string& s);
// The system's ANSI code page (1252, natively).
unsigned AnsiCodePage();

// The system's character upper-casing, in place.
void UpperBuf(char16_t* text, size_t length);
void UpperBufA(char* text, size_t length);
// A lead byte of a double-byte ANSI code page (never, natively).
bool IsLeadByteA(uint8_t byte);

// The user's locale comparison of two 8-bit texts: true when equal,
// case-sensitive or ignoring case.
bool SameTextLocaleA(const char* a, size_t a_length, const char* b, size_t b_length, bool ignore_case);

// The system's data hash of data into out_length bytes (1 to 256); false
// when it fails.
bool HashBytes(const void* data, size_t length, uint8_t* out, size_t out_length);

}  // namespace StrTools
