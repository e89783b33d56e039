// The HTML export's page copy and link parsing on arbitrary bytes: the copy
// holds every input byte in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "help/kvhelp_link.h"
#include "help/kvhelp_page_copy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string saved(reinterpret_cast<const char*>(data), size);
  std::string out = kvhelp_copy_page(saved, "k;w");
  size_t at = 0;
  for (char c : out)
    if (at < saved.size() && c == saved[at]) ++at;
  if (at != saved.size()) std::abort();
  kvhelp_link_query(saved.c_str());
  kvhelp_parse_link(saved.c_str());
  kvhelp_export_name_safe(saved);
  return 0;
}
