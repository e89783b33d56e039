#include "ombrel/services/os_version_text.h"

#include "ombrel/services/str_numbers.h"
#include "ombrel/services/str_search.h"

namespace StrTools {
namespace {

std::u16string Decimal(uint32_t n) { return DecimalText(n); }

}  // namespace

std::u16string OsVersionCode(uint32_t platform, uint32_t major, uint32_t minor) {
  switch (platform) {
    case 0: return u"32s";
    case 1: return minor == 0 ? u"95" : minor == 10 ? u"98" : minor == 90 ? u"ME" : u"";
    case 2:
      if (major == 5) return minor == 0 ? u"2K" : minor == 1 ? u"XP" : minor == 2 ? u"S3" : u"";
      if (major == 6) return minor == 0 ? u"VI/S8" : minor == 1 ? u"70/S8" : u"";
      return u"NT";
    default: return u"";
  }
}

std::u16string ArchitectureSuffix(uint32_t architecture) {
  if (architecture <= 5) return u" - 32bit";
  if (architecture == 6 || architecture == 7 || architecture == 9 || architecture == 10) return u" - 64bit";
  if (architecture == 8) return u" - MSIL";
  return u" - ????";
}

std::u16string OsVersionText(const TOsVersionFacts& facts, bool numeric, bool with_version, bool with_service_pack,
                             bool with_architecture) {
  if (numeric) return Decimal(facts.Major) + u"." + Decimal(facts.Minor);
  std::u16string out = u"Win" + OsVersionCode(facts.Platform, facts.Major, facts.Minor);
  if (with_version) out += u" (" + Decimal(facts.Major) + u"." + Decimal(facts.Minor) + u")";
  if (with_service_pack) out += u" SP " + Decimal(facts.ServicePack);
  if (with_architecture) out += ArchitectureSuffix(facts.Architecture);
  return out;
}

bool VersionAtLeast(uint32_t major, uint32_t minor, const std::u16string& version) {
  if (version.empty()) return false;
  int dot = CharPos(u'.', version);
  int64_t wanted = int64_t{IntBeforePos(version, dot)} * 65536 + IntAfterPos(version, dot);
  return int64_t{major} * 65536 + minor >= wanted;
}

}  // namespace StrTools
