/*
 * Turns the raw bytes of a page into UTF-16 text. DecodeMarkup tries one source of the encoding
 * after another and returns at the first that settles it, so the META search runs only without a
 * byte-order mark and the UTF-8 check only as a last step. The functions keep no state between
 * calls.
 */
#include "platform/webctl/decode.h"

#include <cctype>

#include "base/ascii_case.h"
#include "platform/webctl/text_tools.h"

namespace webctl::standin {
namespace {

// Indexed by the byte minus 0x80, so byte 0x80 gives 0x20AC. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// map to themselves, which leaves no byte without a result.
constexpr char16_t kHigh1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                    0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

std::u16string FromUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string out;
  out.reserve(bytes.size() / 2);
  // A lone last byte is dropped. Bytes 41 00 give 0x0041 in little-endian order and 0x4100 in
  // big-endian.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned char a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    out += static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  }
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // The high bits of the lead byte tell how many bytes follow: 0xC3 >> 5 is 6, so one. A stray
    // 0x80 fits no pattern and gets -1.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The last byte of a longer sequence must lie inside the input, which keeps the reads of the
    // loop below in bounds. Text cut off in mid-character is therefore not valid.
    if (extra < 0 || i + extra >= bytes.size() + (extra == 0 ? 1 : 0)) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

std::u16string FromWindows1252(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    out += c >= 0x80 && c < 0xA0 ? kHigh1252[c - 0x80] : static_cast<char16_t>(c);
  }
  return out;
}

std::string SniffCharset(std::string_view bytes) {
  const std::string head = lower_copy(bytes.substr(0, 2048));
  std::size_t at = 0;
  while ((at = head.find("<meta", at)) != std::string::npos) {
    const std::size_t end = head.find('>', at);
    const std::string tag = head.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at += 5;
    const std::size_t cs = tag.find("charset");
    if (cs == std::string::npos) continue;
    // Steps over the word, then blanks, '=' and quotes, so both charset="x" and
    // content="text/html; charset=x" yield x. An empty name moves on to the next META.
    std::size_t i = cs + 7;
    while (i < tag.size() && (tag[i] == ' ' || tag[i] == '=' || tag[i] == '"' || tag[i] == '\'')) ++i;
    std::string name;
    while (i < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[i])) || tag[i] == '-' || tag[i] == '_' ||
                              tag[i] == ':' || tag[i] == '.'))
      name += tag[i++];
    if (!name.empty()) return name;
  }
  return {};
}

std::u16string DecodeMarkup(std::string_view bytes, const CharsetDecoder& other) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return FromUtf8(bytes.substr(3));
  if (bytes.substr(0, 2) == "\xFF\xFE") return FromUtf16(bytes.substr(2), false);
  if (bytes.substr(0, 2) == "\xFE\xFF") return FromUtf16(bytes.substr(2), true);
  const std::string charset = SniffCharset(bytes);
  // A page that names UTF-8 is taken at its word, without IsValidUtf8.
  if (charset == "utf-8" || charset == "utf8") return FromUtf8(bytes);
  const bool western = charset == "iso-8859-1" || charset == "windows-1252" || charset == "latin1" ||
                       charset == "us-ascii" || charset == "cp1252" || charset == "iso8859-1";
  if (western) return FromWindows1252(bytes);
  // With no decoder, or one that returns nullopt, the named set is dropped and the bytes decide.
  if (!charset.empty() && other) {
    if (auto text = other(bytes, charset)) return *text;
  }
  return IsValidUtf8(bytes) ? FromUtf8(bytes) : FromWindows1252(bytes);
}

}  // namespace webctl::standin
