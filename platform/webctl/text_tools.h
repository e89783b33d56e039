// UTF-16 text helpers the stand-in shares: ASCII case, HTML white space,
// UTF-8 conversion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace webctl::standin {

constexpr char16_t lower16(char16_t c) { return c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c + 32) : c; }
constexpr char16_t upper16(char16_t c) { return c >= 'a' && c <= 'z' ? static_cast<char16_t>(c - 32) : c; }
constexpr bool IsHtmlSpace(char16_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
constexpr bool IsAsciiAlnum(char16_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::u16string Lower(std::u16string_view text);
std::u16string Upper(std::u16string_view text);
bool EqualNoCase(std::u16string_view a, std::u16string_view b);
bool StartsNoCase(std::u16string_view text, std::u16string_view prefix);
bool EndsNoCase(std::u16string_view text, std::u16string_view suffix);
std::u16string_view Trim(std::u16string_view text);
// Runs of HTML white space become one blank; the ends are trimmed.
std::u16string CollapseSpaces(std::u16string_view text);

// Case folding for searches: ASCII and the Latin-1 letters.
char16_t FoldCase(char16_t c);

std::u16string FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view text);
// An ASCII literal as UTF-16.
std::u16string FromAscii(std::string_view text);
void AppendCodePoint(std::u16string& out, char32_t code);

}  // namespace webctl::standin
