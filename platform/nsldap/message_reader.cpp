#include "platform/nsldap/message_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/nsldap/ber.h"

namespace nsldap {
namespace {

constexpr size_t kReceiveChunk = 64 * 1024;

int remaining_ms(const MessageReader::Deadline& deadline) {
  if (!deadline) {
    return -1;
  }
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

ReadStatus MessageReader::next(const Deadline& deadline, const uint8_t** data, size_t* size) {
  for (;;) {
    size_t available = end_ - start_;
    if (available > 0) {
      ber::Header h;
      switch (ber::read_header(buffer_.data() + start_, available, &h)) {
        case ber::HeaderStatus::malformed: return ReadStatus::malformed;
        case ber::HeaderStatus::complete:
          if (h.tag != ber::kSequence) {
            return ReadStatus::malformed;
          }
          if (available >= h.header_size + h.content_size) {
            *data = buffer_.data() + start_;
            *size = h.header_size + h.content_size;
            start_ += *size;
            return ReadStatus::message;
          }
          break;
        case ber::HeaderStatus::incomplete: break;
      }
    }
    // Keep only the unfinished message, then make room for the rest.
    if (start_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + start_, available);
      start_ = 0;
      end_ = available;
    }
    // Grown by what arrives, never by what a header claims.
    if (buffer_.size() - end_ < kReceiveChunk) {
      buffer_.resize(std::max(buffer_.size() * 2, end_ + kReceiveChunk));
    }
    // Checked before each read, not only while the line is silent: a server
    // that never stops sending must not outlast the time-out either.
    if (deadline && std::chrono::steady_clock::now() >= *deadline) {
      return ReadStatus::timed_out;
    }
    int timeout = remaining_ms(deadline);
    size_t got = 0;
    switch (transport_.receive(buffer_.data() + end_, buffer_.size() - end_, timeout, &got)) {
      case ReceiveStatus::data: end_ += got; break;
      case ReceiveStatus::timed_out: return ReadStatus::timed_out;
      case ReceiveStatus::closed:
      case ReceiveStatus::failed: return ReadStatus::closed;
    }
  }
}

}  // namespace nsldap
