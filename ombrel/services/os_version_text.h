// The texts of the operating-system version: "Win" and a code, the numbers,
// the service pack and the processor width, from the facts the system gives.
#pragma once

#include <cstdint>
#include <string>

namespace StrTools {

struct TOsVersionFacts {
  uint32_t Platform = 0;  // 0 Win32s, 1 Windows 9x, 2 NT
  uint32_t Major = 0;
  uint32_t Minor = 0;
  uint32_t ServicePack = 0;   // major number
  uint32_t Architecture = 0;  // the system information's processor architecture
};

// "32s", "95", "98", "ME", "2K", "XP", "S3", "VI/S8", "70/S8", "NT" or empty.
std::u16string OsVersionCode(uint32_t platform, uint32_t major, uint32_t minor);
// " - 32bit", " - 64bit", " - MSIL" or " - ????".
std::u16string ArchitectureSuffix(uint32_t architecture);
// "major.minor" when numeric; else "Win" + code and the parts asked for.
std::u16string OsVersionText(const TOsVersionFacts& facts, bool numeric, bool with_version, bool with_service_pack,
                             bool with_architecture);
// Whether major.minor reaches version: both as major * 65,536 + minor, the
// parts split at the first '.'; a text without one is the minor alone
// ('6' is 0.6); an empty text is false.
bool VersionAtLeast(uint32_t major, uint32_t minor, const std::u16string& version);

}  // namespace StrTools
