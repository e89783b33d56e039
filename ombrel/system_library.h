// System libraries loaded by their full path in the system directory, so a
// file of the same name beside the host program is never taken instead.
#pragma once

#include <windows.h>

#include <string>

namespace OmbrelSystem {

// "<system directory>\<name>"; empty when the folder cannot be read.
std::wstring SystemLibraryPath(const wchar_t* name);
// The module when it is already loaded (found by its bare name), else
// loaded from the system directory; loaded is set when this call loaded it.
HMODULE LoadSystemLibrary(const wchar_t* name, bool* loaded = nullptr);

}  // namespace OmbrelSystem
