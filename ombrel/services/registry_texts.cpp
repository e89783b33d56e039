#include "ombrel/services/registry_texts.h"

#include <vector>

#include "ombrel/services/win_text.h"

namespace StrTools {
namespace {

TRegKey Open(HKEY root, const std::u16string& path, REGSAM access) {
  HKEY key = nullptr;
  return TRegKey(RegOpenKeyExW(root, W(path), 0, access, &key) == ERROR_SUCCESS ? key : nullptr);
}

const wchar_t* ValueName(const std::u16string& name) { return name.empty() ? nullptr : W(name); }

bool Write(HKEY root, const std::u16string& path, const std::u16string& name, DWORD type, const void* data,
           DWORD size) {
  TRegKey key = Open(root, path, KEY_SET_VALUE);
  return key &&
         RegSetValueExW(key.get(), ValueName(name), 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

}  // namespace

TRegKey RegOpenRead(HKEY root, const std::u16string& path) { return Open(root, path, KEY_READ); }

DWORD RegValueType(HKEY root, const std::u16string& path, const std::u16string& name) {
  TRegKey key = RegOpenRead(root, path);
  DWORD type = 0;
  if (!key || RegQueryValueExW(key.get(), ValueName(name), nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS) return 0;
  return type;
}

int32_t RegReadInt(HKEY root, const std::u16string& path, const std::u16string& name) {
  TRegKey key = RegOpenRead(root, path);
  DWORD type = 0, value = 0, size = sizeof value;
  if (!key || RegQueryValueExW(key.get(), ValueName(name), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
                  ERROR_SUCCESS)
    return 0;
  return type == REG_DWORD && size == sizeof value ? static_cast<int32_t>(value) : 0;
}

bool RegWriteInt(HKEY root, const std::u16string& path, const std::u16string& name, int32_t value) {
  DWORD data = static_cast<DWORD>(value);
  return Write(root, path, name, REG_DWORD, &data, sizeof data);
}

std::u16string RegReadStr(HKEY root, const std::u16string& path, const std::u16string& name) {
  TRegKey key = RegOpenRead(root, path);
  if (!key) return {};
  std::vector<BYTE> data;
  DWORD size = 0;
  LONG result = RegQueryValueExW(key.get(), ValueName(name), nullptr, nullptr, nullptr, &size);
  // The value may grow between the two calls.
  for (int attempt = 0; result == ERROR_SUCCESS && attempt < 4; ++attempt) {
    data.resize(size);
    DWORD got = size;
    result = RegQueryValueExW(key.get(), ValueName(name), nullptr, nullptr, data.data(), &got);
    if (result == ERROR_SUCCESS) {
      data.resize(got);
      break;
    }
    if (result == ERROR_MORE_DATA) {
      size = got;
      result = ERROR_SUCCESS;
    }
  }
  if (result != ERROR_SUCCESS) return {};
  std::u16string text(data.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  while (!text.empty() && text.back() == 0) text.pop_back();
  return text;
}

bool RegWriteStr(HKEY root, const std::u16string& path, const std::u16string& name, const std::u16string& value) {
  return Write(root, path, name, REG_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
}

int RegEnumBrowsers(HKEY root, const std::u16string& path, comp::TStringList* list) {
  if (!list) return 0;
  TRegKey key = RegOpenRead(root, path);
  if (!key) return 0;
  int before = list->Count();
  for (DWORD index = 0;; ++index) {
    wchar_t name[261];
    DWORD length = 261;
    LONG result = RegEnumKeyExW(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_MORE_DATA) continue;  // a name too long for any browser
    if (result != ERROR_SUCCESS) break;
    std::u16string text = U(name, length);
    // The name stays whole: it is the key of the browser's command.
    bool blank = true;
    for (char16_t c : text) blank = blank && c <= u' ';
    if (!blank) list->Add(text);
  }
  return list->Count() - before;
}

int32_t IniReadInt(const std::u16string& file, const std::u16string& section, const std::u16string& key) {
  return static_cast<int32_t>(GetPrivateProfileIntW(W(section), W(key), 0, W(file)));
}

std::u16string IniReadStr(const std::u16string& file, const std::u16string& section, const std::u16string& key) {
  std::vector<wchar_t> buffer(65536);
  DWORD n =
      GetPrivateProfileStringW(W(section), W(key), L"", buffer.data(), static_cast<DWORD>(buffer.size()), W(file));
  return U(buffer.data(), n);
}

}  // namespace StrTools
