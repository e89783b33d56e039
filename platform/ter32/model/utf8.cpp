/*
 * Converts between UTF-16 and UTF-8 and tests bytes for being UTF-8, with one decoder serving both
 * the conversion and the test.
 */
#include "platform/ter32/model/utf8.h"

#include <cstdint>

namespace ter {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The code point at `i` and its length in bytes; 0 when none starts there.
uint32_t decode_at(std::string_view s, size_t i, size_t& length) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  // Stays 1 on failure, so callers step over one byte and try again at the next.
  length = 1;
  if (b < 0x80) return b;
  size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x0F, and c goes from 2 to 0x82
  // to 0x20AC.
  uint32_t c = b & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    c = c << 6 | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past the last plane make nothing.
  static const uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  length = n;
  return c;
}

}  // namespace

std::string to_utf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    // A high half followed by a low half makes one code point, and the increment consumes the low
    // half.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;  // half a pair
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string from_utf8(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    size_t n = 1;
    uint32_t c = decode_at(bytes, i, n);
    // Zero means failure, but also a real NUL; only the byte itself tells them apart.
    if (c == 0 && bytes[i] != '\0') c = kReplacement;
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600 after the subtraction, which splits into D83D and DE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += n;
  }
  return out;
}

// Empty input passes, and so do NUL bytes.
bool is_utf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    size_t n = 1;
    if (decode_at(bytes, i, n) == 0 && bytes[i] != '\0') return false;
    i += n;
  }
  return true;
}

}  // namespace ter
