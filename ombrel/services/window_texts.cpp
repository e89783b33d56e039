#include "ombrel/services/window_texts.h"

#include <richedit.h>

#include <vector>

#include "ombrel/services/str_search.h"
#include "ombrel/services/system_entries.h"
#include "ombrel/services/win_text.h"

namespace StrTools {

std::u16string GetClassNameUpper(HWND window) {
  // A class name has at most 256 characters; the system refuses a buffer
  // of more than 32,767.
  std::vector<wchar_t> buffer(1024);
  int n = GetClassNameW(window, buffer.data(), static_cast<int>(buffer.size()));
  if (n <= 0) return {};
  CharUpperBuffW(buffer.data(), static_cast<DWORD>(n));
  return U(buffer.data(), static_cast<size_t>(n));
}

std::u16string GetWindowTextStr(HWND window) {
  int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  int n = GetWindowTextW(window, buffer.data(), length + 1);
  return n > 0 ? U(buffer.data(), static_cast<size_t>(n)) : std::u16string();
}

std::u16string GetMenuText(HMENU menu, UINT item, UINT flags) {
  int length = GetMenuStringW(menu, item, nullptr, 0, flags);
  if (length <= 0) return {};
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  int n = GetMenuStringW(menu, item, buffer.data(), length + 1, flags);
  return n > 0 ? U(buffer.data(), static_cast<size_t>(n)) : std::u16string();
}

std::u16string LoadResString(HINSTANCE module, UINT id) {
  std::vector<wchar_t> buffer(65536);
  int n = LoadStringW(module, id, buffer.data(), static_cast<int>(buffer.size()));
  return n > 0 ? U(buffer.data(), static_cast<size_t>(n)) : std::u16string();
}

std::u16string ExpandEnvStr(const std::u16string& s) {
  if (s.empty()) return {};
  DWORD room = static_cast<DWORD>(s.size()) + 1;
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::vector<wchar_t> buffer(room);
    DWORD n = ExpandEnvironmentStringsW(W(s), buffer.data(), room);
    if (n == 0) return {};
    if (n <= room) return U(buffer.data());
    room = n;  // the size it needs, its NUL included
  }
  return {};
}

std::u16string RtfToPlainText(const std::u16string& s) {
  if (s.size() < 5 || UpperText(s.substr(0, 5)) != u"{\\RTF" || !SystemEntries().RichEditClass) return s;
  HWND edit = CreateWindowExW(0, L"RICHEDIT", nullptr, ES_MULTILINE, 0, 0, 0, 0, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  if (!edit) return s;
  SendMessageW(edit, EM_EXLIMITTEXT, 0, 2147483647);
  SetWindowTextW(edit, W(s));
  std::u16string text = GetWindowTextStr(edit);
  DestroyWindow(edit);
  return text;
}

}  // namespace StrTools
