// String and path utilities of the controls kit, on NUL-terminated 8-bit
// text. White space is blank, tab, CR and LF. Output buffers are the
// caller's; each function says how much room it needs.
#pragma once

// Removes trailing white space in place; returns text.
char* trim_right(char* text);
// Removes trailing CR and LF in place; returns text.
char* strip_crlf(char* text);
// The first character that is not white space; characters above 127 stop.
const char* skip_blanks_kit(const char* text);
// Writes text in double quotes, a backslash before every backslash and
// quote; out needs 2 * strlen(text) + 3 bytes. Returns out.
char* quote_text(char* out, const char* text);
// From position, skips separators and copies the next token into out
// (which needs strlen(text) + 1 bytes). A quoted token ends at its closing
// quote, a backslash inside it takes the next character literally.
// Returns the position after the token, 0 when only separators are left,
// -1 when a quote is not closed.
int next_token(const char* text, const char* separators, char* out, int position);

enum : int {
  SKV_KEY_ENDS_AT_BLANK = 1,  // the key also ends at white space; an empty key before a separator is an error
  SKV_NO_TRIM = 2,
  SKV_KEEP_SEPARATORS = 4,  // only one separator is skipped between key and value
};
// Reads one "key <separator> value <terminator>" item from position; key and
// value each need strlen(text) + 1 bytes. A quoted value ends at its closing
// quote (backslash escapes) and the rest up to a terminator is ignored.
// Returns 0 when key and value are both empty, the position after the item,
// or -1 (an unclosed quote, or an empty key under SKV_KEY_ENDS_AT_BLANK).
int split_key_value(const char* text, int position, char* key, char* value, const char* separators,
                    const char* terminators, int flags);

// The file name after the last ':', '\' or '/' (the whole text without one).
const char* file_name_of(const char* path);
// The first '.' of the file name, or null when it has none.
const char* file_extension_of(const char* path);
