/*
 * Checks and normalises a host name, then tells how many of its right-hand labels form the public
 * suffix. DomainName folds full-width characters and other dots to ASCII and returns an empty
 * string for a name it rejects. PublicSuffixLabels relies on a name cleaned that way: it builds
 * ever longer suffixes from the right and looks each up in the sorted rule table.
 */
#include "ombrel/services/domain_cut.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/utf8_append.h"
#include "ombrel/services/public_suffix_rules.h"

namespace UrlLists {
namespace {

// The DNS limits, counted here in UTF-16 units of the name as given, so a non-ASCII label is not
// measured in its encoded form.
constexpr size_t kMaxLabel = 63;
constexpr size_t kMaxName = 253;

bool IsAsciiLabelChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
}

// Characters no host name holds, though they may pass for letters or
// vanish on screen: controls, spaces, invisible and direction marks,
// private use, specials and non-characters.
bool IsJunk(uint32_t c) {
  if (c < 0xA1 || c == 0xAD || c == 0x1680 || c == 0x180E || c == 0x3000 || c == 0xFEFF) return true;
  if ((c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F)) return true;
  if ((c >= 0xE000 && c <= 0xF8FF) || (c >= 0xFDD0 && c <= 0xFDEF) || (c >= 0xFFF0 && c <= 0xFFFF)) return true;
  if ((c & 0xFFFE) == 0xFFFE || c >= 0xE0000 || c > 0x10FFFF) return true;  // includes planes 14 to 16
  return c >= 0xD800 && c <= 0xDFFF;
}

// Letters of either case stand for 0 to 25 and the digits 0 to 9 for 26 to 35.
int PunyDigit(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - u'a';
  if (c >= u'A' && c <= u'Z') return c - u'A';
  if (c >= u'0' && c <= u'9') return c - u'0' + 26;
  return -1;
}

// Whether the text after "xn--" decodes (RFC 3492) to a label with at
// least one non-ASCII character and nothing IsJunk rejects.
bool IsValidPunycode(std::u16string_view code) {
  constexpr uint32_t base = 36, tmin = 1, tmax = 26, skew = 38, damp = 700;
  // The last hyphen ends the literal ASCII part: in bcher-kva five characters are literal and kva
  // is encoded.
  size_t basic = code.rfind(u'-');
  size_t count = 0;
  if (basic != std::u16string_view::npos) {
    for (size_t i = 0; i < basic; ++i)
      if (!IsAsciiLabelChar(code[i])) return false;
    count = basic;
    ++basic;
  } else {
    basic = 0;
  }
  if (basic >= code.size()) return false;  // nothing encoded: no reason for the prefix
  uint32_t n = 128, bias = 72;
  uint64_t i = 0;
  for (size_t in = basic; in < code.size();) {
    uint64_t old_i = i, w = 1;
    for (uint32_t k = base;; k += base) {
      if (in >= code.size()) return false;
      int digit = PunyDigit(code[in++]);
      if (digit < 0) return false;
      i += digit * w;
      // With digit at most 35 and w held below 2^31, the 64-bit sum can't wrap before this check.
      if (i > 0x7FFFFFFF) return false;
      uint32_t t = k <= bias ? tmin : k >= bias + tmax ? tmax : k - bias;
      if (static_cast<uint32_t>(digit) < t) break;
      w *= base - t;
      if (w > 0x7FFFFFFF) return false;
    }
    ++count;
    // The bias adaptation of RFC 3492 6.1.
    uint64_t delta = old_i == 0 ? i / damp : (i - old_i) / 2;
    delta += delta / count;
    uint32_t k = 0;
    while (delta > ((base - tmin) * tmax) / 2) {
      delta /= base - tmin;
      k += base;
    }
    bias = static_cast<uint32_t>(k + (base - tmin + 1) * delta / (delta + skew));
    // i holds both the step in code point and the insert position. For bcher-kva i is 745 and
    // count 6: 745 / 6 = 124 raises n from 128 to 252, the letter ü, and 745 % 6 = 1 puts it
    // behind the b. The characters are not stored, since only validity matters.
    n += static_cast<uint32_t>(i / count);
    i %= count;
    if (n < 0x80 || IsJunk(n)) return false;
    ++i;
  }
  return count <= kMaxLabel;
}

bool IsValidLabel(std::u16string_view label) {
  if (label.empty() || label.size() > kMaxLabel) return false;
  // Setting bit 0x20 folds capitals, so XN-- is recognised as well.
  if (label.size() >= 4 && (label[0] | 0x20) == u'x' && (label[1] | 0x20) == u'n' && label[2] == u'-' &&
      label[3] == u'-')
    return IsValidPunycode(label.substr(4));
  return true;
}

// A label in the rules' spelling: ASCII in lower case, the rest in UTF-8
// (DomainName let only whole surrogate pairs through).
std::string RuleLabel(std::u16string_view label) {
  std::string out;
  for (size_t i = 0; i < label.size(); ++i) {
    uint32_t c = label[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < label.size()) c = 0x10000 + ((c - 0xD800) << 10) + (label[++i] - 0xDC00);
    AppendUtf8(out, c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return out;
}

// The binary search needs kPublicSuffixRules sorted by bytes, the order in which string_view
// compares.
bool HasRule(std::string_view rule) {
  return std::binary_search(kPublicSuffixRules, kPublicSuffixRules + kPublicSuffixRuleCount, rule);
}

}  // namespace

std::u16string DomainName(const std::u16string& name) {
  std::u16string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    if (c == 0x3002 || c == 0xFF0E || c == 0xFF61) c = u'.';
    // Full-width forms lie 0xFEE0 above ASCII: 0xFF21 becomes 0x41, A. Folding before the tests
    // below means that a full-width slash is rejected like a plain one.
    if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<char16_t>(c - 0xFEE0);
    if (c == u'.' || IsAsciiLabelChar(c)) {
      out += c;
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) {
      uint32_t point = 0x10000 + ((c - 0xD800) << 10) + (name[i + 1] - 0xDC00);
      if (IsJunk(point)) return {};
      out += c;
      out += name[++i];
    } else if (c < 0x80 || IsJunk(c)) {
      return {};
    } else {
      out += c;
    }
    // Two units of slack allow for a leading and a trailing dot, which are removed before the
    // exact check.
    if (out.size() > kMaxName + 2) return {};
  }
  // Only one dot goes at each end; a further one leaves an empty label, which IsValidLabel
  // refuses.
  if (!out.empty() && out.front() == u'.') out.erase(0, 1);
  if (!out.empty() && out.back() == u'.') out.pop_back();
  if (out.empty() || out.size() > kMaxName) return {};
  for (size_t start = 0;;) {
    size_t dot = out.find(u'.', start);
    std::u16string_view label(out.data() + start, (dot == std::u16string::npos ? out.size() : dot) - start);
    if (!IsValidLabel(label)) return {};
    if (dot == std::u16string::npos) break;
    start = dot + 1;
  }
  return out;
}

int PublicSuffixLabels(const std::u16string& domain) {
  std::vector<std::u16string_view> labels;
  // Stops at one label more than kPublicSuffixMaxLabels, so long names cost no extra lookups.
  for (size_t end = domain.size(); labels.size() <= static_cast<size_t>(kPublicSuffixMaxLabels);) {
    size_t dot = end == 0 ? std::u16string::npos : domain.rfind(u'.', end - 1);
    size_t start = dot == std::u16string::npos ? 0 : dot + 1;
    labels.emplace_back(domain.data() + start, end - start);
    if (dot == std::u16string::npos) break;
    end = dot;
  }
  // labels[k - 1] is the k-th label from the right; suffix grows leftwards.
  int found = 1;
  std::string suffix, rule;
  for (size_t k = 1; k <= labels.size(); ++k) {
    std::string parent = suffix;
    suffix = k == 1 ? RuleLabel(labels[0]) : RuleLabel(labels[k - 1]) + "." + suffix;
    if (HasRule("!" + suffix)) return static_cast<int>(k) - 1;
    // Later matches overwrite earlier ones, so the longest rule decides; with no match the last
    // label alone counts.
    if (HasRule(suffix) || (k > 1 && HasRule("*." + parent))) found = static_cast<int>(k);
  }
  return found;
}

}  // namespace UrlLists
