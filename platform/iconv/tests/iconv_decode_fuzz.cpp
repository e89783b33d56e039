// Input: one byte choosing the source set, then the text; converted to
// UTF-8 in small output pieces with a stand-in code page 932.
#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "platform/iconv/charset_names.h"
#include "platform/iconv/converter.h"

namespace {

bool available(unsigned) { return true; }
bool is_lead(unsigned, uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// A pair lands in 0x4E00..0x9DFF, clear of the surrogates: 88 40 gives 0x8840 % 0x5000 = 0x3840,
// so 0x8640.
bool decode(unsigned, const uint8_t* bytes, int length, uint32_t* c) {
  *c = length == 1 ? bytes[0] : 0x4E00u + (bytes[0] << 8 | bytes[1]) % 0x5000;
  return bytes[0] != 0xFF;
}
int encode(unsigned, uint32_t c, bool, uint8_t* out) {
  if (c < 0x80) {
    out[0] = static_cast<uint8_t>(c);
    return 1;
  }
  // Returning 0 for 0x80..0x4DFF exercises the path for characters the target lacks.
  if (c < 0x4E00) return 0;
  out[0] = 0x88;
  // The trail byte spans 0x40..0xFB, including 0x7F, which sjis_to_jis refuses.
  out[1] = static_cast<uint8_t>(0x40 + c % 0xBC);
  return 2;
}
const CodePageOps kOps{available, is_lead, decode, encode};
const char* const kSources[] = {"UTF-8", "ISO-2022-JP", "EUC-JP",      "UTF-16", "UCS-2-INTERNAL", "SHIFT_JIS",
                                "ASCII", "UTF-7",       "ISO-2022-KR", "HZ",     "ISO-2022-CN",    "EUC-CN"};
const char* const kTargets[] = {"UTF-8", "ISO-2022-JP//TRANSLIT", "EUC-JP//IGNORE", "UTF-16LE"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Charset from, to;
  // One byte picks both sets: 0x17 is 23, so source 11 (EUC-CN) and target 1. The divisors must
  // match the array lengths.
  parse_charset_name(kSources[data[0] % 12], &from);
  parse_charset_name(kTargets[(data[0] >> 4) % 4], &to);
  Converter converter(to, from, kOps);
  const char* in = reinterpret_cast<const char*>(data + 1);
  size_t left = size - 1;
  // Seven bytes hold one four-byte UTF-8 character but not two, so E2BIG comes up often.
  char buffer[7];
  // The pass limit ends the loop even if calls stop consuming input.
  for (size_t guard = 0; guard < 4 * size + 8 && left; ++guard) {
    char* out = buffer;
    size_t room = sizeof buffer;
    int error = 0;
    size_t before = left;
    if (converter.convert(&in, &left, &out, &room, &error) == static_cast<size_t>(-1)) {
      if (left > before) __builtin_trap();
      // After E2BIG the next pass offers an empty buffer, so no byte is skipped. Otherwise a byte
      // goes only when the call consumed nothing; left is then at least 1 and cannot wrap.
      if (error != E2BIG && error != 0 && left == before) {
        ++in;  // skip the bad byte as a caller would
        --left;
      }
    }
  }
  char* out = buffer;
  size_t room = sizeof buffer;
  int error = 0;
  converter.flush(&out, &room, &error);
  return 0;
}
