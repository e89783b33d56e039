// Text between a code page's bytes and UTF-16, through the system's
// conversion: the one place the suite calls MultiByteToWideChar and
// WideCharToMultiByte for whole texts. Header-only, so the platform
// stand-ins use it without linking the base library.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Bytes in `code_page` as UTF-16; empty when nothing converts (with
// MB_ERR_INVALID_CHARS in `flags`, also when a byte sequence is invalid).
inline std::wstring to_wide_text(std::string_view bytes, UINT code_page = CP_ACP, DWORD flags = 0) {
  if (bytes.empty()) return {};
  const int length = static_cast<int>(bytes.size());
  const int n = MultiByteToWideChar(code_page, flags, bytes.data(), length, nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(code_page, flags, bytes.data(), length, out.data(), n);
  return out;
}

inline std::u16string to_u16_text(std::string_view bytes, UINT code_page = CP_ACP) {
  std::wstring wide = to_wide_text(bytes, code_page);
  return std::u16string(reinterpret_cast<const char16_t*>(wide.data()), wide.size());
}

// UTF-16 as bytes in `code_page`; empty when nothing converts. `lossy`
// (not for UTF-8, which has a form for everything) says whether a character
// had no form in the code page and became its default character.
inline std::string from_wide_text(std::wstring_view text, UINT code_page = CP_ACP, DWORD flags = 0,
                                  BOOL* lossy = nullptr) {
  if (lossy) *lossy = FALSE;
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(code_page, flags, text.data(), length, nullptr, 0, nullptr, lossy);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(code_page, flags, text.data(), length, out.data(), n, nullptr, nullptr);
  return out;
}

inline std::string from_u16_text(std::u16string_view text, UINT code_page = CP_ACP, DWORD flags = 0,
                                 BOOL* lossy = nullptr) {
  return from_wide_text(std::wstring_view(reinterpret_cast<const wchar_t*>(text.data()), text.size()), code_page, flags,
                        lossy);
}
