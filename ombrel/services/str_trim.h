// Trimming, caption accelerators and the joining of quoted lines.
#pragma once

#include <bitset>
#include <string>

namespace StrTools {

// A set of 16-bit character codes.
class TCharSet {
 public:
  TCharSet() = default;
  TCharSet(std::u16string_view members);
  // The codes first to last, inclusive.
  static TCharSet Range(char16_t first, char16_t last);
  TCharSet& operator+=(const TCharSet& other);
  bool Contains(char16_t c) const { return c < 256 ? low_[c] : high_.find(c) != std::u16string::npos; }

 private:
  std::bitset<256> low_;
  std::u16string high_;  // members above 255, rare
};

// The codes 0 to 32 (control characters and the blank).
TCharSet ControlAndBlank();

// s without its first '&' (of "&&" the second goes, leaving one '&').
std::u16string StripAccelerator(const std::u16string& s);
// Trimmed of codes up to 32 at both ends; inside, a run of blanks between
// two characters above 32 becomes one blank and goes next to any other.
std::u16string CollapseBlanks(const std::u16string& s);
// s without the characters of set at its end (NULs there too) and start.
std::u16string TrimChars(const std::u16string& s, const TCharSet& set);
// Skips set, takes the line up to NUL, CR or LF without codes up to 32 at
// its end, appends it; repeats until a line is empty. Joins a link that
// quoting split over several lines.
std::u16string TrimLines(const std::u16string& s, const TCharSet& set);
// Trimmed of codes below 33; then one enclosing open ... close pair goes.
std::u16string TrimEnclosing(const std::u16string& s, char16_t open, char16_t close);

}  // namespace StrTools
