// The n-th occurrence of a pattern in a text, as the URL routines of the
// engine and of VarnHtml count it: 1-based; occurrences may overlap.
// Portable and header-only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// n > 0: the n-th from the start, or text.size() + 1 when there are fewer;
// n < 0: the |n|-th from the end, or 0 when there are fewer; 0 for n = 0 or
// an empty pattern.
inline std::size_t nth_position(std::string_view pattern, std::string_view text, int n) {
  constexpr auto none = std::string_view::npos;
  if (n == 0 || pattern.empty()) return 0;
  if (n > 0) {
    std::size_t at = text.find(pattern);
    for (int i = 1; i < n && at != none; ++i) at = text.find(pattern, at + 1);
    return at == none ? text.size() + 1 : at + 1;
  }
  std::size_t from = none;
  const int64_t wanted = -static_cast<int64_t>(n);
  for (int64_t i = 0; i < wanted; ++i) {
    const std::size_t at = text.rfind(pattern, from);
    if (at == none) return 0;
    if (i == wanted - 1) return at + 1;
    if (at == 0) return 0;
    from = at - 1;
  }
  return 0;
}
