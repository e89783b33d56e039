#include "ombrel/services/os_version.h"

#include <windows.h>

#include "ombrel/services/os_version_text.h"
#include "ombrel/services/system_entries.h"

namespace StrTools {
namespace {

static_assert(sizeof(OSVERSIONINFOEXW) == 284 && sizeof(OSVERSIONINFOW) == 276, "the wide version records");

TOsVersionFacts ReadFacts() {
  TOsVersionFacts facts;
  OSVERSIONINFOEXW ex{};
  ex.dwOSVersionInfoSize = sizeof ex;
  if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&ex))) {
    facts.ServicePack = ex.wServicePackMajor;
  } else {
    // An old system refuses the extended record.
    ex = OSVERSIONINFOEXW{};
    ex.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&ex))) return facts;
  }
  facts.Platform = ex.dwPlatformId;
  facts.Major = ex.dwMajorVersion;
  facts.Minor = ex.dwMinorVersion;
  SYSTEM_INFO info{};
  if (auto native = SystemEntries().GetNativeSystemInfo) native(&info);
  else GetSystemInfo(&info);
  facts.Architecture = info.wProcessorArchitecture;
  return facts;
}

}  // namespace

std::u16string GetOsVersionText(bool numeric, bool with_version, bool with_service_pack, bool with_architecture) {
  return OsVersionText(ReadFacts(), numeric, with_version, with_service_pack, with_architecture);
}

bool IsOsVersionAtLeast(const std::u16string& version) {
  TOsVersionFacts facts = ReadFacts();
  return VersionAtLeast(facts.Major, facts.Minor, version);
}

}  // namespace StrTools

namespace WOW64 {

bool IsWow64() {
  BOOL wow64 = FALSE;
  auto entry = StrTools::SystemEntries().IsWow64Process;
  return entry && entry(GetCurrentProcess(), &wow64) && wow64;
}

}  // namespace WOW64
