// Hex digits, integer parsing with sign and hex prefixes, and the hex
// suffixes of error texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace StrTools {

int HexDigitValue(char16_t c);     // 0 for a character that is no hex digit
char16_t HexDigitChar(uint8_t b);  // of the low 4 bits, upper case
// The byte two hex characters spell; 0 when either is no hex digit.
uint8_t HexPairToByte(const char* p);
uint8_t HexPairToByte(const char16_t* p);
std::u16string DecimalText(int64_t value);
// value as digits upper-case hex digits (its low digits * 4 bits).
std::u16string HexText(uint32_t value, int digits);

// '+' or '-' and decimal digits; '$', or '0x' in a text of three characters
// or more, and up to 8 hex digits; else up to 10 decimal digits below 2^32.
// The value wraps to 32 bits ('4294967295' is -1). Empty on failure.
std::optional<int32_t> StrToIntEx(const std::u16string& s);
int32_t StrToIntDefEx(const std::u16string& s, int32_t fallback);
// The run of decimal digits at the start of s; 0 when there is none.
int32_t LeadingInt(const std::u16string& s);
// The number before and behind 1-based position pos (0 when none).
int32_t IntBeforePos(const std::u16string& s, int pos);
int32_t IntAfterPos(const std::u16string& s, int pos);

// text + " (0x" + 8 hex digits + ")" and text + " @" + 8 hex digits; empty
// for an empty text.
std::u16string AppendErrorCode(const std::u16string& text, uint32_t code);
std::u16string AppendErrorAddress(const std::u16string& text, uint32_t address);

}  // namespace StrTools
