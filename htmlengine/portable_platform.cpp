/*
 * Converts text between bytes and UTF-16, steps through byte strings, maps case, and answers
 * questions about screen, charsets and fonts with fixed values. The converters choose by code page
 * number: 65001 goes to the UTF-8 functions, 0, 1252 and 28591 to the single-byte path, and other
 * numbers give an empty string. The objects hold no state, so one shared instance of each serves
 * all callers.
 */
#include "htmlengine/portable_platform.h"

#include "base/utf8_append.h"

namespace htmlengine {
namespace {

// Windows-1252 at 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr char16_t k1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Goes by the lead byte alone: a stray continuation byte or one from 0xF8 up counts as a single
// byte, and NUL gives 0.
int Utf8Length(unsigned char b) {
  if (b == 0) return 0;
  if (b >= 0xC0 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF7) return 4;
  return 1;
}

std::u16string Utf8ToWide(std::string_view s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 1 : Utf8Length(b);
    if (n == 0) n = 1;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2
    // 82 AC gives 2, then 0x82, then 0x20AC.
    uint32_t cp = n == 1 ? b : (b & (0x7F >> n));
    bool ok = n == 1 ? b < 0x80 : i + n <= s.size();
    for (int k = 1; ok && k < n; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Only the first byte of a bad sequence is replaced and skipped, so a valid character right
    // after it is still read.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // UTF-16 needs a surrogate pair here: U+1F600 less 0x10000 is 0xF600, which splits into D83D
    // and DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += n;
  }
  return out;
}

std::string WideToUtf8(std::u16string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    // A pair is joined only when both halves are there; the ++i below consumes the second. A lone
    // half goes on as it is.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
    AppendUtf8(out, cp);
  }
  return out;
}

class CodePages : public ICodePages {
 public:
  std::u16string ToWide(int cp, std::string_view s) override {
    if (cp == 65001) return Utf8ToWide(s);
    if (cp != 0 && cp != 1252 && cp != 28591) return {};
    std::u16string out;
    out.reserve(s.size());
    for (char c : s) {
      auto b = static_cast<unsigned char>(c);
      char16_t w = (cp == 28591 || b < 0x80 || b >= 0xA0) ? b : k1252High[b - 0x80];
      // An unassigned byte maps to the code point of the same value, so 0x81 becomes U+0081 and
      // the length stays that of the input.
      out.push_back(w ? w : b);
    }
    return out;
  }
  std::string FromWide(int cp, std::u16string_view s) override {
    if (cp == 65001) return WideToUtf8(s);
    if (cp != 0 && cp != 1252 && cp != 28591) return {};
    std::string out;
    for (char16_t w : s) {
      // Stays a question mark when the code page has no byte for the character.
      char b = '?';
      if (w < 0x80 || (w >= 0xA0 && w < 0x100) || (cp == 28591 && w < 0x100)) {
        b = static_cast<char>(w);
      } else if (cp != 28591) {
        // NUL took the branch above, so the zero entries of the table never match.
        for (int i = 0; i < 32; ++i)
          if (k1252High[i] == w) b = static_cast<char>(0x80 + i);
      }
      out.push_back(b);
    }
    return out;
  }
  int NextCharDistance(int cp, const char* p, const char* end) override {
    if (p >= end || *p == 0) return 0;
    if (cp != 65001) return 1;
    int n = Utf8Length(static_cast<unsigned char>(*p));
    // A character cut off by the end counts only the bytes left, so the caller never steps past
    // end.
    return p + n <= end ? n : static_cast<int>(end - p);
  }
  int SystemCodePage() override { return 1252; }
  std::u16string UpperCase(std::u16string_view s) override {
    std::u16string r(s);
    // ASCII and Latin-1 letters lie 32 apart: 0xE9 becomes 0xC9. 0xF7 is the division sign, and
    // 0xFF has its capital outside Latin-1, so both stay.
    for (char16_t& c : r)
      if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c = static_cast<char16_t>(c - 32);
    return r;
  }
  std::u16string LowerCase(std::u16string_view s) override {
    std::u16string r(s);
    for (char16_t& c : r)
      if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<char16_t>(c + 32);
    return r;
  }
};

class Screen : public IScreen {
 public:
  int PixelsPerInch() override { return 96; }
  int BitsPerPixel() override { return 32; }
  int Planes() override { return 1; }
  bool NoWideCharSupport() override { return false; }
  bool IsWin95() override { return false; }
};

class Mapper : public ICharsetMapper {
 public:
  int RealisedCharset(int charset) override { return charset; }
};

class NoFonts : public IInstalledFonts {
 public:
  std::string Find(std::string_view) override { return {}; }
};

}  // namespace

ICodePages& PortableCodePages() {
  static CodePages c;
  return c;
}
IScreen& PortableScreen() {
  static Screen s;
  return s;
}
ICharsetMapper& PortableCharsetMapper() {
  static Mapper m;
  return m;
}
IInstalledFonts& PortableInstalledFonts() {
  static NoFonts f;
  return f;
}

}  // namespace htmlengine
