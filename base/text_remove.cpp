#include "base/text_remove.h"
#include "base/ascii_case.h"

#include <cctype>
#include <cstring>

namespace {

bool matches_at(const char* text, const char* pattern, bool case_sensitive) {
  for (; *pattern; ++text, ++pattern) {
    unsigned char t = *text, p = *pattern;
    if (!t) return false;
    if (case_sensitive ? t != p : ascii_lower(char(t)) != ascii_lower(char(p))) return false;
  }
  return true;
}

}  // namespace

char* remove_all_text(char* out, char* text, const char* pattern, int case_sensitive) {
  if (!text) return out;
  if (!out) out = text;
  size_t skip = pattern ? std::strlen(pattern) : 0;
  // Writing never overtakes reading, so compacting in place is safe.
  char* w = out;
  for (const char* r = text; *r;) {
    if (skip && matches_at(r, pattern, case_sensitive != 0)) {
      r += skip;
    } else {
      *w++ = *r++;
    }
  }
  *w = 0;
  return out;
}
