#include "base/wildcard.h"

#include <cctype>
#include <cstring>

#include "base/text_case437.h"

int extended_wildcards = 0;

void set_extended_wildcards(int on) { extended_wildcards = on != 0; }

namespace {

constexpr int kInStar = 0x08;
constexpr int kStarAtStart = 0x10;

void toggle(CharClass set, unsigned c) { set[c >> 3] ^= static_cast<uint8_t>(1u << (c & 7)); }

bool is_white(unsigned c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_line_end(unsigned c) { return c == '\r' || c == '\n'; }

// The element '+' repeats: a literal or a class.
struct Element {
  enum Kind { NONE, LITERAL, CLASS } kind = NONE;
  unsigned literal = 0;
  CharClass set{};
};

class Matcher {
 public:
  Matcher(bool extended, const unsigned char* text, const char** capture)
      : extended_(extended), text_start_(text), capture_(capture) {}

  // previous: the element before this one: 'L' literal or class, '?',
  // '+', '*', or 0 at the start.
  bool match(const unsigned char* p, const unsigned char* t, int options, Element last, char previous) {
    for (;;) {
      if (extended_ && !(p[0] == '/' && p[1] == 'B')) t = skip_ignored(t, options);
      if (!*p) {
        if (extended_ && (options & WILD_SKIP_LINE_ENDS))
          while (is_line_end(*t)) ++t;
        return !*t;
      }
      if (!*t) return rest_matches_empty(p);
      unsigned c = *p++;
      char element = 0;
      switch (c) {
        case '*': {
          if (!*p) return true;
          for (const unsigned char* from = t;; ++from) {
            int attempt = options | kInStar;
            if (from == text_start_) attempt |= kStarAtStart;
            if (match(p, from, attempt, Element{}, '*')) return true;
            if (!*from) return false;
          }
        }
        case '?':
          ++t;
          element = '?';
          break;
        case '[': {
          Element e;
          e.kind = Element::CLASS;
          const char* position = reinterpret_cast<const char*>(p);
          if (!parse_char_class(e.set, &position)) return false;  // malformed: no match
          p = reinterpret_cast<const unsigned char*>(position) + 1;
          t = skip_line_ends(t, options);
          if (!class_has_char(e.set, *t)) return false;
          ++t;
          last = e;
          element = 'L';
          break;
        }
        case '+':
          if (previous == 0 || previous == '*' || previous == '+' || last.kind == Element::NONE) return false;
          while (*t && element_matches(last, *t, options)) ++t;
          element = '+';
          break;
        case '/':
          if (extended_) {
            if (!*p) return false;
            if (!escape(*p++, t, options)) return false;
            continue;  // escapes leave the element before them in place
          }
          [[fallthrough]];
        default: {
          Element e;
          e.kind = Element::LITERAL;
          e.literal = c;
          t = skip_line_ends(t, options);
          if (!element_matches(e, *t, options)) return false;
          ++t;
          last = e;
          element = 'L';
          break;
        }
      }
      previous = element;
    }
  }

 private:
  bool nocase(int options) const { return !extended_ || (options & WILD_NOCASE); }

  bool element_matches(const Element& e, unsigned c, int options) const {
    if (!c) return false;
    if (e.kind == Element::CLASS) return class_has_char(e.set, c);
    if (nocase(options)) return char_upper_437(e.literal) == char_upper_437(c);
    return e.literal == c;
  }

  const unsigned char* skip_line_ends(const unsigned char* t, int options) const {
    if (extended_ && (options & WILD_SKIP_LINE_ENDS))
      while (is_line_end(*t)) ++t;
    return t;
  }

  static bool skipped_punctuation(unsigned c, int options) {
    if (!c || std::isalnum(c)) return false;
    if (options & WILD_SKIP_NON_ALNUM) return true;
    return (options & WILD_SKIP_PUNCTUATION) && c != '!' && c != '@' && c != '|';
  }

  static const unsigned char* skip_ignored(const unsigned char* t, int options) {
    for (;; ++t) {
      if ((options & WILD_SKIP_BLANKS) && (*t == ' ' || *t == '\t')) continue;
      if (skipped_punctuation(*t, options)) continue;
      return t;
    }
  }

  // With the text used up, what is left of the pattern must match nothing.
  bool rest_matches_empty(const unsigned char* p) const {
    if (!extended_) return p[0] == '*' && !p[1];
    for (;;) {
      if (*p == '+') {
        ++p;
      } else if (p[0] == '/' && p[1] && std::strchr("sBwcCnNxX", p[1])) {
        p += 2;
      } else {
        return !*p || (p[0] == '*' && !p[1]);
      }
    }
  }

  bool escape(unsigned e, const unsigned char*& t, int& options) {
    switch (e) {
      case '/':
        t = skip_line_ends(t, options);
        if (*t != '/') return false;
        ++t;
        return true;
      case 'B':
        if (options & (WILD_SKIP_NON_ALNUM | WILD_SKIP_PUNCTUATION))
          while (skipped_punctuation(*t, options)) ++t;
        if (!*t) return true;
        if (!std::strchr("])}!?>'\"-& \t,.:;/", *t)) return false;
        ++t;
        return true;
      case 'b':
        if (t == text_start_) return true;
        if (!*t) return false;
        if (!(options & kStarAtStart) && !std::strchr("[{('\"#*- \t", *t)) return false;
        ++t;
        return true;
      case 'W':
        if (!is_white(*t)) return false;
        [[fallthrough]];
      case 'w':
        while (is_white(*t)) ++t;
        return true;
      case 'h':
        if (capture_) *capture_ = reinterpret_cast<const char*>(t);
        return true;
      case 'c':
      case 'C': options ^= WILD_NOCASE; return true;
      case 'n':
      case 'N': options ^= WILD_SKIP_LINE_ENDS; return true;
      case 's': options ^= WILD_SKIP_BLANKS; return true;
      case 'x': options ^= WILD_SKIP_NON_ALNUM; return true;
      case 'X': options ^= WILD_SKIP_PUNCTUATION; return true;
      default: return true;
    }
  }

  bool extended_;
  const unsigned char* text_start_;
  const char** capture_;
};

const unsigned char* bytes(const char* s) { return reinterpret_cast<const unsigned char*>(s); }

}  // namespace

int parse_char_class(CharClass set, const char** position) {
  const unsigned char* p = bytes(*position);
  std::memset(set, 0, sizeof(CharClass));
  if (*p == '^') {
    std::memset(set, 0xFF, sizeof(CharClass));
    toggle(set, '^');  // listed like any other character
    ++p;
  }
  int previous = -1;  // last single character listed
  bool after_range = false;
  while (*p != ']') {
    if (!*p) return 0;
    unsigned c = *p++;
    if (c == '-' && (previous < 0 || after_range)) return 0;
    if (c == '-' && *p != ']') {
      unsigned to = *p++;
      if (to == '\\') to = *p++;
      if (!to) return 0;
      for (unsigned x = previous + 1; x <= to; ++x) toggle(set, x);
      after_range = true;
      continue;
    }
    if (c == '\\') {
      c = *p++;
      if (!c) return 0;
    }
    toggle(set, c);
    previous = static_cast<int>(c);
    after_range = false;
  }
  *position = reinterpret_cast<const char*>(p);
  return 1;
}

int class_has_char(const CharClass set, int c) {
  c &= 0xFF;
  return set[c >> 3] & (1u << (c & 7));
}

int match_simple(const char* pattern, const char* text) {
  if (!pattern || !text) return 0;
  return Matcher(false, bytes(text), nullptr).match(bytes(pattern), bytes(text), WILD_NOCASE, {}, 0);
}

int match_extended(const char* pattern, const char* text, const char** capture, int options) {
  if (!pattern || !text) return 0;
  options &= ~(kInStar | kStarAtStart);
  return Matcher(true, bytes(text), capture).match(bytes(pattern), bytes(text), options, {}, 0);
}

int match_extended_nocase(const char* pattern, const char* text) {
  return match_extended(pattern, text, nullptr, WILD_NOCASE);
}

int match_wildcard(const char* pattern, const char* text) {
  return extended_wildcards ? match_extended(pattern, text, nullptr, WILD_NOCASE) : match_simple(pattern, text);
}

int has_wildcards(const char* text) {
  if (!text) return 0;
  return std::strpbrk(text, "*?+") || (std::strchr(text, '[') && std::strchr(text, ']'));
}
