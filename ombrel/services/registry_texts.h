// Registry and INI-file values as numbers and strings. No routine creates
// a key, and every key opened is closed on every path.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "base/unique_with.h"
#include "platform/components/string_list.h"

namespace StrTools {

// An opened key, closed however its scope ends.
using TRegKey = unique_with<HKEY__, RegCloseKey>;

// An empty name is the key's default value.
TRegKey RegOpenRead(HKEY root, const std::u16string& path);
DWORD RegValueType(HKEY root, const std::u16string& path, const std::u16string& name);  // 0 when missing
int32_t RegReadInt(HKEY root, const std::u16string& path, const std::u16string& name);  // 0 unless a DWORD
bool RegWriteInt(HKEY root, const std::u16string& path, const std::u16string& name, int32_t value);
// The data as UTF-16 text of whatever type: half the stored bytes, less the
// NULs at the end where there are any.
std::u16string RegReadStr(HKEY root, const std::u16string& path, const std::u16string& name);
bool RegWriteStr(HKEY root, const std::u16string& path, const std::u16string& name, const std::u16string& value);
// Adds the names of path's subkeys that are not blank; the number added.
int RegEnumBrowsers(HKEY root, const std::u16string& path, comp::TStringList* list);

int32_t IniReadInt(const std::u16string& file, const std::u16string& section, const std::u16string& key);
std::u16string IniReadStr(const std::u16string& file, const std::u16string& section, const std::u16string& key);

}  // namespace StrTools
