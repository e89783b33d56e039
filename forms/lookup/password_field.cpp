/*
 * Turns a password into a printable, marked field and back, with PasswordSeal doing the protection
 * and Base64 making its bytes printable. Writing seals, encodes and puts the marker in front;
 * reading tests for the marker, decodes, unseals and reports which case it met.
 */
#include "forms/lookup/password_field.h"

#include <cstring>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet, so the two must change together. '=' gives -1 like any foreign
// character, which is how misplaced padding is refused.
int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

void wipe_bytes(char* bytes, size_t size) {
  // The volatile pointer is there so that the compiler keeps stores to memory nobody reads again.
  volatile char* p = bytes;
  for (size_t i = 0; i < size; ++i) p[i] = 0;
}

}  // namespace

std::string base64_encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Where char is signed, a byte from 0x80 up would spread its sign over the higher bits without
    // these casts.
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (i < bytes.size()) {
    // One byte left over gives two characters and "==", two give three and "=": "A" becomes
    // "QQ==".
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

bool base64_decode(std::string_view text, std::string& bytes) {
  bytes.clear();
  if (text.size() % 4 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding is accepted only in the last two places of the final group; each '=' takes one
      // byte off the output below.
      if (c == '=' && last && k >= 2) {
        v[k] = 0;
        ++padding;
        continue;
      }
      if (padding) return false;  // a character after '='
      v[k] = sextet(c);
      if (v[k] < 0) return false;
    }
    const unsigned all = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    bytes += static_cast<char>(all >> 16);
    if (padding < 2) bytes += static_cast<char>((all >> 8) & 0xFF);
    if (padding < 1) bytes += static_cast<char>(all & 0xFF);
  }
  return true;
}

std::string password_field_write(const std::string& password, const PasswordSeal& seal) {
  if (password.empty() || !seal.protect) return "";
  std::string sealed;
  if (!seal.protect(password, sealed) || sealed.empty()) return "";
  return kPasswordMarker + base64_encode(sealed);
}

PasswordRead password_field_read(std::string_view field, const PasswordSeal& seal, std::string& password) {
  // Emptied before any test, so the password holds text afterwards only for a clear-text or an
  // opened field.
  wipe_secret(password);
  password.clear();
  if (field.empty()) return PasswordRead::empty;
  // sizeof counts the closing NUL, so the marker itself is 7 characters.
  const size_t marker = sizeof kPasswordMarker - 1;
  if (field.size() < marker || field.compare(0, marker, kPasswordMarker) != 0) {
    password.assign(field);
    return PasswordRead::clear_text;
  }
  std::string sealed;
  if (!seal.unprotect || !base64_decode(field.substr(marker), sealed) || sealed.empty())
    return PasswordRead::unreadable;
  std::string clear;
  const bool opened = seal.unprotect(sealed, clear);
  if (!opened) {
    // A failed unseal may still have written something into clear.
    wipe_secret(clear);
    return PasswordRead::unreadable;
  }
  password = clear;
  wipe_secret(clear);
  return PasswordRead::protected_;
}

void wipe_secret(std::string& text) {
  if (!text.empty()) wipe_bytes(text.data(), text.size());
}

void wipe_secret(char* text) {
  if (text) wipe_bytes(text, std::strlen(text));
}
