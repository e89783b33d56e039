/*
 * Rewrites ISO-2022-JP and EUC-JP text as Shift-JIS. Both converters cut the text into two-byte
 * codes, strip the high bits and pass row and cell to one shared helper.
 */
#include "htmlengine/japanese.h"

#include <cstdint>

#include "platform/iconv/jis_codes.h"

namespace htmlengine::ReadHTML {
namespace {

// Row and cell (7-bit) to Shift-JIS; codes outside JIS X 0208's range
// keep their bytes.
void AppendPair(std::string& out, uint8_t row, uint8_t cell) {
  // Preset with the input, so a pair that jis_to_sjis leaves alone is written unchanged.
  uint8_t s1 = row, s2 = cell;
  jis_to_sjis(row, cell, &s1, &s2);
  out += static_cast<char>(s1);
  out += static_cast<char>(s2);
}

}  // namespace

bool HasIso2022JpEscapes(std::string_view text) {
  std::size_t a = text.find("\x1B$@"), b = text.find("\x1B$B");
  // npos is the largest value, so a missing escape has to be ruled out before the two are
  // compared. Positions 10 and 40 give 40.
  std::size_t later = a == text.npos ? b : (b == text.npos ? a : (a > b ? a : b));
  if (later == text.npos) return false;
  return text.find("\x1B(J", later) != text.npos || text.find("\x1B(B", later) != text.npos;
}

std::string Iso2022JpToShiftJis(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool doubleBytes = false;
  for (std::size_t i = 0; i < text.size();) {
    // An escape cut off by the end of the text, or one of another kind, is handled below as
    // ordinary bytes.
    if (text[i] == '\x1B' && i + 2 < text.size()) {
      char a = text[i + 1], b = text[i + 2];
      if (a == '(' && (b == 'B' || b == 'J')) {
        doubleBytes = false;
        i += 3;
        continue;
      }
      if (a == '$' && (b == '@' || b == 'B')) {
        doubleBytes = true;
        i += 3;
        continue;
      }
    }
    // A lone last byte in a double-byte run has no partner and goes out as a single byte.
    if (doubleBytes && i + 1 < text.size()) {
      AppendPair(out, static_cast<uint8_t>(text[i] & 0x7F), static_cast<uint8_t>(text[i + 1] & 0x7F));
      i += 2;
    } else {
      out += static_cast<char>(text[i] & 0x7F);
      ++i;
    }
  }
  return out;
}

void EucJpToShiftJis(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto b = static_cast<uint8_t>(text[i]);
    // For example B0 A1 becomes row 30, cell 21, which is 88 9F in Shift-JIS.
    if (b > 160 && i + 1 < text.size() && static_cast<uint8_t>(text[i + 1]) > 160) {
      AppendPair(out, b & 0x7F, static_cast<uint8_t>(text[i + 1]) & 0x7F);
      ++i;
    } else {
      out += static_cast<char>(b);
    }
  }
  text = std::move(out);
}

}  // namespace htmlengine::ReadHTML
