// Host names from messages into the registered-domain cut: UTF-16 from the
// input's byte pairs. The cut is empty or a whole-label tail of the name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ombrel/services/domain_cut.h"
#include "ombrel/services/url_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const UrlLists::TDomainList* list = [] {
    auto* domains = new UrlLists::TDomainList;
    for (const char16_t* suffix : {u"co.uk", u"ab.test", u"cd.ab.test"}) domains->Add(suffix);
    return domains;
  }();
  std::u16string host;
  for (size_t i = 0; i + 1 < size; i += 2) host += static_cast<char16_t>(data[i] | data[i + 1] << 8);
  std::u16string name = UrlLists::DomainName(host);
  std::u16string cut = list->GetQueryString(host);
  if (name.empty() != cut.empty()) abort();
  if (cut.empty()) return 0;
  if (UrlLists::DomainName(cut) != cut) abort();  // a domain again, unchanged
  if (cut.size() > name.size() || name.compare(name.size() - cut.size(), cut.size(), cut) != 0) abort();
  if (cut.size() < name.size() && name[name.size() - cut.size() - 1] != u'.') abort();
  return 0;
}
