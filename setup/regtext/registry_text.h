// Text values in the registry, as the setup tools store them: REG_SZ only,
// read into a buffer one byte larger than allowed and terminated, written
// with the terminating zero.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The key that holds the product's values, under HKCU and HKCR.
constexpr const char* product_key = "Software\\Velmora Mail";

// The REG_SZ value `name` ("" or nullptr: the default value) of an open key,
// at most max_bytes long with its zero; anything else is no value.
std::optional<std::string> read_registry_text(HKEY key, const char* name, DWORD max_bytes = 256);

// The same of the key root\path, opened for the read and closed again.
std::optional<std::string> read_registry_text_at(HKEY root, const char* path, const char* name, DWORD max_bytes = 256);

// Opens root\path for reading; nullptr when it cannot be opened.
HKEY open_registry_key(HKEY root, const char* path);
// Opens root\path for writing, creating it when it cannot be opened.
HKEY open_or_create_registry_key(HKEY root, const char* path);

bool write_registry_text(HKEY key, const char* name, const std::string& text);
