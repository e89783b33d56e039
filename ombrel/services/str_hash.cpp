#include "ombrel/services/str_hash.h"

#include <cstdint>
#include <vector>

#include "ombrel/services/str_numbers.h"
#include "ombrel/services/str_platform.h"

namespace StrTools {
namespace {

std::u16string HashBytesText(const void* data, size_t length, int digits) {
  if (length == 0 || digits < 2) return {};
  std::vector<uint8_t> hash(static_cast<size_t>(digits / 2));
  if (!HashBytes(data, length, hash.data(), hash.size())) return {};
  std::u16string out;
  for (uint8_t b : hash) {
    out += HexDigitChar(b >> 4);
    out += HexDigitChar(b);
  }
  return out;
}

}  // namespace

std::u16string HashTextA(const std::string& s, int digits) { return HashBytesText(s.data(), s.size(), digits); }

std::u16string HashText(const std::u16string& s, int digits) {
  std::vector<uint8_t> bytes;
  bytes.reserve(s.size() * 2);
  for (char16_t c : s) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return HashBytesText(bytes.data(), bytes.size(), digits);
}

}  // namespace StrTools
