// Cuts the byte stream from the server into whole LDAP messages.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/nsldap/transport.h"

namespace nsldap {

enum class ReadStatus { message, closed, timed_out, malformed };

class MessageReader {
 public:
  using Deadline = std::optional<std::chrono::steady_clock::time_point>;

  explicit MessageReader(Transport& transport) : transport_(transport) {}

  // The next message; `data`/`size` stay valid until the next call.
  // A message that is not a SEQUENCE or claims more than the size cap is
  // malformed before any of its content is read.
  ReadStatus next(const Deadline& deadline, const uint8_t** data, size_t* size);

 private:
  Transport& transport_;
  std::vector<uint8_t> buffer_;
  size_t start_ = 0;  // first byte not yet handed out
  size_t end_ = 0;    // end of the bytes received
};

}  // namespace nsldap
