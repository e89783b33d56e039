// The whois answer tests and the cache folder rules over any text: a
// folder name that passes never leaves its folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ombrel/settings_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string normal = Ombrel::NormaliseLineEnds(bytes);
  if (Ombrel::NormaliseLineEnds(normal) != normal) std::abort();
  if (Ombrel::IsTopLevelDomainAnswer(bytes) != Ombrel::IsTopLevelDomainAnswer(normal)) std::abort();
  // The packed date: later times pack higher; a time is as old as itself.
  if (size >= 6) {
    int year = 1980 + data[0] % 128, month = 1 + data[1] % 12, day = 1 + data[2] % 28;
    int hour = data[3] % 24, minute = data[4] % 60, second = data[5] % 60;
    uint32_t packed = Ombrel::PackedDosDateTime(year, month, day, hour, minute, second);
    uint32_t later = Ombrel::PackedDosDateTime(year, month, day + 1, hour, minute, second);
    if (later <= packed || !Ombrel::IsWipeAge(packed, packed, 0) || !Ombrel::IsWipeAge(later, packed, 1) ||
        Ombrel::IsWipeAge(packed, later, 0))
      std::abort();
  }
  std::u16string text(bytes.begin(), bytes.end());
  if (Ombrel::WebWhoisAnswer(text).size() > text.size()) std::abort();
  std::u16string folder = Ombrel::JoinCacheFolder(u"C:\\Root", text);
  if (!folder.empty()) {
    if (!Ombrel::IsCacheFolder(folder, text)) std::abort();
    if (folder.find(u"..") != std::u16string::npos || folder.find(u'/') != std::u16string::npos) std::abort();
    if (folder.find(u':', 2) != std::u16string::npos) std::abort();
  }
  return 0;
}
