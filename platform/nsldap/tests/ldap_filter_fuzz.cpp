// The filter parser on arbitrary text; what it accepts must be balanced BER
// that reads back as one element.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/nsldap/ber.h"
#include "platform/nsldap/ldap_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nsldap::ber::Writer w;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (nsldap::encode_filter(text, w)) {
    if (!w.balanced()) {
      std::abort();
    }
    nsldap::ber::Reader r(w.bytes().data(), w.bytes().size());
    if (!r.skip() || !r.at_end()) {
      std::abort();
    }
  }
  return 0;
}
