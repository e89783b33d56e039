#include "htmlengine/html_text.h"

#include "htmlengine/text_compare.h"

namespace htmlengine::HTMLUn2 {
namespace {

ICodePages& CP() { return *EnginePlatform().codePages; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = AsciiLower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The 9x family changes case through the system code page.
bool NarrowCase() { return ScreenFacts().noWideCharSupport; }

}  // namespace

int CharLength(int codePage, const char* p, const char* end) {
  if (codePage == 65001) {
    if (p >= end) return 0;
    auto b = static_cast<unsigned char>(*p);
    if (b == 0) return 0;
    if (b >= 0xC0 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF7) return 4;
    return 1;
  }
  int n = CP().NextCharDistance(codePage, p, end);
  return n > 0 ? n : 0;
}

std::u16string MultibyteToWide(int codePage, std::string_view text) {
  std::u16string w = CP().ToWide(codePage, text);
  if (w.empty() && !text.empty()) w = CP().ToWide(CP().SystemCodePage(), text);
  return w;
}

std::string WideToMultibyte(int codePage, std::u16string_view text) {
  std::string s = CP().FromWide(codePage, text);
  if (s.empty() && !text.empty()) s = CP().FromWide(CP().SystemCodePage(), text);
  return s;
}

std::u16string WideUpperCase(std::u16string_view text) {
  if (!NarrowCase()) return CP().UpperCase(text);
  int cp = CP().SystemCodePage();
  return MultibyteToWide(cp, UpperCase(WideToMultibyte(cp, text)));
}

std::u16string WideLowerCase(std::u16string_view text) {
  if (!NarrowCase()) return CP().LowerCase(text);
  int cp = CP().SystemCodePage();
  return MultibyteToWide(cp, LowerCase(WideToMultibyte(cp, text)));
}

std::size_t WidePos(std::u16string_view sub, std::u16string_view text) {
  std::size_t p = text.find(sub);
  return p == std::u16string_view::npos ? 0 : p + 1;
}

bool WideSameText(std::u16string_view a, std::u16string_view b) { return a == b; }

std::u16string WideTrim(std::u16string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] < 33) ++b;
  while (e > b && text[e - 1] < 33) --e;
  return std::u16string(text.substr(b, e - b));
}

std::size_t PosFrom(std::string_view sub, std::string_view text, std::size_t from) {
  std::size_t start = from <= 1 ? 0 : from - 1;
  if (start > text.size()) return 0;
  std::size_t p = text.find(sub, start);
  return p == std::string_view::npos ? 0 : p + 1;
}

void FitText(ITextMeasurer& m, const char16_t* text, int count, int width, int& fit, int& fitWidth) {
  fit = 0;
  fitWidth = 0;
  if (width <= 0 || count <= 0) return;
  if (m.FitExtent(text, count, width, fit, fitWidth)) return;
  // Largest prefix whose extent does not exceed the width.
  int lo = 0, hi = count, loWidth = 0;
  while (lo < hi) {
    int mid = lo + (hi - lo + 1) / 2;
    int w = m.Extent(text, mid);
    if (w <= width) {
      lo = mid;
      loWidth = w;
    } else {
      hi = mid - 1;
    }
  }
  fit = lo;
  fitWidth = loWidth;
}

int TextWidth(ITextMeasurer& m, const char16_t* text, int count) { return count > 0 ? m.Extent(text, count) : 0; }

std::string UrlToDosPath(std::string_view text) {
  // Decode escapes left to right in one pass; a decoded "%" is not decoded
  // again, and the first "%" that cannot be decoded ends the decoding.
  std::string s;
  s.reserve(text.size());
  bool decoding = true;
  for (std::size_t i = 0; i < text.size();) {
    if (decoding && text[i] == '%') {
      int hi = i > 0 && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
      int lo = hi < 0 ? -1 : HexValue(text[i + 2]);
      if (lo >= 0) {
        s += static_cast<char>(hi * 16 + lo);
        i += 3;
        continue;
      }
      decoding = false;
    }
    s += text[i++];
  }
  if (s.find('/') == std::string::npos) return s;
  std::string lower = LowerCase(s);
  for (const char* prefix : {"file:///", "file://", "file:/"}) {
    std::size_t at = lower.find(prefix);
    if (at != std::string::npos) {
      s.erase(at, std::string_view(prefix).size());
      break;
    }
  }
  for (char& c : s) {
    if (c == '|') c = ':';
    else if (c == '/') c = '\\';
  }
  return s;
}

std::string UrlToLocalPath(std::string_view url, std::string_view basePath) {
  std::string r = Trim(UrlToDosPath(url));
  if (!r.empty() && !basePath.empty() && r.compare(0, 2, "\\\\") != 0 && !(r.size() > 1 && r[1] == ':') && r[0] == '\\')
    r = std::string(basePath) + r;
  return r;
}

}  // namespace htmlengine::HTMLUn2
