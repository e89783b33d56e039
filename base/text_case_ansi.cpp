#include "base/text_case_ansi.h"

#include <windows.h>

#include "base/text_find.h"

namespace {

// Upper case of every byte under the ANSI code page.
struct AnsiUpper {
  unsigned char map[256];
  AnsiUpper() {
    char bytes[256];
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<char>(i);
    CharUpperBuffA(bytes + 1, 255);
    for (int i = 0; i < 256; ++i) map[i] = static_cast<unsigned char>(bytes[i]);
  }
};

const AnsiUpper& ansi_upper() {
  static const AnsiUpper table;
  return table;
}

}  // namespace

int char_upper_ansi(int c) { return ansi_upper().map[c & 0xFF]; }

int compare_nocase_ansi(const char* a, const char* b) {
  if (!a || !b) return a == b ? 0 : a ? 1 : -1;
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a, -1, b, -1) - CSTR_EQUAL;
}

const char* find_text_nocase_ansi(const char* text, const char* pattern) {
  return find_text_folded(text, pattern, char_upper_ansi);
}
