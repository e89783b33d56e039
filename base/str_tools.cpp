#include "base/str_tools.h"
#include "base/ascii_case.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

char* str_copy_n(char* out, const char* source, size_t size) {
  if (!out || size == 0) return out;
  size_t n = source ? strnlen(source, size - 1) : 0;
  if (n) std::memmove(out, source, n);
  out[n] = 0;
  return out;
}

char* str_trim_right(char* text) {
  if (!text) return text;
  size_t n = std::strlen(text);
  while (n && std::strchr(" \t\r\n", text[n - 1])) --n;
  text[n] = 0;
  return text;
}

char* strip_line_end(char* text) {
  if (!text) return text;
  size_t n = std::strlen(text);
  while (n && (text[n - 1] == '\r' || text[n - 1] == '\n')) --n;
  text[n] = 0;
  return text;
}

const char* skip_blanks(const char* text) {
  while (text && *text && std::strchr("\n\r \t", *text)) ++text;
  return text;
}

char* unquote_in_place(char* text) {
  if (!text || *text != '"') return text;
  size_t n = std::strlen(text + 1);
  std::memmove(text, text + 1, n + 1);
  if (n && text[n - 1] == '"') text[n - 1] = 0;
  return text;
}

int compare_nocase_n(const char* a, const char* b, int length) {
  if (length > 512) length = 511;
  for (int i = 0; i < length; ++i) {
    int ca = static_cast<unsigned char>(ascii_lower(a[i]));
    int cb = static_cast<unsigned char>(ascii_lower(b[i]));
    if (ca != cb) return ca - cb;
    if (!ca) break;
  }
  return 0;
}

void* zalloc(size_t size) { return std::calloc(1, size ? size : 1); }
