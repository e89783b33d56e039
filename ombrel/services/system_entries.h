// The optional system libraries and entries the service units use, bound
// once per process on first use (never under the loader lock): a missing
// one leaves its routine in its fallback.
#pragma once

#include <windows.h>

namespace StrTools {

using TIdnToUnicode = int(WINAPI*)(DWORD flags, const wchar_t* ascii, int ascii_length, wchar_t* unicode,
                                   int unicode_room);
using TIdnToAscii = int(WINAPI*)(DWORD flags, const wchar_t* unicode, int unicode_length, wchar_t* ascii,
                                 int ascii_room);
using TIsWow64Process = BOOL(WINAPI*)(HANDLE process, BOOL* wow64);
using TGetNativeSystemInfo = void(WINAPI*)(SYSTEM_INFO* info);
using TLockSetForegroundWindow = BOOL(WINAPI*)(UINT code);
using TGetProcessDEPPolicy = BOOL(WINAPI*)(HANDLE process, DWORD* flags, BOOL* permanent);
using TSetProcessDEPPolicy = BOOL(WINAPI*)(DWORD flags);
using TGetSystemDEPPolicy = int(WINAPI*)();

struct TSystemEntries {
  bool RichEditClass = false;            // Riched32.dll is loaded: the "RICHEDIT" class exists
  TIdnToUnicode IdnToUnicode = nullptr;  // Normaliz.dll
  TIdnToAscii IdnToAscii = nullptr;
  TIsWow64Process IsWow64Process = nullptr;  // kernel32
  TGetNativeSystemInfo GetNativeSystemInfo = nullptr;
  TGetProcessDEPPolicy GetProcessDEPPolicy = nullptr;
  TSetProcessDEPPolicy SetProcessDEPPolicy = nullptr;
  TGetSystemDEPPolicy GetSystemDEPPolicy = nullptr;
  TLockSetForegroundWindow LockSetForegroundWindow = nullptr;  // user32
};

TSystemEntries SystemEntries();

// Test seam: how Riched32.dll and Normaliz.dll are loaded (nullptr:
// LoadLibraryW). The entries are bound again at the next use; libraries
// once loaded are never freed.
using TLibraryLoader = HMODULE (*)(const wchar_t* name);
void SetSystemLibraryLoader(TLibraryLoader loader);

}  // namespace StrTools
