/*
 * Converts text between charsets one character at a time, in the manner of iconv. convert runs a
 * loop in which decode reads one step of input into a Unicode code point and encode turns that
 * into target bytes; flush resets the decoder and closes an open escape sequence. Shift state,
 * byte order and half-read UTF-7 bits live in members, so one Converter serves one stream.
 * Double-byte sets get their characters from CodePageOps, the EUC-JP and ISO-2022-JP ones through
 * code page 932.
 */
#include "platform/iconv/converter.h"

#include <cerrno>
#include <cstring>

#include "platform/iconv/gb2312_cells.h"
#include "platform/iconv/jis_codes.h"

namespace {

constexpr uint32_t kReplacement = '?';
constexpr uint8_t kEsc = 0x1B;

bool is_surrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

int put16(uint8_t* bytes, uint16_t unit, bool big_endian) {
  bytes[big_endian ? 0 : 1] = static_cast<uint8_t>(unit >> 8);
  bytes[big_endian ? 1 : 0] = static_cast<uint8_t>(unit);
  return 2;
}

uint16_t get16(const uint8_t* bytes, bool big_endian) {
  return big_endian ? static_cast<uint16_t>(bytes[0] << 8 | bytes[1]) : static_cast<uint16_t>(bytes[1] << 8 | bytes[0]);
}

// The probe's first byte in memory is its high byte, 0, only on a big-endian machine.
bool native_big_endian() {
  const uint16_t probe = 1;
  return *reinterpret_cast<const uint8_t*>(&probe) == 0;
}

int base64_value(uint8_t b) {
  if (b >= 'A' && b <= 'Z') return b - 'A';
  if (b >= 'a' && b <= 'z') return b - 'a' + 26;
  if (b >= '0' && b <= '9') return b - '0' + 52;
  if (b == '+') return 62;
  if (b == '/') return 63;
  return -1;
}

// 1 when one of the escape sequences stands whole at in, 0 when the input
// ends inside one, -1 when none can start there.
int match_escape(const uint8_t* in, size_t left, const char* const* sequences, size_t count, size_t* which) {
  bool prefix = false;
  for (size_t i = 0; i < count; ++i) {
    const size_t length = std::strlen(sequences[i]);
    // Comparing only the bytes present tells a cut-off escape from a wrong one: ESC $ agrees with
    // the start of ESC $ ) C and gives 0, while ESC ( gives -1.
    const size_t n = left < length ? left : length;
    if (std::memcmp(in, sequences[i], n) != 0) continue;
    if (n == length) {
      *which = i;
      return 1;
    }
    prefix = true;
  }
  return prefix ? 0 : -1;
}

}  // namespace

bool Converter::supported(const Charset& set, const CodePageOps& ops, bool as_target) {
  if (as_target && charset_read_only(set.kind)) return false;
  switch (set.kind) {
    case CharsetKind::code_page:
    case CharsetKind::euc_cn:
    case CharsetKind::hz:
    case CharsetKind::iso2022cn:
    case CharsetKind::iso2022kr: return ops.available(set.code_page);
    case CharsetKind::euc_jp:
    case CharsetKind::iso2022jp: return ops.available(932);  // both go through Shift_JIS
    default: return true;
  }
}

// Asks the GB2312 table first because code page 936 holds many more characters than that standard,
// and those must not pass as GB2312. Both bytes are expected in the 8-bit form, 0xA1 and up.
Converter::Step Converter::decode_gb2312(uint8_t b1, uint8_t b2, uint32_t* c) {
  if (!gb2312_assigned(b1, b2)) return Step::invalid;
  const uint8_t bytes[2] = {b1, b2};
  return ops_.decode(from_.code_page, bytes, 2, c) ? Step::character : Step::invalid;
}

// In a base64 run this takes one byte per call and collects bits until 16 make a UTF-16 unit. For
// +AKM- the digits 0, 10 and 12 give 18 bits: the top 16 are 0x00A3 and the two left over are zero
// padding.
Converter::Step Converter::decode_utf7(const uint8_t* in, size_t left, uint32_t* c, size_t* used) {
  const uint8_t b = in[0];
  *used = 1;
  if (utf7_base64_) {
    const int value = base64_value(b);
    if (value >= 0) {
      // At most 15 bits can be waiting, so six more make 21, which the 24-bit mask keeps.
      utf7_bits_ = (utf7_bits_ << 6 | static_cast<uint32_t>(value)) & 0xFFFFFF;
      utf7_bit_count_ += 6;
      if (utf7_bit_count_ < 16) return Step::no_character;
      utf7_bit_count_ -= 16;
      const auto unit = static_cast<uint16_t>(utf7_bits_ >> utf7_bit_count_);
      utf7_bits_ &= (1u << utf7_bit_count_) - 1;
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (utf7_high_) return Step::invalid;
        // A high surrogate yields nothing yet; it waits here for the low one, which may come in a
        // later convert call.
        utf7_high_ = unit;
        return Step::no_character;
      }
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (!utf7_high_) return Step::invalid;
        *c = 0x10000 + ((utf7_high_ - 0xD800u) << 10) + (unit - 0xDC00u);
        // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        utf7_high_ = 0;
        return Step::character;
      }
      if (utf7_high_) return Step::invalid;
      *c = unit;
      return Step::character;
    }
    // The run ends: what is left must be padding of zero bits.
    const bool clean = utf7_bit_count_ < 6 && (utf7_bits_ & ((1u << utf7_bit_count_) - 1)) == 0 && !utf7_high_;
    utf7_base64_ = false;
    utf7_bits_ = 0;
    utf7_bit_count_ = 0;
    utf7_high_ = 0;
    if (!clean) {
      *used = 0;  // the state has changed: the byte is read again as direct text
      return Step::invalid;
    }
    // A minus only closes the run and is swallowed; another byte ends the run and also stands for
    // itself below.
    if (b == '-') return Step::no_character;
  }
  if (b == '+') {
    // Without the next byte, +- (a plain plus) cannot be told from the start of a run.
    if (left < 2) return Step::incomplete;
    if (in[1] == '-') {
      *c = '+';
      *used = 2;
      return Step::character;
    }
    utf7_base64_ = true;
    return Step::no_character;
  }
  *c = b;
  return b < 0x80 ? Step::character : Step::invalid;
}

// Reads ISO-2022-KR and ISO-2022-CN, where an escape designates the set for G1, SO (0x0E) switches
// to it and SI (0x0F) goes back to ASCII. shifted_ and g1_ carry this between characters.
Converter::Step Converter::decode_shifted(const uint8_t* in, size_t left, uint32_t* c, size_t* used) {
  const uint8_t b = in[0];
  const bool korean = from_.kind == CharsetKind::iso2022kr;
  *used = 1;
  if (b == kEsc) {
    static const char* const kKorean[] = {"\x1B$)C"};
    // GB2312, then the CNS 11643 planes this converter does not hold, and
    // their single shifts.
    static const char* const kChinese[] = {"\x1B$)A", "\x1B$)G", "\x1B$*H", "\x1BN", "\x1BO"};
    size_t which = 0;
    int match = korean ? match_escape(in, left, kKorean, 1, &which) : match_escape(in, left, kChinese, 5, &which);
    if (match == 0) return Step::incomplete;
    if (match < 0) return Step::invalid;  // only the ESC is dropped
    *used = which >= 3 ? 2 : 4;
    if (which >= 3) {
      // A single-shifted character of a plane not known here.
      if (left < 4) return Step::incomplete;
      *used = 4;
      return Step::invalid;
    }
    // ESC $ * H, index 2, designates G2 and so leaves G1 alone. An unknown G1 is remembered so
    // that its characters can be skipped in pairs.
    if (which <= 1) g1_ = which == 0 ? g1_double_byte : g1_unknown;
    return Step::no_character;
  }
  if (b == 0x0E) {
    if (g1_ == g1_none) return Step::invalid;
    shifted_ = true;
    return Step::no_character;
  }
  if (b == 0x0F) {
    shifted_ = false;
    return Step::no_character;
  }
  if (b >= 0x80) return Step::invalid;
  if (b == '\n' && !korean) {
    // ISO-2022-CN designates afresh on every line.
    shifted_ = false;
    g1_ = g1_none;
  }
  if (!shifted_ || b < 0x21 || b == 0x7F) {
    *c = b;
    return Step::character;
  }
  if (left < 2) return Step::incomplete;
  if (in[1] < 0x21 || in[1] > 0x7E) return Step::invalid;  // a line end or SI goes on
  *used = 2;
  // used is already 2, so a character of an unknown plane is dropped whole and not as two stray
  // bytes.
  if (g1_ != g1_double_byte) return Step::invalid;
  // Setting the high bits gives the 8-bit form that the table and the code pages use: 0x30 0x21
  // becomes 0xB0 0xA1.
  const uint8_t b1 = b | 0x80, b2 = in[1] | 0x80;
  if (!korean) return decode_gb2312(b1, b2, c);
  const uint8_t bytes[2] = {b1, b2};
  return ops_.decode(from_.code_page, bytes, 2, c) ? Step::character : Step::invalid;
}

// Reads HZ, 7-bit text in which ~{ opens and ~} closes a stretch of GB2312 pairs; hz_gb_ remembers
// which side of them the input is on.
Converter::Step Converter::decode_hz(const uint8_t* in, size_t left, uint32_t* c, size_t* used) {
  const uint8_t b = in[0];
  *used = 1;
  if (b == '~') {
    if (left < 2) return Step::incomplete;
    *used = 2;
    switch (in[1]) {
      case '{': hz_gb_ = true; return Step::no_character;
      case '}': hz_gb_ = false; return Step::no_character;
      case '\n':  // a line continued
        return Step::no_character;
      case '~': *c = '~'; return Step::character;
      default: *used = 1; return Step::invalid;
    }
  }
  if (b >= 0x80) return Step::invalid;
  if (!hz_gb_ || b < 0x21 || b == 0x7F) {
    *c = b;
    return Step::character;
  }
  if (left < 2) return Step::incomplete;
  if (in[1] < 0x21 || in[1] > 0x7E) return Step::invalid;
  *used = 2;
  return decode_gb2312(b | 0x80, in[1] | 0x80, c);
}

Converter::Converter(const Charset& to, const Charset& from, const CodePageOps& ops)
    : to_(to), from_(from), ops_(ops) {}

// Reads one step from in. left must be at least 1, which convert's loop ensures. used starts at 1,
// so a bad byte costs only itself unless a case sets more. no_character means that input such as
// an escape was consumed without giving output. incomplete changes no state, so the call can be
// repeated with more bytes.
Converter::Step Converter::decode(const uint8_t* in, size_t left, uint32_t* c, size_t* used) {
  const uint8_t b = in[0];
  *used = 1;
  switch (from_.kind) {
    case CharsetKind::ascii: *c = b; return b < 0x80 ? Step::character : Step::invalid;
    case CharsetKind::latin1: *c = b; return Step::character;
    case CharsetKind::utf8: {
      if (b < 0x80) {
        *c = b;
        return Step::character;
      }
      // C0 and C1 could only start overlong forms, and F5 and above would pass U+10FFFF, so they
      // are no lead bytes.
      int length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
      if (!length) return Step::invalid;
      // Keeps the lead byte's payload with mask 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82
      // AC gives 2, then 0x82, then 0x20AC.
      uint32_t value = b & (0x7F >> length);
      for (int i = 1; i < length; ++i) {
        // Tested per byte, so a wrong continuation byte is reported as invalid even when the input
        // also ends early.
        if (static_cast<size_t>(i) >= left) return Step::incomplete;
        if ((in[i] & 0xC0) != 0x80) return Step::invalid;
        value = value << 6 | (in[i] & 0x3F);
      }
      // The smallest value for each length, to refuse overlong forms: E0 80 80 would decode to 0,
      // below 0x800.
      static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
      if (value < minimum[length] || value > 0x10FFFF || is_surrogate(value)) return Step::invalid;
      *c = value;
      *used = length;
      return Step::character;
    }
    case CharsetKind::utf16:
    case CharsetKind::utf16le:
    case CharsetKind::utf16be:
    case CharsetKind::ucs2:
    case CharsetKind::ucs2le:
    case CharsetKind::ucs2be:
    case CharsetKind::ucs2_internal: {
      if (left < 2) return Step::incomplete;
      bool big = from_.kind == CharsetKind::utf16le || from_.kind == CharsetKind::ucs2le   ? false
                 : from_.kind == CharsetKind::utf16be || from_.kind == CharsetKind::ucs2be ? true
                 : from_.kind == CharsetKind::ucs2_internal                                ? native_big_endian()
                                                                                           : decode_big_endian_;
      uint16_t unit = get16(in, big);
      *used = 2;
      bool marked = from_.kind == CharsetKind::utf16 || from_.kind == CharsetKind::ucs2;
      // This is a byte-order mark only while nothing has been decoded; a later 0xFEFF is passed on
      // as a character. Read big-endian, the bytes FF FE give 0xFFFE, which shows little-endian
      // text.
      if (marked && !decode_started_ && (unit == 0xFEFF || unit == 0xFFFE)) {
        decode_big_endian_ = unit == 0xFEFF;
        return Step::no_character;
      }
      bool pairs =
          from_.kind == CharsetKind::utf16 || from_.kind == CharsetKind::utf16le || from_.kind == CharsetKind::utf16be;
      if (!is_surrogate(unit)) {
        *c = unit;
        return Step::character;
      }
      // UCS-2 has no pairs, and a low surrogate cannot come first. used is 2, so only this unit is
      // dropped.
      if (!pairs || unit >= 0xDC00) return Step::invalid;
      if (left < 4) return Step::incomplete;
      uint16_t low = get16(in + 2, big);
      if (low < 0xDC00 || low > 0xDFFF) return Step::invalid;
      *c = 0x10000 + ((unit - 0xD800u) << 10) + (low - 0xDC00u);
      *used = 4;
      return Step::character;
    }
    case CharsetKind::code_page: {
      int length = ops_.is_lead_byte(from_.code_page, b) ? 2 : 1;
      if (static_cast<size_t>(length) > left) return Step::incomplete;
      if (ops_.decode(from_.code_page, in, length, c)) {
        *used = length;
        return Step::character;
      }
      // Double-byte code pages continue a character with 0x40 or above: a
      // lower byte (a line end, a blank) is the next character.
      *used = length == 2 && in[1] >= 0x40 ? 2 : 1;
      return Step::invalid;
    }
    case CharsetKind::euc_jp: {
      if (b < 0x80) {
        *c = b;
        return Step::character;
      }
      // A byte below 0xA1 never continues a character: it is the next one.
      const size_t length = b == 0x8F ? 3 : 2;
      if (b != 0x8E && b != 0x8F && (b < 0xA1 || b == 0xFF)) return Step::invalid;
      for (size_t i = 1; i < length; ++i) {
        if (i >= left) return Step::incomplete;
        if (in[i] < 0xA1) return Step::invalid;
      }
      *used = length;
      if (b == 0x8F) return Step::invalid;  // JIS X 0212 is not known here
      if (b == 0x8E) {                      // half-width katakana
        if (in[1] < 0xA1 || in[1] > 0xDF) return Step::invalid;
        *c = 0xFF61 + (in[1] - 0xA1);
        return Step::character;
      }
      uint8_t sjis[2];
      // EUC-JP is JIS X 0208 with both high bits set. Clearing them gives the JIS bytes, which are
      // recoded as Shift_JIS because that is what code page 932 reads.
      if (!jis_to_sjis(b & 0x7F, in[1] & 0x7F, &sjis[0], &sjis[1])) return Step::invalid;
      return ops_.decode(932, sjis, 2, c) ? Step::character : Step::invalid;
    }
    case CharsetKind::euc_cn:
      if (b < 0x80) {
        *c = b;
        return Step::character;
      }
      if (b < 0xA1 || b == 0xFF) return Step::invalid;
      if (left < 2) return Step::incomplete;
      if (in[1] < 0xA1 || in[1] == 0xFF) return Step::invalid;  // a lower byte is the next character
      *used = 2;
      return decode_gb2312(b, in[1], c);
    case CharsetKind::utf7: return decode_utf7(in, left, c, used);
    case CharsetKind::iso2022kr:
    case CharsetKind::iso2022cn: return decode_shifted(in, left, c, used);
    case CharsetKind::hz: return decode_hz(in, left, c, used);
    case CharsetKind::iso2022jp: {
      if (b == kEsc) {
        if (left < 3) {
          // Wait for the rest of an escape sequence that can still be valid.
          if (left == 2 && in[1] != '(' && in[1] != '$') return Step::invalid;
          return Step::incomplete;
        }
        if (in[1] != '(' && in[1] != '$') return Step::invalid;  // only the ESC is dropped
        *used = 3;
        if (in[1] == '(' && in[2] == 'B') decode_mode_ = mode_ascii;
        else if (in[1] == '(' && in[2] == 'J') decode_mode_ = mode_roman;
        else if (in[1] == '(' && in[2] == 'I') decode_mode_ = mode_katakana;
        else if (in[1] == '$' && (in[2] == 'B' || in[2] == '@')) decode_mode_ = mode_jis0208;
        else return Step::invalid;
        return Step::no_character;
      }
      if (b >= 0x80) return Step::invalid;
      if (b < 0x21 || decode_mode_ == mode_ascii || (b == 0x7F)) {
        *c = b;
        return Step::character;
      }
      // The Roman set differs from ASCII in two places: 0x5C is the yen sign and 0x7E the
      // overline.
      if (decode_mode_ == mode_roman) {
        *c = b == 0x5C ? 0xA5 : b == 0x7E ? 0x203E : b;
        return Step::character;
      }
      if (decode_mode_ == mode_katakana) {
        if (b > 0x5F) return Step::invalid;
        *c = 0xFF61 + (b - 0x21);
        return Step::character;
      }
      if (left < 2) return Step::incomplete;
      if (in[1] < 0x21 || in[1] > 0x7E) return Step::invalid;  // a line end or ESC goes on
      *used = 2;
      uint8_t sjis[2];
      if (!jis_to_sjis(b, in[1], &sjis[0], &sjis[1])) return Step::invalid;
      return ops_.decode(932, sjis, 2, c) ? Step::character : Step::invalid;
    }
  }
  return Step::invalid;
}

// Returns the number of bytes written, or 0 for a surrogate, a value past U+10FFFF, or one above
// U+FFFF when surrogates is false, as for UCS-2.
int Converter::encode_unit16(uint32_t c, bool big, bool surrogates, uint8_t* bytes) {
  if (is_surrogate(c) || c > 0x10FFFF) return 0;
  if (c < 0x10000) return put16(bytes, static_cast<uint16_t>(c), big);
  if (!surrogates) return 0;
  // U+1F600 becomes 0xF600, whose upper ten bits give D83D and lower ten DE00.
  c -= 0x10000;
  put16(bytes, static_cast<uint16_t>(0xD800 + (c >> 10)), big);
  put16(bytes + 2, static_cast<uint16_t>(0xDC00 + (c & 0x3FF)), big);
  return 4;
}

// Returns the byte count, or 0 when the target lacks c. It changes no members: the shift mode that
// would follow goes to mode_after, and convert stores it only once the bytes have fitted. The
// longest result built here is six bytes, a UTF-16 mark and a surrogate pair.
int Converter::encode(uint32_t c, bool best_fit, uint8_t* bytes, Mode* mode_after) {
  *mode_after = encode_mode_;
  switch (to_.kind) {
    case CharsetKind::ascii:
      if (c >= 0x80) return 0;
      bytes[0] = static_cast<uint8_t>(c);
      return 1;
    case CharsetKind::latin1:
      if (c >= 0x100) return 0;
      bytes[0] = static_cast<uint8_t>(c);
      return 1;
    case CharsetKind::utf8:
      if (c < 0x80) {
        bytes[0] = static_cast<uint8_t>(c);
        return 1;
      }
      if (c < 0x800) {
        bytes[0] = static_cast<uint8_t>(0xC0 | c >> 6);
        bytes[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 2;
      }
      if (c < 0x10000) {
        bytes[0] = static_cast<uint8_t>(0xE0 | c >> 12);
        bytes[1] = static_cast<uint8_t>(0x80 | (c >> 6 & 0x3F));
        bytes[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 3;
      }
      bytes[0] = static_cast<uint8_t>(0xF0 | c >> 18);
      bytes[1] = static_cast<uint8_t>(0x80 | (c >> 12 & 0x3F));
      bytes[2] = static_cast<uint8_t>(0x80 | (c >> 6 & 0x3F));
      bytes[3] = static_cast<uint8_t>(0x80 | (c & 0x3F));
      return 4;
    case CharsetKind::utf16: {
      // A byte-order mark before the first character, then big-endian.
      int n = encode_started_ ? 0 : put16(bytes, 0xFEFF, true);
      int unit = encode_unit16(c, true, true, bytes + n);
      // A character that fails gives 0 with the mark included, so no mark goes out alone.
      return unit ? n + unit : 0;
    }
    case CharsetKind::utf16le: return encode_unit16(c, false, true, bytes);
    case CharsetKind::utf16be: return encode_unit16(c, true, true, bytes);
    case CharsetKind::ucs2:
    case CharsetKind::ucs2be: return encode_unit16(c, true, false, bytes);
    case CharsetKind::ucs2le: return encode_unit16(c, false, false, bytes);
    case CharsetKind::ucs2_internal: return encode_unit16(c, native_big_endian(), false, bytes);
    case CharsetKind::code_page: return ops_.encode(to_.code_page, c, best_fit, bytes);
    case CharsetKind::euc_jp: {
      if (c < 0x80) {
        bytes[0] = static_cast<uint8_t>(c);
        return 1;
      }
      uint8_t sjis[2];
      int n = ops_.encode(932, c, best_fit, sjis);
      // Half-width katakana are one byte in Shift_JIS and take the prefix 0x8E in EUC-JP.
      if (n == 1 && sjis[0] >= 0xA1 && sjis[0] <= 0xDF) {
        bytes[0] = 0x8E;
        bytes[1] = sjis[0];
        return 2;
      }
      if (n != 2 || !sjis_to_jis(sjis[0], sjis[1], &bytes[0], &bytes[1])) return 0;
      bytes[0] |= 0x80;
      bytes[1] |= 0x80;
      return 2;
    }
    case CharsetKind::euc_cn: {
      if (c < 0x80) {
        bytes[0] = static_cast<uint8_t>(c);
        return 1;
      }
      int n = ops_.encode(to_.code_page, c, best_fit, bytes);
      // Code page 936 also encodes characters outside GB2312; those are refused here.
      return n == 2 && gb2312_assigned(bytes[0], bytes[1]) ? 2 : 0;
    }
    case CharsetKind::utf7:
    case CharsetKind::iso2022kr:
    case CharsetKind::iso2022cn:
    case CharsetKind::hz: return 0;  // read only
    case CharsetKind::iso2022jp: {
      int n = 0;
      if (c < 0x80) {
        // An escape is written only when the mode changes. Line ends are below 0x80 too, so a line
        // closes in ASCII mode.
        if (encode_mode_ != mode_ascii) {
          std::memcpy(bytes, "\x1B(B", 3);
          n = 3;
        }
        bytes[n++] = static_cast<uint8_t>(c);
        *mode_after = mode_ascii;
        return n;
      }
      uint8_t sjis[2];
      uint8_t jis[2];
      // Half-width katakana come back as one byte and are refused: decode reads them, but they are
      // not written.
      if (ops_.encode(932, c, best_fit, sjis) != 2 || !sjis_to_jis(sjis[0], sjis[1], &jis[0], &jis[1])) return 0;
      if (encode_mode_ != mode_jis0208) {
        std::memcpy(bytes, "\x1B$B", 3);
        n = 3;
      }
      bytes[n++] = jis[0];
      bytes[n++] = jis[1];
      *mode_after = mode_jis0208;
      return n;
    }
  }
  return 0;
}

// Converts until the input is used up or something stops it. On failure it returns -1 with error
// set, the pointers and counts show how far it got, and the output written so far stays. On
// success the result counts what was skipped or approximated.
size_t Converter::convert(const char** in, size_t* in_left, char** out, size_t* out_left, int* error) {
  size_t irreversible = 0;
  const auto* p = reinterpret_cast<const uint8_t*>(*in);
  size_t left = *in_left;
  auto fail = [&](int code) {
    *in = reinterpret_cast<const char*>(p);
    *in_left = left;
    *error = code;
    return static_cast<size_t>(-1);
  };
  while (left) {
    uint32_t c = 0;
    size_t used = 0;
    Step step = decode(p, left, &c, &used);
    // The tail is left for the caller to pass again together with the bytes that complete it.
    if (step == Step::incomplete) return fail(EINVAL);
    if (step == Step::invalid) {
      // Either side's //IGNORE is enough for bad input, while a character the target lacks needs
      // the target's.
      if (!from_.ignore && !to_.ignore) return fail(EILSEQ);
      ++irreversible;
      // used is 0 when a UTF-7 run ended badly. decode has left the run by then, so the next pass
      // consumes the byte and the loop moves on.
      p += used;
      left -= used;
      continue;
    }
    decode_started_ = true;
    if (step == Step::character) {
      uint8_t bytes[8];
      Mode mode_after;
      bool lossy = false;
      int n = encode(c, false, bytes, &mode_after);
      // Approximation goes in two steps: the code page's best fit, then a question mark.
      if (!n && to_.translit) {
        n = encode(c, true, bytes, &mode_after);
        if (!n) n = encode(kReplacement, false, bytes, &mode_after);
        lossy = n > 0;
      }
      if (!n) {
        if (!to_.ignore) return fail(EILSEQ);
        lossy = true;
      } else {
        // The character is built in a local buffer, so one that does not fit leaves no partial
        // bytes in the output.
        if (static_cast<size_t>(n) > *out_left) return fail(E2BIG);
        std::memcpy(*out, bytes, n);
        *out += n;
        *out_left -= n;
        encode_mode_ = mode_after;
        encode_started_ = true;
      }
      irreversible += lossy;
    }
    p += used;
    left -= used;
  }
  *in = reinterpret_cast<const char*>(p);
  *in_left = 0;
  return irreversible;
}

// Resets the decoder at once. Without an output buffer the encoder is simply reset as well; with
// one, ISO-2022-JP text left in its double-byte mode first gets the escape back to ASCII.
size_t Converter::flush(char** out, size_t* out_left, int* error) {
  decode_mode_ = mode_ascii;
  decode_started_ = false;
  decode_big_endian_ = true;
  utf7_base64_ = false;
  utf7_bits_ = 0;
  utf7_bit_count_ = 0;
  utf7_high_ = 0;
  g1_ = g1_none;
  shifted_ = false;
  hz_gb_ = false;
  if (!out || !*out || !out_left) {
    encode_mode_ = mode_ascii;
    encode_started_ = false;
    return 0;
  }
  if (to_.kind == CharsetKind::iso2022jp && encode_mode_ != mode_ascii) {
    // encode_mode_ is kept on this failure, so a second call with more room still writes the
    // escape.
    if (*out_left < 3) {
      *error = E2BIG;
      return static_cast<size_t>(-1);
    }
    std::memcpy(*out, "\x1B(B", 3);
    *out += 3;
    *out_left -= 3;
  }
  encode_mode_ = mode_ascii;
  return 0;
}
