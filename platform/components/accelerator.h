// Whether a caption's accelerator ("&X") is the given character.
#pragma once

#include <windows.h>

#include <string>

namespace comp {

inline bool IsAccelerator(wchar_t ch, const std::wstring& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    if (caption[i + 1] == L'&') {
      ++i;
      continue;
    }
    return CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(caption[i + 1]))) ==
           CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(ch)));
  }
  return false;
}

}  // namespace comp
