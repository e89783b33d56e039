#include "varnhtml/punycode.h"

#include <cstdint>
#include <vector>

namespace {
constexpr int64_t kBase = 36, kTMin = 1, kTMax = 26, kSkew = 38, kDamp = 700;
constexpr int64_t kInitialBias = 72, kInitialN = 128;
constexpr int64_t kLimit = 2147483647;
}  // namespace

int TPunyClass::DigitValue(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c - u'A';
  if (c >= u'a' && c <= u'z') return c - u'a';
  if (c >= u'0' && c <= u'9') return c - u'0' + 26;
  return -1;
}

int TPunyClass::Adapt(int64_t delta, int64_t points, bool first) {
  delta = first ? delta / kDamp : delta / 2;
  delta += delta / points;
  int64_t k = 0;
  while (delta > ((kBase - kTMin) * kTMax) / 2) {
    delta /= kBase - kTMin;
    k += kBase;
  }
  return static_cast<int>(k + (kBase - kTMin + 1) * delta / (delta + kSkew));
}

std::u16string TPunyClass::Decode(const std::u16string& label) const {
  // A label that cannot be decoded for want of memory is shown as it came.
  try {
    return DecodeLabel(label);
  } catch (...) {
    return label;
  }
}

std::u16string TPunyClass::DecodeLabel(const std::u16string& label) {
  const size_t delimiter = label.rfind(u'-');
  std::vector<char32_t> output;
  size_t in = 0;
  if (delimiter != std::u16string::npos) {
    for (size_t j = 0; j < delimiter; ++j) {
      if (label[j] >= 0x80) return {};
      output.push_back(label[j]);
    }
    in = delimiter + 1;
  }

  int64_t n = kInitialN, i = 0, bias = kInitialBias;
  bool first = true;
  while (in < label.size()) {
    const int64_t old_i = i;
    int64_t w = 1;
    for (int64_t k = kBase;; k += kBase) {
      if (in >= label.size()) return {};  // ends inside a delta
      const int digit = DigitValue(label[in++]);
      if (digit < 0) return {};
      if (digit > (kLimit - i) / w) return {};
      i += digit * w;
      const int64_t t = k <= bias ? kTMin : (k >= bias + kTMax ? kTMax : k - bias);
      if (digit < t) break;
      if (w > kLimit / (kBase - t)) return {};
      w *= kBase - t;
    }
    const int64_t points = static_cast<int64_t>(output.size()) + 1;
    bias = Adapt(i - old_i, points, first);
    first = false;
    if (i / points > kLimit - n) return {};
    n += i / points;
    i %= points;
    if (n < 0x80 || n > 0x10FFFF) return {};
    output.insert(output.begin() + i, static_cast<char32_t>(n));
    ++i;
  }

  std::u16string result;
  result.reserve(output.size());
  for (char32_t c : output) {
    if (c > 0xFFFF) {
      c -= 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      result.push_back(static_cast<char16_t>(c));
    }
  }
  return result;
}
