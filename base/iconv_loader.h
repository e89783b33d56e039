// Character-set conversion through iconv.dll, bound at run time from the
// directory of the module that links this library. Without it every
// conversion copies the text unconverted.
#pragma once

#include "platform/iconv/iconv_abi.h"

constexpr const char* ICONV_DEFAULT_TARGET = "UCS-2-INTERNAL";
constexpr int ICONV_BUFFER_SIZE = 4096;  // output room of one conversion

int iconv_load();  // 1 when all three entry points were found
// The same from a given directory (tests, and callers that ship it elsewhere).
int iconv_load_from(const char* directory);
int iconv_unload();  // 1
int iconv_loaded();

// Forward to the bound entry points; (iconv_handle)-1, (size_t)-1 or -1 when not bound.
iconv_handle iconv_open_bound(const char* to_code, const char* from_code);
size_t iconv_bound(iconv_handle cd, char** in, size_t* in_left, char** out, size_t* out_left);
int iconv_close_bound(iconv_handle cd);

// Converts text from source to target (NULL: UCS-2-INTERNAL); a set whose
// name begins with "UCS" is 16-bit text and its result counts 16-bit units.
// The result is the output's length; on failure out holds the text
// unconverted and the result is 0 (translit) or -1.
int convert_charset_translit(char* out, int out_size, const char* text, const char* target, const char* source);
int convert_charset(char* out, int out_size, const char* text, const char* target, const char* source);
