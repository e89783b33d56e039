#include "ombrel/services/str_numbers.h"

#include <type_traits>

#include "ombrel/services/str_copy.h"

namespace StrTools {
namespace {

int HexValueOrMinus(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

template <class Char>
uint8_t PairToByte(const Char* p) {
  int hi = HexValueOrMinus(static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(p[0])));
  int lo = HexValueOrMinus(static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(p[1])));
  return hi < 0 || lo < 0 ? 0 : static_cast<uint8_t>(hi << 4 | lo);
}

}  // namespace

int HexDigitValue(char16_t c) {
  int v = HexValueOrMinus(c);
  return v < 0 ? 0 : v;
}

char16_t HexDigitChar(uint8_t b) { return u"0123456789ABCDEF"[b & 0x0F]; }

uint8_t HexPairToByte(const char* p) { return PairToByte(p); }
uint8_t HexPairToByte(const char16_t* p) { return PairToByte(p); }

std::u16string DecimalText(int64_t value) {
  uint64_t n = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::u16string out;
  do {
    out.insert(out.begin(), static_cast<char16_t>(u'0' + n % 10));
    n /= 10;
  } while (n);
  if (value < 0) out.insert(out.begin(), u'-');
  return out;
}

std::u16string HexText(uint32_t value, int digits) {
  std::u16string out(digits > 0 ? digits : 0, u'0');
  for (int i = digits - 1; i >= 0 && value; --i, value >>= 4) out[i] = HexDigitChar(static_cast<uint8_t>(value));
  return out;
}

std::optional<int32_t> StrToIntEx(const std::u16string& s) {
  if (s.empty()) return std::nullopt;
  size_t i = 0;
  bool negative = false, hex = false;
  if (s[0] == u'+' || s[0] == u'-') {
    negative = s[0] == u'-';
    i = 1;
    if (i == s.size()) return std::nullopt;  // a sign is no number
  } else if (s[0] == u'$') {
    hex = true;
    i = 1;
  } else if (s.size() >= 3 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
    hex = true;
    i = 2;
  }
  if (hex && i == s.size()) return std::nullopt;
  while (i < s.size() && s[i] == u'0') ++i;
  size_t digits = s.size() - i;
  uint32_t value = 0;
  if (hex) {
    if (digits > 8) return std::nullopt;
    for (; i < s.size(); ++i) {
      int d = HexValueOrMinus(s[i]);
      if (d < 0) return std::nullopt;
      value = value << 4 | static_cast<uint32_t>(d);
    }
  } else {
    if (digits > 10) return std::nullopt;
    uint64_t wide = 0;
    for (; i < s.size(); ++i) {
      if (s[i] < u'0' || s[i] > u'9') return std::nullopt;
      wide = wide * 10 + static_cast<uint64_t>(s[i] - u'0');
      if (wide > 0xFFFFFFFFu) return std::nullopt;
    }
    value = static_cast<uint32_t>(wide);
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

int32_t StrToIntDefEx(const std::u16string& s, int32_t fallback) { return StrToIntEx(s).value_or(fallback); }

int32_t LeadingInt(const std::u16string& s) {
  size_t n = 0;
  while (n < s.size() && s[n] >= u'0' && s[n] <= u'9') ++n;
  return n ? StrToIntDefEx(s.substr(0, n), 0) : 0;
}

int32_t IntBeforePos(const std::u16string& s, int pos) { return StrToIntDefEx(SafeCopy(s, 1, pos - 1), 0); }

int32_t IntAfterPos(const std::u16string& s, int pos) {
  if (pos < 0) pos = 0;
  if (static_cast<size_t>(pos) >= s.size()) return 0;
  return StrToIntDefEx(SafeCopy(s, pos + 1, static_cast<int>(s.size())), 0);
}

std::u16string AppendErrorCode(const std::u16string& text, uint32_t code) {
  return text.empty() ? text : text + u" (0x" + HexText(code, 8) + u")";
}

std::u16string AppendErrorAddress(const std::u16string& text, uint32_t address) {
  return text.empty() ? text : text + u" @" + HexText(address, 8);
}

}  // namespace StrTools
