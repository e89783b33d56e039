// The framing that cuts server messages from the stream, and the decoder of
// each message, on arbitrary bytes arriving in arbitrary pieces.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/nsldap/ldap_protocol.h"
#include "platform/nsldap/message_reader.h"

namespace {

// Hands the input out in pieces whose sizes the input's first byte picks.
class ReplayTransport final : public nsldap::Transport {
 public:
  ReplayTransport(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool send_all(const uint8_t*, size_t) override { return true; }
  nsldap::ReceiveStatus receive(uint8_t* buffer, size_t capacity, int, size_t* received) override {
    if (pos_ >= size_) {
      return nsldap::ReceiveStatus::closed;
    }
    size_t piece = std::min({capacity, size_ - pos_, static_cast<size_t>(1 + (size_ > 0 ? data_[0] % 97 : 0))});
    std::memcpy(buffer, data_ + pos_, piece);
    pos_ += piece;
    *received = piece;
    return nsldap::ReceiveStatus::data;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReplayTransport transport(data, size);
  nsldap::MessageReader reader(transport);
  const uint8_t* message;
  size_t length;
  while (reader.next(std::nullopt, &message, &length) == nsldap::ReadStatus::message) {
    nsldap::Response r;
    nsldap::decode_response(message, length, &r);
  }
  return 0;
}
