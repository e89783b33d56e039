// The host's base directory: the default value of the key
// Software\Velmora Mail\BaseDir, which the host writes. gwconfig and the
// installer look it up in different orders.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// HKCU's Software\Velmora Mail, or HKCR's only when HKCU has no such key;
// then the default value of its subkey BaseDir.
std::optional<std::string> gwconfig_base_dir(HKEY first = HKEY_CURRENT_USER, HKEY second = HKEY_CLASSES_ROOT);

// Software\Velmora Mail\BaseDir under HKCR, and under HKCU when that fails.
std::optional<std::string> installer_base_dir(HKEY first = HKEY_CLASSES_ROOT, HKEY second = HKEY_CURRENT_USER);
