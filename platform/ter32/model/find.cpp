/*
 * Finds text in a document line by line, scanning either forward or backward from a clamped start
 * position. Each candidate column goes to one matcher, which compares folded or exact UTF-16 units
 * and then checks the word edges. Folding maps one unit to one unit, so text and pattern keep
 * equal lengths and columns need no correction.
 */
#include "platform/ter32/model/find.h"

#include <algorithm>
#include <string>

namespace ter {

char16_t fold_case(char16_t c) {
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return char16_t(c + 32);
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178 && c != 0x17F) {
    // Latin Extended-A pairs: even upper, odd lower, but 0x139-0x148 and
    // 0x179-0x17E are odd upper.
    bool odd_upper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // Here 0x139 becomes 0x13A, while in the other pairs 0x100 becomes 0x101.
    if (odd_upper) return c % 2 ? char16_t(c + 1) : c;
    return c % 2 ? c : char16_t(c + 1);
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return char16_t(c + 32);
  if (c >= 0x410 && c <= 0x42F) return char16_t(c + 32);
  if (c >= 0x400 && c <= 0x40F) return char16_t(c + 80);
  return c;
}

bool is_word_char(char16_t c) {
  if (c < 0x80) return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
  return c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != 0xFFFC && !(c >= 0x2000 && c <= 0x206F) && c != 0x3000;
}

namespace {

bool matches_at(const std::u16string& line, size_t at, std::u16string_view what, const FindOptions& options) {
  if (at + what.size() > line.size()) return false;
  for (size_t i = 0; i < what.size(); ++i) {
    char16_t a = line[at + i], b = what[i];
    if (options.match_case ? a != b : fold_case(a) != fold_case(b)) return false;
  }
  if (options.whole_word) {
    // An edge counts only when the pattern's own end is a word character. The front and back calls
    // need a non-empty pattern, which find guarantees.
    if (at > 0 && is_word_char(line[at - 1]) && is_word_char(what.front())) return false;
    size_t end = at + what.size();
    if (end < line.size() && is_word_char(line[end]) && is_word_char(what.back())) return false;
  }
  return true;
}

}  // namespace

std::optional<Pos> find(const Document& doc, std::u16string_view what, Pos from, FindOptions options) {
  if (what.empty()) return std::nullopt;
  from = doc.clamp(from);
  if (options.forward) {
    for (int32_t l = from.line; l < doc.line_count(); ++l) {
      const std::u16string& text = doc.line(l).text;
      for (size_t c = l == from.line ? from.column : 0; c + what.size() <= text.size(); ++c)
        if (matches_at(text, c, what, options)) return Pos{l, static_cast<int32_t>(c)};
    }
    return std::nullopt;
  }
  for (int32_t l = from.line; l >= 0; --l) {
    const std::u16string& text = doc.line(l).text;
    if (text.size() < what.size()) continue;
    size_t last = text.size() - what.size();
    if (l == from.line) {
      if (from.column == 0) continue;
      // With "abcabc", pattern "abc" and column 3, last is min(3, 2) = 2, so columns 2, 1 and 0
      // are tried and 0 matches.
      last = std::min(last, static_cast<size_t>(from.column - 1));
    }
    for (size_t c = last + 1; c-- > 0;)
      if (matches_at(text, c, what, options)) return Pos{l, static_cast<int32_t>(c)};
  }
  return std::nullopt;
}

}  // namespace ter
