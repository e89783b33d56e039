/*
 * Parses and formats small pieces of text: tokens, key and value pairs, quoted strings and file
 * names. The two parsers work on an index into the text and return the index to continue from, so
 * a caller loops by feeding each result back in. Both share copy_quoted, which reads the escapes
 * that quote_text writes. Nothing is allocated and no buffer size is checked, so the callers must
 * provide the room.
 */
#include "forms/ctlkit/kit_text.h"

#include <cstring>

#include "base/path_tools.h"

namespace {

bool is_white(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// The test for 0 is needed because strchr also finds the terminating NUL, which would let the
// skipping loops run past the end. A null set contains nothing.
bool is_in(char c, const char* set) { return c != 0 && set && std::strchr(set, c) != nullptr; }

// Copies a quoted text starting after its opening quote; returns the index
// after the closing quote, or -1 when there is none.
int copy_quoted(const char* text, int at, char* out) {
  int o = 0;
  for (;;) {
    char c = text[at];
    if (c == 0) {
      out[o] = 0;
      return -1;
    }
    if (c == '"') break;
    if (c == '\\') {
      // A backslash as the last character has nothing to escape, so the quote counts as unclosed.
      // out then holds the text read so far, terminated.
      if (text[at + 1] == 0) {
        out[o] = 0;
        return -1;
      }
      ++at;
    }
    out[o++] = text[at++];
  }
  out[o] = 0;
  return at + 1;
}

void trim_copy_end(char* text) {
  size_t n = std::strlen(text);
  while (n > 0 && is_white(static_cast<unsigned char>(text[n - 1]))) text[--n] = 0;
}

}  // namespace

char* trim_right(char* text) {
  trim_copy_end(text);
  return text;
}

char* strip_crlf(char* text) {
  size_t n = std::strlen(text);
  while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n')) text[--n] = 0;
  return text;
}

const char* skip_blanks_kit(const char* text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p && *p <= 127 && is_white(*p)) ++p;
  return reinterpret_cast<const char*>(p);
}

// For a"b the result is "a\"b", six characters and a NUL. The size bound is reached when every
// character needs a backslash.
char* quote_text(char* out, const char* text) {
  char* o = out;
  *o++ = '"';
  for (const char* p = text; *p; ++p) {
    if (*p == '\\' || *p == '"') *o++ = '\\';
    *o++ = *p;
  }
  *o++ = '"';
  *o = 0;
  return out;
}

// With separators comma and blank, "a, b" gives a and returns 1, then from 1 gives b and returns
// 4, and from 4 returns 0. A quote is special just at the start of a token.
int next_token(const char* text, const char* separators, char* out, int position) {
  out[0] = 0;
  int at = position;
  while (is_in(text[at], separators)) ++at;
  if (text[at] == 0) return 0;
  if (text[at] == '"') return copy_quoted(text, at + 1, out);
  int o = 0;
  while (text[at] && !is_in(text[at], separators)) out[o++] = text[at++];
  out[o] = 0;
  return at;
}

// With separator = and terminator ; the text "name = x y ; b=2" gives name and "x y" and returns
// 12. From 12 it gives b and 2 and returns 16, the end, from where the next call returns 0.
int split_key_value(const char* text, int position, char* key, char* value, const char* separators,
                    const char* terminators, int flags) {
  key[0] = value[0] = 0;
  int at = position;
  while (is_in(text[at], terminators) || is_white(static_cast<unsigned char>(text[at]))) ++at;

  int k = 0;
  while (text[at] && !is_in(text[at], separators) && !is_in(text[at], terminators) &&
         !((flags & SKV_KEY_ENDS_AT_BLANK) && is_white(static_cast<unsigned char>(text[at]))))
    key[k++] = text[at++];
  key[k] = 0;
  if ((flags & SKV_KEY_ENDS_AT_BLANK) && k == 0 && is_in(text[at], separators)) return -1;

  // For "a==b" the value is =b with this flag and b without it. Both ways stop at a terminator
  // even if it is white space, so an empty value does not swallow the next item.
  if (flags & SKV_KEEP_SEPARATORS) {
    auto skip_white = [&] {
      while (is_white(static_cast<unsigned char>(text[at])) && !is_in(text[at], terminators)) ++at;
    };
    skip_white();
    if (is_in(text[at], separators)) ++at;
    skip_white();
  } else {
    while ((is_white(static_cast<unsigned char>(text[at])) || is_in(text[at], separators)) &&
           !is_in(text[at], terminators))
      ++at;
  }

  if (text[at] == '"') {
    at = copy_quoted(text, at + 1, value);
    if (at < 0) return -1;
    while (text[at] && !is_in(text[at], terminators)) ++at;  // ignored after the closing quote
  } else {
    int v = 0;
    while (text[at] && !is_in(text[at], terminators)) value[v++] = text[at++];
    value[v] = 0;
    // A quoted value is not trimmed, so blanks inside its quotes survive.
    if (!(flags & SKV_NO_TRIM)) trim_copy_end(value);
  }
  if (!(flags & SKV_NO_TRIM)) trim_copy_end(key);
  if (key[0] == 0 && value[0] == 0) return 0;
  // At the end of the text the index stays on the NUL; one more step would make the next call read
  // beyond it.
  return text[at] ? at + 1 : at;
}

const char* file_name_of(const char* path) { return file_name_part(path); }

// Searching the file name alone keeps dots in folder names out; "a.tar.gz" gives ".tar.gz".
const char* file_extension_of(const char* path) { return std::strchr(file_name_of(path), '.'); }
