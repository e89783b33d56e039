// The search family over 8-bit (suffix A) and UTF-16 text. Positions are
// 1-based and 0 means not found; every search gives 0 for an empty text or
// needle and for a start position outside the text. Forward searches take
// a match at the start position or later, backward ones the nearest match
// lying wholly before it. Ignoring case means both sides upper-cased by
// the system, character by character.
#pragma once

#include <string>

namespace StrTools {

int CharPos(char16_t c, const std::u16string& s);
// Backward from position Length(s): the last character is not examined.
int CharPosBack(char16_t c, const std::u16string& s);
int CharPosFromA(char c, const std::string& s, int from);
int CharPosFrom(char16_t c, const std::u16string& s, int from);
int CharPosBackFrom(char16_t c, const std::u16string& s, int from);
// Inside positions from to to (from <= to <= Length(s)).
int CharPosRangeA(char c, const std::string& s, int from, int to);

int StrPosFromA(const std::string& sub, const std::string& s, int from);
int StrPosFrom(const std::u16string& sub, const std::u16string& s, int from);
int StrPosRangeA(const std::string& sub, const std::string& s, int from, int to);

int TextPosA(const std::string& sub, const std::string& s);
int TextPos(const std::u16string& sub, const std::u16string& s);
int TextPosFromA(const std::string& sub, const std::string& s, int from);
int TextPosFrom(const std::u16string& sub, const std::u16string& s, int from);
// The match ends before position from.
int TextPosBackFrom(const std::u16string& sub, const std::u16string& s, int from);
int TextPosRangeA(const std::string& sub, const std::string& s, int from, int to);
// Matches counted left to right without overlaps.
int TextCountA(const std::string& sub, const std::string& s);

// Whether sub stands at pos, by the user's locale comparison.
bool StrAtPosA(const std::string& sub, const std::string& s, int pos);
bool TextAtPosA(const std::string& sub, const std::string& s, int pos);

// The system's upper case of one character (8-bit: of one byte; lead
// bytes of a double-byte code page stay as they are).
char16_t UpperChar(char16_t c);
char UpperCharA(char c);
std::u16string UpperText(const std::u16string& s);
std::string UpperTextA(const std::string& s);

}  // namespace StrTools
