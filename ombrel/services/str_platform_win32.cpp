#include <windows.h>
#include <shlwapi.h>

#include <climits>

#include "ombrel/services/str_platform.h"

namespace StrTools {

std::string ToAnsi(const std::u16string& s) {
  if (s.empty() || s.size() > INT_MAX) return {};
  auto wide = reinterpret_cast<const wchar_t*>(s.data());
  int n = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(n, '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::u16string FromAnsi(const std::string& s) {
  if (s.empty() || s.size() > INT_MAX) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  if (n <= 0) return {};
  std::u16string out(n, u'\0');
  MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), reinterpret_cast<wchar_t*>(out.data()), n);
  return out;
}

unsigned AnsiCodePage() { return GetACP(); }

// CharUpperBuff takes a DWORD count: long texts go in pieces.
void UpperBuf(char16_t* text, size_t length) {
  while (length) {
    DWORD n = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
    CharUpperBuffW(reinterpret_cast<wchar_t*>(text), n);
    text += n;
    length -= n;
  }
}

void UpperBufA(char* text, size_t length) {
  while (length) {
    DWORD n = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
    CharUpperBuffA(text, n);
    text += n;
    length -= n;
  }
}

bool IsLeadByteA(uint8_t byte) { return IsDBCSLeadByte(byte) != FALSE; }

bool SameTextLocaleA(const char* a, size_t a_length, const char* b, size_t b_length, bool ignore_case) {
  if (a_length > INT_MAX || b_length > INT_MAX) return false;
  return CompareStringA(LOCALE_USER_DEFAULT, ignore_case ? NORM_IGNORECASE : 0, a, static_cast<int>(a_length), b,
                        static_cast<int>(b_length)) == CSTR_EQUAL;
}

bool HashBytes(const void* data, size_t length, uint8_t* out, size_t out_length) {
  if (length > 0xFFFFFFFFu || out_length == 0 || out_length > 256) return false;
  return SUCCEEDED(HashData(static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(length), out,
                            static_cast<DWORD>(out_length)));
}

}  // namespace StrTools
