#include "platform/nsldap/ldap_protocol.h"

#include "platform/nsldap/ber.h"
#include "platform/nsldap/ldap_filter.h"

namespace nsldap {
namespace {

constexpr uint8_t kSimpleAuth = 0x80;
constexpr int32_t kVersion3 = 3;
constexpr int32_t kDerefNever = 0;

bool decode_entry(ber::Reader& content, Entry* entry) {
  ber::Reader attributes;
  if (!content.read_octets(&entry->dn) || !content.enter(ber::kSequence, &attributes)) {
    return false;
  }
  while (!attributes.at_end()) {
    ber::Reader attribute, values;
    Attribute& a = entry->attributes.emplace_back();
    if (!attributes.enter(ber::kSequence, &attribute) || !attribute.read_octets(&a.type) ||
        !attribute.enter(ber::kSet, &values)) {
      return false;
    }
    while (!values.at_end()) {
      if (!values.read_octets(&a.values.emplace_back())) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

std::vector<uint8_t> encode_bind_request(int32_t message_id, std::string_view dn, std::string_view password) {
  ber::Writer w;
  w.begin(ber::kSequence);
  w.add_integer(message_id);
  w.begin(op::kBindRequest);
  w.add_integer(kVersion3);
  w.add_octets(dn);
  w.add_octets(password, kSimpleAuth);
  w.end();
  w.end();
  return w.take();
}

std::vector<uint8_t> encode_search_request(int32_t message_id, const SearchParams& p) {
  ber::Writer w;
  w.begin(ber::kSequence);
  w.add_integer(message_id);
  w.begin(op::kSearchRequest);
  w.add_octets(p.base);
  w.add_integer(p.scope, ber::kEnumerated);
  w.add_integer(kDerefNever, ber::kEnumerated);
  w.add_integer(p.size_limit);
  w.add_integer(p.time_limit);
  w.add_boolean(p.types_only);
  if (!encode_filter(p.filter, w)) {
    return {};
  }
  w.begin(ber::kSequence);
  if (p.attributes) {
    for (std::string_view a : *p.attributes) {
      w.add_octets(a);
    }
  }
  w.end();
  w.end();
  w.end();
  return w.take();
}

std::vector<uint8_t> encode_unbind_request(int32_t message_id) {
  ber::Writer w;
  w.begin(ber::kSequence);
  w.add_integer(message_id);
  w.begin(op::kUnbindRequest);
  w.end();
  w.end();
  return w.take();
}

bool decode_response(const uint8_t* data, size_t size, Response* out) {
  ber::Reader outer(data, size), message, content;
  uint8_t tag;
  if (!outer.enter(ber::kSequence, &message) || !outer.at_end() || !message.read_integer(&out->message_id) ||
      out->message_id < 0 || !message.next(&tag, &content)) {
    return false;
  }
  out->op = tag;
  if (tag == op::kBindResponse || tag == op::kSearchDone) {
    std::string_view matched_dn, diagnostic;
    return content.read_integer(&out->result_code, ber::kEnumerated) && content.read_octets(&matched_dn) &&
           content.read_octets(&diagnostic);
  }
  if (tag == op::kSearchEntry) {
    return decode_entry(content, &out->entry);
  }
  return true;
}

}  // namespace nsldap
