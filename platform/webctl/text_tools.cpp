/*
 * Provides text helpers that work on UTF-16 units, along with conversion to and from UTF-8. The
 * case helpers map unit for unit, so lengths and offsets stay the same. Conversion does not fail:
 * malformed input turns into U+FFFD, with AppendCodePoint as the last check on the way from UTF-8.
 * Trim returns a view into its argument, while the functions that build text return new strings.
 */
#include "platform/webctl/text_tools.h"

#include "base/utf8_append.h"

namespace webctl::standin {

std::u16string Lower(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = lower16(c);
  return out;
}

std::u16string Upper(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = upper16(c);
  return out;
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower16(a[i]) != lower16(b[i])) return false;
  return true;
}

bool StartsNoCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsNoCase(std::u16string_view text, std::u16string_view suffix) {
  return text.size() >= suffix.size() && EqualNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// The view is valid only as long as the caller's text; input of nothing but white space gives an
// empty view.
std::u16string_view Trim(std::u16string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsHtmlSpace(text[b])) ++b;
  while (e > b && IsHtmlSpace(text[e - 1])) --e;
  return text.substr(b, e - b);
}

// Trimming first means that a noted space is always followed by a character, so no space is left
// at the end: " a \n b " becomes "a b".
std::u16string CollapseSpaces(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  bool space = false;
  for (char16_t c : Trim(text)) {
    if (IsHtmlSpace(c)) {
      space = true;
      continue;
    }
    if (space) out += u' ';
    space = false;
    out += c;
  }
  return out;
}

// Maps one unit to one unit, which lets FindText compare position by position. 0xD7 must be
// excluded because adding 0x20 would turn the multiplication sign into the division sign; units
// above 0xDE are returned unchanged.
char16_t FoldCase(char16_t c) {
  if (c < 0x80) return lower16(c);
  // Latin-1 capitals: À..Þ except ×.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
  return c;
}

void AppendCodePoint(std::u16string& out, char32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
  } else {
    // For U+1F600 the remainder is 0xF600: its upper bits 0x3D give D83D and its lower ten bits
    // 0x200 give DE00.
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  }
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The number of continuation bytes that the lead byte announces, or -1 if it cannot start a
    // character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    char32_t code = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    bool ok = extra >= 0 && i + extra < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) ok = false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
      code = (code << 6) | (d & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    if (ok && ((extra == 1 && code < 0x80) || (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000)))
      ok = false;
    if (!ok) {
      out += u'\xFFFD';
      // Only one byte is skipped, so decoding can resume at the very next one; a cut-off E2 82
      // gives two replacement characters.
      ++i;
      continue;
    }
    AppendCodePoint(out, code);
    i += extra + 1;
  }
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    // A high surrogate is joined only with a low one directly after it; either half alone becomes
    // U+FFFD, since UTF-8 has no form for it.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;
    }
    AppendUtf8(out, code);
  }
  return out;
}

// Expects ASCII only: each byte becomes one unit without decoding.
std::u16string FromAscii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

}  // namespace webctl::standin
