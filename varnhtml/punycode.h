// Decoding of one Punycode label (RFC 3492) into UTF-16. The caller splits
// the host name into labels and strips the "xn--" prefix first.
#pragma once

#include <cstdint>
#include <string>

class TPunyClass {
 public:
  // The decoded label; empty when the label is not valid Punycode, the
  // label itself when decoding fails otherwise. Code points above U+FFFF
  // come back as surrogate pairs.
  std::u16string Decode(const std::u16string& label) const;

 private:
  static std::u16string DecodeLabel(const std::u16string& label);
  static int Adapt(int64_t delta, int64_t points, bool first);
  static int DigitValue(char16_t c);
};
