// The character-set converter's entry points as the suite binds them by
// name at run time: GNU libiconv's names, C calling convention.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define ICONV_CALL __cdecl
#else
#define ICONV_CALL
#endif

using iconv_handle = void*;

using LibiconvOpenFn = iconv_handle(ICONV_CALL*)(const char* to_code, const char* from_code);
using LibiconvFn = size_t(ICONV_CALL*)(iconv_handle cd, char** in, size_t* in_left, char** out, size_t* out_left);
using LibiconvCloseFn = int(ICONV_CALL*)(iconv_handle cd);
using LibiconvCanonicalizeFn = const char*(ICONV_CALL*)(const char* name);
// Resolved by some loaders beside the four above, never called.
using IconvGetLastErrorFn = int(ICONV_CALL*)();
using LocaleCharsetFn = const char*(ICONV_CALL*)();

constexpr const char* ICONV_DLL_NAME = "iconv.dll";
constexpr const char* ICONV_OPEN_NAME = "libiconv_open";
constexpr const char* ICONV_CONVERT_NAME = "libiconv";
constexpr const char* ICONV_CLOSE_NAME = "libiconv_close";

inline iconv_handle iconv_failed_handle() { return reinterpret_cast<iconv_handle>(static_cast<intptr_t>(-1)); }
constexpr size_t ICONV_FAILED = static_cast<size_t>(-1);
