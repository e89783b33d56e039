#include "ombrel/services/str_search.h"

#include <array>
#include <climits>
#include <vector>

#include "ombrel/services/str_platform.h"

namespace StrTools {
namespace {

// The system's upper-casing of every code unit, asked once; surrogates
// stay as they are.
const std::array<char16_t, 0x10000>& UpperTable() {
  static const std::array<char16_t, 0x10000> table = [] {
    std::array<char16_t, 0x10000> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<char16_t>(i);
    UpperBuf(t.data(), 0xD800);
    UpperBuf(t.data() + 0xE000, 0x2000);
    return t;
  }();
  return table;
}

const std::array<char, 256>& UpperTableA() {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    for (int i = 0; i < 256; ++i) {
      t[i] = static_cast<char>(i);
      if (i && !IsLeadByteA(static_cast<uint8_t>(i))) UpperBufA(&t[i], 1);
    }
    return t;
  }();
  return table;
}

struct Exact {
  template <class Char>
  Char operator()(Char c) const {
    return c;
  }
};

struct Upper {
  char16_t operator()(char16_t c) const { return UpperChar(c); }
  char operator()(char c) const { return UpperCharA(c); }
};

int Length(const std::string& s) { return s.size() > INT_MAX ? INT_MAX : static_cast<int>(s.size()); }
int Length(const std::u16string& s) { return s.size() > INT_MAX ? INT_MAX : static_cast<int>(s.size()); }

// The one buffer search: the match must lie wholly inside positions lo to
// hi (1-based); forward gives the first, backward the last such match.
template <class Char, class Fold>
int Find(const Char* text, int lo, int hi, const Char* needle, int n, bool backward, Fold fold) {
  if (n <= 0 || lo < 1 || hi - lo + 1 < n) return 0;
  std::vector<Char> folded(needle, needle + n);
  for (Char& c : folded) c = fold(c);
  auto matches_at = [&](int p) {
    const Char* t = text + p - 1;
    for (int k = 0; k < n; ++k)
      if (fold(t[k]) != folded[k]) return false;
    return true;
  };
  int last = hi - n + 1;
  if (!backward) {
    for (int p = lo; p <= last; ++p)
      if (matches_at(p)) return p;
  } else {
    for (int p = last; p >= lo; --p)
      if (matches_at(p)) return p;
  }
  return 0;
}

// Forward from from to the end of s.
template <class Str, class Fold>
int FindFrom(const Str& sub, const Str& s, int from, Fold fold) {
  int len = Length(s);
  if (len == 0 || from < 1 || from > len) return 0;
  return Find(s.data(), from, len, sub.data(), Length(sub), false, fold);
}

// Wholly before from, which lies inside s.
template <class Str, class Fold>
int FindBackFrom(const Str& sub, const Str& s, int from, Fold fold) {
  int len = Length(s);
  if (len == 0 || from < 1 || from > len) return 0;
  return Find(s.data(), 1, from - 1, sub.data(), Length(sub), true, fold);
}

template <class Str, class Fold>
int FindRange(const Str& sub, const Str& s, int from, int to, Fold fold) {
  if (from < 1 || from > to || to > Length(s)) return 0;
  return Find(s.data(), from, to, sub.data(), Length(sub), false, fold);
}

bool AtPos(const std::string& sub, const std::string& s, int pos, bool ignore_case) {
  int len = Length(s);
  if (sub.empty() || pos < 1 || pos > len) return false;
  size_t n = sub.size() <= static_cast<size_t>(len - pos + 1) ? sub.size() : static_cast<size_t>(len - pos + 1);
  return SameTextLocaleA(s.data() + pos - 1, n, sub.data(), sub.size(), ignore_case);
}

}  // namespace

char16_t UpperChar(char16_t c) { return UpperTable()[c]; }
char UpperCharA(char c) { return UpperTableA()[static_cast<unsigned char>(c)]; }

std::u16string UpperText(const std::u16string& s) {
  std::u16string out(s);
  for (char16_t& c : out) c = UpperChar(c);
  return out;
}

std::string UpperTextA(const std::string& s) {
  std::string out(s);
  for (char& c : out) c = UpperCharA(c);
  return out;
}

int CharPos(char16_t c, const std::u16string& s) { return FindFrom(std::u16string(1, c), s, 1, Exact{}); }

int CharPosBack(char16_t c, const std::u16string& s) {
  return FindBackFrom(std::u16string(1, c), s, Length(s), Exact{});
}

int CharPosFromA(char c, const std::string& s, int from) { return FindFrom(std::string(1, c), s, from, Exact{}); }

int CharPosFrom(char16_t c, const std::u16string& s, int from) {
  return FindFrom(std::u16string(1, c), s, from, Exact{});
}

int CharPosBackFrom(char16_t c, const std::u16string& s, int from) {
  return FindBackFrom(std::u16string(1, c), s, from, Exact{});
}

int CharPosRangeA(char c, const std::string& s, int from, int to) {
  return FindRange(std::string(1, c), s, from, to, Exact{});
}

int StrPosFromA(const std::string& sub, const std::string& s, int from) { return FindFrom(sub, s, from, Exact{}); }
int StrPosFrom(const std::u16string& sub, const std::u16string& s, int from) { return FindFrom(sub, s, from, Exact{}); }

int StrPosRangeA(const std::string& sub, const std::string& s, int from, int to) {
  return FindRange(sub, s, from, to, Exact{});
}

int TextPosA(const std::string& sub, const std::string& s) { return FindFrom(sub, s, 1, Upper{}); }
int TextPos(const std::u16string& sub, const std::u16string& s) { return FindFrom(sub, s, 1, Upper{}); }
int TextPosFromA(const std::string& sub, const std::string& s, int from) { return FindFrom(sub, s, from, Upper{}); }
int TextPosFrom(const std::u16string& sub, const std::u16string& s, int from) {
  return FindFrom(sub, s, from, Upper{});
}

int TextPosBackFrom(const std::u16string& sub, const std::u16string& s, int from) {
  return FindBackFrom(sub, s, from, Upper{});
}

int TextPosRangeA(const std::string& sub, const std::string& s, int from, int to) {
  return FindRange(sub, s, from, to, Upper{});
}

int TextCountA(const std::string& sub, const std::string& s) {
  int count = 0, len = Length(s), n = Length(sub);
  if (n == 0) return 0;
  for (int p = 1; p <= len - n + 1;) {
    p = Find(s.data(), p, len, sub.data(), n, false, Upper{});
    if (p == 0) break;
    ++count;
    p += n;
  }
  return count;
}

bool StrAtPosA(const std::string& sub, const std::string& s, int pos) { return AtPos(sub, s, pos, false); }
bool TextAtPosA(const std::string& sub, const std::string& s, int pos) { return AtPos(sub, s, pos, true); }

}  // namespace StrTools
