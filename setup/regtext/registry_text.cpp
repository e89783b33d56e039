#include "setup/regtext/registry_text.h"

#include <vector>

#include "base/win_handles.h"

std::optional<std::string> read_registry_text(HKEY key, const char* name, DWORD max_bytes) {
  std::vector<char> buffer(max_bytes + 1, '\0');
  DWORD type = 0;
  DWORD size = max_bytes;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return std::nullopt;
  buffer[size] = '\0';  // a stored value need not be terminated
  return std::string(buffer.data());
}

std::optional<std::string> read_registry_text_at(HKEY root, const char* path, const char* name, DWORD max_bytes) {
  RegistryKey key(open_registry_key(root, path));
  if (!key) return std::nullopt;
  return read_registry_text(key.get(), name, max_bytes);
}

HKEY open_registry_key(HKEY root, const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
  return key;
}

HKEY open_or_create_registry_key(HKEY root, const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path, 0, KEY_READ | KEY_WRITE, &key) == ERROR_SUCCESS) return key;
  if (RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS)
    return key;
  return nullptr;
}

bool write_registry_text(HKEY key, const char* name, const std::string& text) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}
