// ASCII case folding for the whole suite: the letters A-Z and a-z change,
// every other byte stays as it is, whatever the locale. Header-only, so the
// platform stand-ins use it without linking the base library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string lower_copy(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

inline std::string upper_copy(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_upper(c);
  return out;
}

// <0, 0, >0 by unsigned bytes after folding to lower case, as strcasecmp.
constexpr int ascii_compare_nocase(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = static_cast<unsigned char>(ascii_lower(a[i]));
    const int cb = static_cast<unsigned char>(ascii_lower(b[i]));
    if (ca != cb) return ca - cb;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

constexpr bool ascii_equal_nocase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ascii_compare_nocase(a, b) == 0;
}

constexpr bool ascii_starts_nocase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && ascii_equal_nocase(text.substr(0, prefix.size()), prefix);
}

// The same over UTF-16 text: only the ASCII letters fold.
constexpr char16_t ascii_lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

inline std::u16string lower_copy(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = ascii_lower(c);
  return out;
}

constexpr bool ascii_equal_nocase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

constexpr bool ascii_starts_nocase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && ascii_equal_nocase(text.substr(0, prefix.size()), prefix);
}

// The first position of needle at or after from, ignoring ASCII case; npos when absent.
constexpr std::size_t ascii_find_nocase(std::u16string_view text, std::u16string_view needle, std::size_t from = 0) {
  if (needle.size() > text.size()) return std::u16string_view::npos;
  for (std::size_t i = from; i + needle.size() <= text.size(); ++i)
    if (ascii_equal_nocase(text.substr(i, needle.size()), needle)) return i;
  return std::u16string_view::npos;
}
