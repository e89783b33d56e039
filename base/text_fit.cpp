#include "base/text_fit.h"

#include <cstring>
#include <string>

namespace {

constexpr const char kDots[] = "...";

size_t put(char* out, size_t size, const std::string& text) {
  if (!out || size == 0) return 0;
  const size_t n = text.size() < size ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = 0;
  return n;
}

int width_of(const TextMeasure& m, const char* text, size_t length) {
  return m.width ? m.width(text, static_cast<int>(length), m.context) : 0;
}

// The largest n in [0, limit] whose width fits; widths grow with n, so a
// binary search finds what a walk one character at a time would.
template <class Width>
size_t longest_fitting(size_t limit, int available, Width width) {
  size_t low = 0, high = limit;
  while (low < high) {
    const size_t mid = low + (high - low + 1) / 2;
    if (width(mid) <= available) low = mid;
    else high = mid - 1;
  }
  return low;
}

}  // namespace

size_t fit_text_end_with(char* out, size_t size, const char* text, int width, TextMeasure measure) {
  const std::string whole = text ? text : "";
  const int available = width - width_of(measure, kDots, 3);
  if (whole.size() < 4 || available < 10) return put(out, size, whole);
  const size_t n =
      longest_fitting(whole.size(), available, [&](size_t k) { return width_of(measure, whole.data(), k); });
  return put(out, size, whole.substr(0, n) + kDots);
}

size_t fit_text_middle_with(char* out, size_t size, const char* text, int width, int keep, int flags,
                            TextMeasure measure) {
  if (flags & FIT_TEXT_AT_END) return fit_text_end_with(out, size, text, width, measure);
  const std::string whole = text ? text : "";
  const size_t length = whole.size();
  if (length <= 3) return put(out, size, whole);
  const size_t prefix = keep < 0 ? 0 : static_cast<size_t>(keep) > length ? length : static_cast<size_t>(keep);
  int available = width - width_of(measure, kDots, 3);
  if (prefix < length) available -= width_of(measure, whole.data(), prefix);
  if (available <= 9) return put(out, size, whole);
  const size_t tail = longest_fitting(length - prefix, available,
                                      [&](size_t k) { return width_of(measure, whole.data() + length - k, k); });
  return put(out, size, whole.substr(0, prefix) + kDots + whole.substr(length - tail));
}
