/*
 * Converts between bytes and Base64 text through a 32-bit group: encoding packs three bytes and
 * emits four six-bit digits, decoding gathers four digits and emits three bytes. Both directions
 * use one alphabet, from which the reverse table is built on first use.
 */
#include "ombrel/services/base64.h"

#include <array>
#include <cstdint>

namespace Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Six-bit value of every byte; -1 outside the alphabet.
const std::array<int8_t, 256>& Values() {
  static const std::array<int8_t, 256> values = [] {
    std::array<int8_t, 256> v{};
    v.fill(-1);
    for (int i = 0; i < 64; ++i) v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return v;
  }();
  return values;
}

}  // namespace

std::string EncodeString(const std::string& data) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  size_t i = 0, n = data.size();
  // Going through unsigned char keeps bytes from 0x80 up from being sign-extended over the rest of
  // the group.
  auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(data[k])); };
  for (; i + 3 <= n; i += 3) {
    uint32_t group = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[group >> shift & 0x3F];
  }
  if (n - i == 1) {
    uint32_t group = byte(i) << 16;
    out += kAlphabet[group >> 18 & 0x3F];
    out += kAlphabet[group >> 12 & 0x3F];
    out += "==";
  } else if (n - i == 2) {
    uint32_t group = byte(i) << 16 | byte(i + 1) << 8;
    out += kAlphabet[group >> 18 & 0x3F];
    out += kAlphabet[group >> 12 & 0x3F];
    out += kAlphabet[group >> 6 & 0x3F];
    out += '=';
  }
  return out;
}

std::string DecodeString(const std::string& text) {
  const auto& values = Values();
  std::string out;
  out.reserve(text.size() / 4 * 3 + 2);
  uint32_t group = 0;
  int count = 0;
  for (char c : text) {
    int v = values[static_cast<unsigned char>(c)];
    // A skipped character leaves count alone, so a line break inside a group of four doesn't shift
    // the digits after it.
    if (v < 0) continue;
    group = group << 6 | static_cast<uint32_t>(v);
    if (++count == 4) {
      out += static_cast<char>(group >> 16);
      out += static_cast<char>(group >> 8);
      out += static_cast<char>(group);
      group = 0;
      count = 0;
    }
  }
  // Three digits hold 18 bits, so shifts of 10 and 2 pick two bytes and drop the last two bits;
  // two digits hold 12, and a shift of 4 leaves one byte.
  if (count == 3) {
    out += static_cast<char>(group >> 10);
    out += static_cast<char>(group >> 2);
  } else if (count == 2) {
    out += static_cast<char>(group >> 4);
  }
  return out;
}

}  // namespace Base64
