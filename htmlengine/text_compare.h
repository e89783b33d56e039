// Ordinal string comparisons for the engine's sorted lists. The locale
// comparison gives "-" no weight, so hyphenated selectors would not sort
// next to the texts they begin with; ordinal order keeps prefixes adjacent.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/ascii_case.h"

namespace htmlengine {

inline char AsciiLower(char c) { return ascii_lower(c); }
inline char AsciiUpper(char c) { return ascii_upper(c); }

std::string LowerCase(std::string_view s);
std::string UpperCase(std::string_view s);
// Trims characters up to and including the space, as Trim does.
std::string Trim(std::string_view s);
// The same without a copy.
std::string_view TrimmedView(std::string_view s);

// <0, 0, >0 by unsigned bytes.
int CompareOrdinal(std::string_view a, std::string_view b);
// The same after ASCII case folding.
int CompareTextAscii(std::string_view a, std::string_view b);
bool SameTextAscii(std::string_view a, std::string_view b);
bool StartsTextAscii(std::string_view text, std::string_view prefix);

struct AsciiCaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareTextAscii(a, b) < 0; }
};

// 1-based position of sub in text, 0 when absent (Pos).
std::size_t Pos(std::string_view sub, std::string_view text);

}  // namespace htmlengine
