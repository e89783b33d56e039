// JIS X 0208 row/cell codes (two bytes 0x21..0x7E, as ISO-2022-JP and,
// plus 0x80, EUC-JP carry them) to and from Shift_JIS byte pairs.
#pragma once

#include <cstdint>

inline bool jis_to_sjis(uint8_t j1, uint8_t j2, uint8_t* s1, uint8_t* s2) {
  if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E) return false;
  *s1 = static_cast<uint8_t>(((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0));
  *s2 = static_cast<uint8_t>(j2 + ((j1 & 1) ? (j2 >= 0x60 ? 0x20 : 0x1F) : 0x7E));
  return true;
}

inline bool sjis_to_jis(uint8_t s1, uint8_t s2, uint8_t* j1, uint8_t* j2) {
  bool low_lead = s1 >= 0x81 && s1 <= 0x9F;
  if (!low_lead && !(s1 >= 0xE0 && s1 <= 0xEF)) return false;
  if (s2 < 0x40 || s2 == 0x7F || s2 > 0xFC) return false;
  int base = s1 - (low_lead ? 0x70 : 0xB0);
  if (s2 < 0x9F) {
    *j1 = static_cast<uint8_t>(2 * base - 1);
    *j2 = static_cast<uint8_t>(s2 - (s2 > 0x7F ? 0x20 : 0x1F));
  } else {
    *j1 = static_cast<uint8_t>(2 * base);
    *j2 = static_cast<uint8_t>(s2 - 0x7E);
  }
  return true;
}
