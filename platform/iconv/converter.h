// One conversion descriptor: decodes the source set one character at a
// time and encodes it into the target set, with iconv's contract for
// errors, partial input and shift states.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/iconv/charset_names.h"

// The system's code pages, as the converter needs them.
struct CodePageOps {
  bool (*available)(unsigned code_page);
  bool (*is_lead_byte)(unsigned code_page, uint8_t byte);
  // One character of 1 or 2 bytes; false when invalid.
  bool (*decode)(unsigned code_page, const uint8_t* bytes, int length, uint32_t* code_point);
  // Bytes written (at most 2), 0 when the code page lacks the character;
  // best_fit allows a similar character.
  int (*encode)(unsigned code_page, uint32_t code_point, bool best_fit, uint8_t* out);
};

class Converter {
 public:
  // false when a code page the set needs is not available, or when a
  // read-only set is asked for as the target.
  static bool supported(const Charset& set, const CodePageOps& ops, bool as_target);

  Converter(const Charset& to, const Charset& from, const CodePageOps& ops);

  // iconv(): returns the number of irreversible conversions, or
  // (size_t)-1 with *error set to EILSEQ, EINVAL or E2BIG; the pointers
  // and counts then stand after the last complete character.
  size_t convert(const char** in, size_t* in_left, char** out, size_t* out_left, int* error);
  // iconv() without input: writes the sequence that returns the target to
  // its initial shift state (out NULL: just resets both states).
  size_t flush(char** out, size_t* out_left, int* error);

 private:
  enum class Step { character, no_character, invalid, incomplete };
  enum Mode : uint8_t { mode_ascii, mode_roman, mode_jis0208, mode_katakana };
  // What ISO-2022-KR and -CN designated to G1, shifted in with SO.
  enum G1 : uint8_t { g1_none, g1_double_byte, g1_unknown };

  Step decode(const uint8_t* in, size_t left, uint32_t* code_point, size_t* used);
  Step decode_gb2312(uint8_t b1, uint8_t b2, uint32_t* code_point);
  Step decode_utf7(const uint8_t* in, size_t left, uint32_t* code_point, size_t* used);
  Step decode_shifted(const uint8_t* in, size_t left, uint32_t* code_point, size_t* used);
  Step decode_hz(const uint8_t* in, size_t left, uint32_t* code_point, size_t* used);
  // Bytes for one character in *bytes, 0 when the target lacks it.
  int encode(uint32_t code_point, bool best_fit, uint8_t* bytes, Mode* mode_after);
  int encode_unit16(uint32_t code_point, bool big_endian, bool surrogates, uint8_t* bytes);

  Charset to_;
  Charset from_;
  const CodePageOps& ops_;
  Mode decode_mode_ = mode_ascii;
  Mode encode_mode_ = mode_ascii;
  bool decode_big_endian_ = true;  // UTF-16 and UCS-2 until a byte-order mark says otherwise
  bool decode_started_ = false;
  bool encode_started_ = false;
  // UTF-7: inside a base64 run, the bits not yet a 16-bit unit, and a high
  // surrogate waiting for its pair.
  bool utf7_base64_ = false;
  uint32_t utf7_bits_ = 0;
  int utf7_bit_count_ = 0;
  uint16_t utf7_high_ = 0;
  // ISO-2022-KR/-CN: G1's set and whether SO shifted to it; HZ: "~{" mode.
  G1 g1_ = g1_none;
  bool shifted_ = false;
  bool hz_gb_ = false;
};
