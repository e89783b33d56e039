#include "htmlengine/text_compare.h"

namespace htmlengine {

std::string LowerCase(std::string_view s) { return lower_copy(s); }

std::string UpperCase(std::string_view s) { return upper_copy(s); }

std::string_view TrimmedView(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::string Trim(std::string_view s) { return std::string(TrimmedView(s)); }

int CompareOrdinal(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareTextAscii(std::string_view a, std::string_view b) {
  const int r = ascii_compare_nocase(a, b);
  return (r > 0) - (r < 0);
}

bool SameTextAscii(std::string_view a, std::string_view b) { return ascii_equal_nocase(a, b); }

bool StartsTextAscii(std::string_view text, std::string_view prefix) { return ascii_starts_nocase(text, prefix); }

std::size_t Pos(std::string_view sub, std::string_view text) {
  std::size_t p = text.find(sub);
  return p == std::string_view::npos ? 0 : p + 1;
}

}  // namespace htmlengine
