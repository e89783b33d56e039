// Whole-text pattern matching. The simple syntax knows '*', '?', '+' and
// [classes] and ignores case; the extended syntax adds slash escapes for
// word boundaries, white space, a capture position and option switches.
#pragma once

#include <cstdint>

// Extended matcher options
constexpr int WILD_NOCASE = 0x01;
constexpr int WILD_SKIP_LINE_ENDS = 0x02;
constexpr int WILD_SKIP_BLANKS = 0x04;
constexpr int WILD_SKIP_NON_ALNUM = 0x20;
constexpr int WILD_SKIP_PUNCTUATION = 0x40;  // non-alphanumerics except ! @ |

// Selects the syntax match_wildcard uses; off (simple) by default.
extern int extended_wildcards;
void set_extended_wildcards(int on);

int match_wildcard(const char* pattern, const char* text);
int match_simple(const char* pattern, const char* text);
// capture (may be NULL) receives the text position reached at the escape h.
int match_extended(const char* pattern, const char* text, const char** capture, int options);
int match_extended_nocase(const char* pattern, const char* text);
int has_wildcards(const char* text);

using CharClass = uint8_t[32];
// Builds the set from the pattern position after '[' and leaves the
// position at ']'; 0 for a malformed class.
int parse_char_class(CharClass set, const char** position);
int class_has_char(const CharClass set, int c);
