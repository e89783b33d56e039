/*
 * Looks for a library among the loaded modules first and builds a path only when it is not there.
 */
#include "ombrel/system_library.h"

namespace OmbrelSystem {

std::wstring SystemLibraryPath(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  // A result of MAX_PATH or more is the size needed, not a length written.
  if (length == 0 || length >= MAX_PATH) return {};
  std::wstring path(folder, length);
  if (path.back() != L'\\') path += L'\\';
  return path + name;
}

HMODULE LoadSystemLibrary(const wchar_t* name, bool* loaded) {
  if (loaded) *loaded = false;
  // This adds no reference, so loaded stays false and the caller has nothing to free.
  if (HMODULE module = GetModuleHandleW(name)) return module;
  std::wstring path = SystemLibraryPath(name);
  if (path.empty()) return nullptr;
  HMODULE module = LoadLibraryW(path.c_str());
  if (module && loaded) *loaded = true;
  return module;
}

}  // namespace OmbrelSystem
