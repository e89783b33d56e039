// One connection to a directory server: bind, search, unbind.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nsldap/ldap_protocol.h"
#include "platform/nsldap/message_reader.h"
#include "platform/nsldap/transport.h"

namespace nsldap {

// How long a bind may wait for its answer; the interface gives it no
// time-out of its own, and a silent server must not hang the caller.
constexpr int kBindTimeoutMs = 30000;
constexpr int kConnectTimeoutMs = 15000;

struct SearchOutcome {
  int code = 0;           // the server's result code, or a library code
  bool answered = false;  // a SearchResultDone arrived
  std::vector<Entry> entries;
};

class Session {
 public:
  explicit Session(std::unique_ptr<Transport> transport);

  // The server's result code, or LDAP_SERVER_DOWN / LDAP_TIMEOUT /
  // LDAP_DECODING_ERROR.
  int simple_bind(std::string_view dn, std::string_view password, int timeout_ms = kBindTimeoutMs);
  // timeout_ms < 0: wait without a limit.
  SearchOutcome search(const SearchParams& params, int timeout_ms);
  // Sends the unbind request and closes; false when it could not be sent.
  bool unbind();

 private:
  int32_t next_id();
  bool send(const std::vector<uint8_t>& request);
  // Reads until the response of `id`, handing search entries to `entries`;
  // returns the library code when the answer does not come.
  int await(int32_t id, uint8_t final_op, const MessageReader::Deadline& deadline, Response* final,
            std::vector<Entry>* entries);
  void drop_connection();

  std::unique_ptr<Transport> transport_;
  std::unique_ptr<MessageReader> reader_;
  int32_t last_id_ = 0;
};

}  // namespace nsldap
