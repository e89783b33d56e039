// The options file's loader and merge: any bytes load; what saving writes
// reads back with the values the program set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ombrel/value_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  size_t cut = bytes.find('\f');
  std::u16string user(bytes.begin(), bytes.begin() + (cut == std::string::npos ? bytes.size() : cut));
  std::u16string admin = cut == std::string::npos ? u"" : std::u16string(bytes.begin() + cut + 1, bytes.end());
  Ombrel::TValueList list;
  list.LoadFromText(user);
  list.OverrideValuesFromText(admin, Ombrel::ovrAdmin);
  list.WriteInt(u"Zoom", list.ReadInt(u"Zoom", 100));
  list.WriteBool(u"ShortInfo", {Ombrel::ovrNone, list.ReadBool(u"ShortInfo", true).Value});
  list.ReadSec(u"WantBL", Ombrel::secOff);
  Ombrel::TValueList again;
  again.LoadFromText(list.MergedText());
  if (again.ReadBool(u"ShortInfo", false).Value != list.ReadBool(u"ShortInfo", true).Value) std::abort();
  if (list.OverrideSource(u"Zoom") == Ombrel::ovrNone &&
      again.ReadInt(u"Zoom", 1).Value != list.ReadInt(u"Zoom", 2).Value)
    std::abort();
  return 0;
}
