// The decoder of server responses, and the framing that cuts them from the
// stream, on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "ber.h"
#include "ldap_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nsldap::ber::Header h;
  if (nsldap::ber::read_header(data, size, &h) == nsldap::ber::HeaderStatus::complete &&
      h.header_size + h.content_size <= size) {
    nsldap::Response r;
    nsldap::decode_response(data, h.header_size + h.content_size, &r);
  }
  nsldap::Response whole;
  nsldap::decode_response(data, size, &whole);
  return 0;
}
