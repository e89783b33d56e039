// Plain search under a case folding, shared by the OEM and ANSI forms.
#pragma once

// First position where pattern matches under fold on both sides; text for
// an empty pattern; NULL when there is none.
template <class Fold>
const char* find_text_folded(const char* text, const char* pattern, Fold fold) {
  if (!text || !pattern) return nullptr;
  if (!*pattern) return text;
  for (const char* start = text; *start; ++start) {
    const char* t = start;
    const char* p = pattern;
    while (*t && *p && fold(static_cast<unsigned char>(*t)) == fold(static_cast<unsigned char>(*p))) {
      ++t;
      ++p;
    }
    if (!*p) return start;
  }
  return nullptr;
}
