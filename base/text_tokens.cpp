#include "base/text_tokens.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr size_t kUnbounded = SIZE_MAX / 2;

bool in_set(const char* set, char c) { return set && c && std::strchr(set, c); }
bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Appends to a caller's buffer, dropping what does not fit.
struct BoundedOut {
  char* out;
  size_t size;
  size_t length = 0;
  void put(char c) {
    if (length + 1 < size) out[length++] = c;
  }
  void trim_white() {
    while (length && is_white(out[length - 1])) --length;
  }
  void finish() {
    if (size) out[length] = 0;
  }
};

}  // namespace

char* quote_string_n(char* out, size_t size, const char* text) {
  if (!out || size == 0) return nullptr;
  std::string copy(text ? text : "");  // out may be the text itself
  std::string quoted = "\"";
  for (char c : copy) {
    if (c == '\r') quoted += "\\r";
    else if (c == '\n') quoted += "\\n";
    else {
      if (c == '\\' || c == '"') quoted += '\\';
      quoted += c;
    }
  }
  quoted += '"';
  size_t n = quoted.size() < size ? quoted.size() : size - 1;
  std::memcpy(out, quoted.data(), n);
  out[n] = 0;
  return n == quoted.size() ? out : nullptr;
}

char* quote_string(char* out, const char* text) {
  quote_string_n(out, 2 * std::strlen(text ? text : "") + 3, text);
  return out;
}

int get_token_ex_n(const char* text, const char* separators, const char* terminators, char* out, int size, int position,
                   int flags) {
  if (!out || size <= 0) return -1;
  BoundedOut token{out, static_cast<size_t>(size)};
  if (!text || position < 0) {
    token.finish();
    return 0;
  }
  enum { OUTSIDE, BARE, QUOTED, ESCAPE, DONE } state = OUTSIDE;
  char quote = 0;
  int i = position;
  while (state != DONE && text[i]) {
    char c = text[i];
    switch (state) {
      case OUTSIDE:
        if (c == '"' || (c == '\'' && (flags & TOKEN_SINGLE_QUOTES))) {
          quote = c;
          state = QUOTED;
          ++i;
        } else if (in_set(separators, c)) {
          ++i;
          if (flags & TOKEN_EMPTY_FIELDS) state = DONE;
        } else {
          token.put(c);
          ++i;
          state = in_set(terminators, c) ? DONE : BARE;
        }
        break;
      case BARE:
        if (in_set(separators, c)) {
          ++i;
          state = DONE;
        } else if (in_set(terminators, c)) {
          state = DONE;  // left for the next call
        } else {
          token.put(c);
          ++i;
        }
        break;
      case QUOTED:
        ++i;
        if (c == quote) state = DONE;
        else if (c == '\\') state = ESCAPE;
        else token.put(c);
        break;
      case ESCAPE:
        token.put(c == 'r' ? '\r' : c == 'n' ? '\n' : c);
        ++i;
        state = QUOTED;
        break;
      case DONE: break;
    }
  }
  token.finish();
  if (state == OUTSIDE) return 0;
  if (state == QUOTED || state == ESCAPE) return -1;
  return i;
}

int get_token_n(const char* text, const char* separators, const char* terminators, char* out, int size, int position) {
  return get_token_ex_n(text, separators, terminators, out, size, position, 0);
}

int get_token_ex(const char* text, const char* separators, const char* terminators, char* out, int position,
                 int flags) {
  return get_token_ex_n(text, separators, terminators, out, INT32_MAX, position, flags);
}

int get_token(const char* text, const char* separators, char* out, int position) {
  return get_token_ex_n(text, separators, nullptr, out, INT32_MAX, position, 0);
}

int split_name_value_n(const char* text, int start, char* name, size_t name_size, char* value, size_t value_size,
                       const char* separators, const char* terminators, int flags) {
  BoundedOut n{name, name ? name_size : 0};
  BoundedOut v{value, value ? value_size : 0};
  auto finish = [&](int result) {
    if (!(flags & NV_KEEP_TRAILING)) n.trim_white();
    n.finish();
    v.finish();
    return result;
  };
  if (!text || start < 0) return finish(-1);
  auto name_ends = [&](char c) { return in_set(separators, c) || ((flags & NV_BLANK_SEPARATES) && is_white(c)); };
  enum { LEADING, NAME, BETWEEN, BARE, QUOTED, AFTER_QUOTE } state = LEADING;
  char quote = 0;
  bool name_empty = true;
  int i = start;
  for (; text[i]; ++i) {
    char c = text[i];
    switch (state) {
      case LEADING:
        if (in_set(terminators, c) || is_white(c)) break;
        state = NAME;
        [[fallthrough]];
      case NAME:
        if ((flags & NV_NAME_ONLY) && in_set(terminators, c)) return finish(name_empty ? 0 : i);
        if (name_ends(c)) {
          if (name_empty) return finish(-1);
          state = BETWEEN;
        } else {
          n.put(c);
          name_empty = false;
        }
        break;
      case BETWEEN:
        if (is_white(c) || (!(flags & NV_ONE_SEPARATOR) && in_set(separators, c))) break;
        if (c == '"' || (c == '\'' && (flags & NV_SINGLE_QUOTES))) {
          quote = c;
          state = QUOTED;
          break;
        }
        state = BARE;
        [[fallthrough]];
      case BARE:
        if (in_set(terminators, c)) {
          if (!(flags & NV_KEEP_TRAILING)) v.trim_white();
          bool empty = v.length == 0;
          return finish(empty && !(flags & NV_NAME_ONLY) ? 0 : i);
        }
        v.put(c);
        break;
      case QUOTED:
        if (c == '\\' && text[i + 1]) v.put(text[++i]);
        else if (c == quote) state = AFTER_QUOTE;
        else v.put(c);
        break;
      case AFTER_QUOTE:
        if (in_set(terminators, c) && !is_white(c)) return finish(v.length || (flags & NV_NAME_ONLY) ? i : 0);
        break;
    }
  }
  switch (state) {
    case LEADING: return finish(0);
    case NAME: return finish((flags & NV_NAME_ONLY) && !name_empty ? i : -1);
    case BETWEEN:
    case QUOTED: return finish(-1);
    case BARE:
      if (!(flags & NV_KEEP_TRAILING)) v.trim_white();
      return finish(v.length || (flags & NV_NAME_ONLY) ? i : 0);
    case AFTER_QUOTE: return finish(v.length || (flags & NV_NAME_ONLY) ? i : 0);
  }
  return finish(-1);
}

int split_name_value(const char* text, int start, char* name, char* value, const char* separators,
                     const char* terminators, int flags) {
  return split_name_value_n(text, start, name, kUnbounded, value, kUnbounded, separators, terminators, flags);
}
