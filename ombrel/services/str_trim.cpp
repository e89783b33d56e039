/*
 * Builds character sets and cuts text with them. TCharSet splits its members between a bit table
 * for codes below 256 and a string for the rest, and TrimChars and TrimLines query it through
 * Contains. The other cutters work with fixed limits instead. The input text is left alone and the
 * result comes back as a new string.
 */
#include "ombrel/services/str_trim.h"

namespace StrTools {
namespace {

bool IsBlankOrControl(char16_t c) { return c <= 32; }

}  // namespace

TCharSet::TCharSet(std::u16string_view members) {
  for (char16_t c : members) {
    if (c < 256) low_.set(c);
    else if (!Contains(c)) high_ += c;
  }
}

TCharSet TCharSet::Range(char16_t first, char16_t last) {
  TCharSet set;
  // The counter is wider than char16_t, so a last of 0xFFFF still ends the loop. A first above
  // last gives an empty set.
  for (uint32_t c = first; c <= last; ++c) {
    if (c < 256) set.low_.set(c);
    else set.high_ += static_cast<char16_t>(c);
  }
  return set;
}

TCharSet& TCharSet::operator+=(const TCharSet& other) {
  low_ |= other.low_;
  for (char16_t c : other.high_)
    if (!Contains(c)) high_ += c;
  return *this;
}

TCharSet ControlAndBlank() { return TCharSet::Range(0, 32); }

std::u16string StripAccelerator(const std::u16string& s) {
  size_t at = s.find(u'&');
  if (at == std::u16string::npos) return s;
  std::u16string out(s);
  out.erase(at, 1);  // of "&&" the remaining '&' is the second's place: one stays
  return out;
}

std::u16string CollapseBlanks(const std::u16string& s) {
  size_t first = 0, last = s.size();
  while (first < last && IsBlankOrControl(s[first])) ++first;
  while (last > first && IsBlankOrControl(s[last - 1])) --last;
  std::u16string out;
  out.reserve(last - first);
  for (size_t i = first; i < last;) {
    if (s[i] != u' ') {
      out += s[i++];
      continue;
    }
    // "a  b" keeps one blank, while "a \tb" becomes "a\tb" because the tab is not above 32.
    size_t run = i;
    while (i < last && s[i] == u' ') ++i;
    // Trimmed, so a run inside always has a character on both sides.
    if (s[run - 1] > 32 && s[i] > 32) out += u' ';
  }
  return out;
}

std::u16string TrimChars(const std::u16string& s, const TCharSet& set) {
  size_t first = 0, last = s.size();
  while (last > 0 && (s[last - 1] == 0 || set.Contains(s[last - 1]))) --last;
  while (first < last && set.Contains(s[first])) ++first;
  return s.substr(first, last - first);
}

std::u16string TrimLines(const std::u16string& s, const TCharSet& set) {
  std::u16string out;
  size_t i = 0, n = s.size();
  for (;;) {
    while (i < n && set.Contains(s[i])) ++i;
    size_t end = i;
    while (end < n && s[end] != 0 && s[end] != u'\r' && s[end] != u'\n') ++end;
    while (end > i && IsBlankOrControl(s[end - 1])) --end;
    if (end == i) break;
    out.append(s, i, end - i);
    // Only set can carry the next pass over the CR or LF left here: with ControlAndBlank "ab\r\n
    // cd" gives "abcd", but a set without CR stops after "ab".
    i = end;
  }
  return out;
}

std::u16string TrimEnclosing(const std::u16string& s, char16_t open, char16_t close) {
  size_t first = 0, last = s.size();
  while (first < last && s[first] < 33) ++first;
  while (last > first && s[last - 1] < 33) --last;
  // The length test keeps a lone quote from counting as both open and close. Blanks inside the
  // pair stay.
  if (last - first >= 2 && s[first] == open && s[last - 1] == close) {
    ++first;
    --last;
  }
  return s.substr(first, last - first);
}

}  // namespace StrTools
