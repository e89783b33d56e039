// LDAPv3 messages (RFC 4511): the requests we send and the responses we read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nsldap {

namespace op {
constexpr uint8_t kBindRequest = 0x60;
constexpr uint8_t kBindResponse = 0x61;
constexpr uint8_t kUnbindRequest = 0x42;
constexpr uint8_t kSearchRequest = 0x63;
constexpr uint8_t kSearchEntry = 0x64;
constexpr uint8_t kSearchDone = 0x65;
constexpr uint8_t kSearchReference = 0x73;
}  // namespace op

struct Attribute {
  std::string type;
  std::vector<std::string> values;
};

struct Entry {
  std::string dn;
  std::vector<Attribute> attributes;
};

struct SearchParams {
  std::string_view base;
  int scope = 2;
  std::string_view filter;
  const std::vector<std::string_view>* attributes = nullptr;  // null: all
  bool types_only = false;
  int32_t size_limit = 0;
  int32_t time_limit = 0;  // seconds, 0 = none
};

std::vector<uint8_t> encode_bind_request(int32_t message_id, std::string_view dn, std::string_view password);
// Empty when the filter is not well-formed.
std::vector<uint8_t> encode_search_request(int32_t message_id, const SearchParams& params);
std::vector<uint8_t> encode_unbind_request(int32_t message_id);

// One response. Only the parts of the operations we take are decoded:
// the result code of LDAPResult operations and the entry of a search entry;
// other operations (references, extended responses) are checked no further
// than their tag.
struct Response {
  int32_t message_id = 0;
  uint8_t op = 0;
  int32_t result_code = 0;
  Entry entry;
};

// `data` holds exactly one LDAPMessage, header included.
bool decode_response(const uint8_t* data, size_t size, Response* out);

}  // namespace nsldap
