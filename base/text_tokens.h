// Quoted literals with backslash escapes, the token reader and the
// name/value splitter. Every routine that writes into a caller's buffer has
// a form that takes the buffer's size; the forms without a size are kept
// for callers whose buffer is known to hold the whole text.
#pragma once

#include <cstddef>

// get_token_ex flags
constexpr int TOKEN_EMPTY_FIELDS = 0x04;   // every separator ends a field
constexpr int TOKEN_SINGLE_QUOTES = 0x08;  // ' quotes as well as "

// split_name_value flags
constexpr int NV_BLANK_SEPARATES = 0x01;  // white space also ends the name
constexpr int NV_KEEP_TRAILING = 0x02;    // do not trim trailing white space
constexpr int NV_ONE_SEPARATOR = 0x04;    // a further separator belongs to the value
constexpr int NV_SINGLE_QUOTES = 0x08;    // ' quotes the value as well as "
constexpr int NV_NAME_ONLY = 0x10;        // a name without a value is accepted

// Writes text as "..." with \r, \n, \\ and \" escapes. out may be text.
// quote_string_n stores at most size - 1 characters (returns NULL when
// the result did not fit; out then holds a terminated prefix).
char* quote_string_n(char* out, size_t size, const char* text);
char* quote_string(char* out, const char* text);  // out: 2 * strlen(text) + 3 bytes

// Returns the position to continue from, 0 when no token was left, -1 for
// an unterminated quote or a size of 0 or less.
int get_token_n(const char* text, const char* separators, const char* terminators, char* out, int size, int position);
int get_token_ex_n(const char* text, const char* separators, const char* terminators, char* out, int size, int position,
                   int flags);
int get_token_ex(const char* text, const char* separators, const char* terminators, char* out, int position, int flags);
int get_token(const char* text, const char* separators, char* out, int position);

// Returns the offset where scanning stopped, 0 for an empty name or value,
// -1 for a malformed item. Names and values longer than their buffers are
// cut to size - 1 characters.
int split_name_value_n(const char* text, int start, char* name, size_t name_size, char* value, size_t value_size,
                       const char* separators, const char* terminators, int flags);
int split_name_value(const char* text, int start, char* name, char* value, const char* separators,
                     const char* terminators, int flags);
