// Character-set names the converter accepts, with the //IGNORE and
// //TRANSLIT suffixes.
#pragma once

#include <string>

enum class CharsetKind {
  ascii,
  latin1,
  utf8,
  utf16,  // byte-order mark; big-endian without one
  utf16le,
  utf16be,
  ucs2,  // big-endian, byte-order mark honoured when reading
  ucs2le,
  ucs2be,
  ucs2_internal,  // this machine's byte order
  code_page,      // a system code page (windows-1252, Shift_JIS, ...)
  euc_jp,
  iso2022jp,
  euc_cn,  // strict GB2312: both bytes 0xA1..0xFE, assigned cells only
  // Read only: 7-bit mail sets that no caller writes.
  utf7,
  iso2022kr,
  iso2022cn,  // its GB2312 plane; the CNS 11643 planes are not known
  hz,
};

// Sets the converter reads but does not write.
inline bool charset_read_only(CharsetKind kind) {
  return kind == CharsetKind::utf7 || kind == CharsetKind::iso2022kr || kind == CharsetKind::iso2022cn ||
         kind == CharsetKind::hz;
}

struct Charset {
  CharsetKind kind = CharsetKind::ascii;
  unsigned code_page = 0;
  bool ignore = false;    // //IGNORE: skip what cannot be converted
  bool translit = false;  // //TRANSLIT: approximate what the target lacks
};

// false for an unknown name.
bool parse_charset_name(const char* name, Charset* out);
// The converter's own name for a set; unknown names come back unchanged.
std::string canonical_charset_name(const char* name);
