// The running system's version and processor width.
#pragma once

#include <string>

namespace StrTools {

// "6.1" when numeric, else "Win" and a code ("WinXP") with, as asked,
// " (5.1)", " SP 3" and the native system's width (" - 32bit").
std::u16string GetOsVersionText(bool numeric, bool with_version, bool with_service_pack, bool with_architecture);
// Whether the system's version reaches "major.minor".
bool IsOsVersionAtLeast(const std::u16string& version);

}  // namespace StrTools

namespace WOW64 {

// A 32-bit process on a 64-bit system; false without the entry.
bool IsWow64();

}  // namespace WOW64
