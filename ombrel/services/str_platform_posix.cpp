// Native stand-in for the system calls of the string tools: Latin-1 as the
// ANSI code page, its capitals, and a Pearson hash over a fixed table.
#include <array>

#include "ombrel/services/str_platform.h"

namespace StrTools {
namespace {

char16_t Upper(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

const std::array<uint8_t, 256>& PearsonTable() {
  static const std::array<uint8_t, 256> table = [] {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<uint8_t>(i);
    uint32_t seed = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
      seed = seed * 1103515245u + 12345u;
      int j = static_cast<int>((seed >> 8) % static_cast<uint32_t>(i + 1));
      std::swap(t[i], t[j]);
    }
    return t;
  }();
  return table;
}

}  // namespace

std::string ToAnsi(const std::u16string& s) {
  std::string out(s.size(), '\0');
  for (size_t i = 0; i < s.size(); ++i) out[i] = s[i] < 0x100 ? static_cast<char>(s[i]) : '?';
  return out;
}

std::u16string FromAnsi(const std::string& s) {
  std::u16string out(s.size(), u'\0');
  for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<unsigned char>(s[i]);
  return out;
}

unsigned AnsiCodePage() { return 1252; }

void UpperBuf(char16_t* text, size_t length) {
  for (size_t i = 0; i < length; ++i) text[i] = Upper(text[i]);
}

void UpperBufA(char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>(Upper(static_cast<unsigned char>(text[i])));
}

bool IsLeadByteA(uint8_t) { return false; }

bool SameTextLocaleA(const char* a, size_t a_length, const char* b, size_t b_length, bool ignore_case) {
  if (a_length != b_length) return false;
  for (size_t i = 0; i < a_length; ++i) {
    char16_t x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (ignore_case ? Upper(x) != Upper(y) : x != y) return false;
  }
  return true;
}

bool HashBytes(const void* data, size_t length, uint8_t* out, size_t out_length) {
  if (out_length == 0 || out_length > 256) return false;
  const auto& t = PearsonTable();
  auto bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < out_length; ++i) {
    uint8_t h = t[(static_cast<size_t>(length ? bytes[0] : 0) + i) & 0xFF];
    for (size_t j = 1; j < length; ++j) h = t[h ^ bytes[j]];
    out[i] = h;
  }
  return true;
}

}  // namespace StrTools
