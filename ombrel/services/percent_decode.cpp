#include "ombrel/services/percent_decode.h"

#include "ombrel/services/str_numbers.h"
#include "ombrel/services/str_platform.h"

namespace StrTools {

std::string PercentDecodeA(const std::string& s, bool keep_blank, char escape) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0, n = s.size();
  while (i < n) {
    size_t at = s.find(escape, i);
    if (at == std::string::npos || n - at - 1 < 2) {
      out.append(s, i, std::string::npos);
      break;
    }
    out.append(s, i, at - i);
    uint8_t byte = HexPairToByte(s.data() + at + 1);
    if (byte == 0 || (keep_blank && byte == ' ')) {
      // The escape stays literal and the pair behind it is ordinary text.
      out += escape;
      i = at + 1;
      continue;
    }
    out += static_cast<char>(byte);
    i = at + 3;
  }
  return out;
}

std::u16string PercentDecode(const std::u16string& s, bool keep_blank, char16_t escape) {
  if (s.empty()) return s;
  std::string escape_byte = ToAnsi(std::u16string(1, escape));
  if (escape_byte.size() != 1) return s;
  return FromAnsi(PercentDecodeA(ToAnsi(s), keep_blank, escape_byte[0]));
}

}  // namespace StrTools
