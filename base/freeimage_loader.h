// The picture library, bound at run time by name. Every wrapper has the
// library's own name and arguments and answers a neutral value while its
// entry point is not bound (the normal case without FREEIMAGE.DLL).
#pragma once

#include <cstddef>

#include "base/freeimage_functions.h"

constexpr const char* FREEIMAGE_DLL_NAME = "FREEIMAGE.DLL";

// Loads FREEIMAGE.DLL from the directory (NULL: this module's directory)
// and binds every entry point it finds; 1 once loaded (also when names
// are missing), 0 when loading failed. Stays loaded.
int freeimage_load(const char* directory);
int freeimage_loaded();
// "directory\FREEIMAGE.DLL" with exactly one backslash.
char* freeimage_dll_path(char* out, size_t size, const char* directory);
int freeimage_function_count();

#define FI_DECLARE(result, name, bytes, parameters, arguments, neutral) result FreeImage_##name parameters;
FREEIMAGE_FUNCTIONS(FI_DECLARE)
#undef FI_DECLARE
