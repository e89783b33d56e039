// A byte stream to the server: TCP over Winsock or POSIX sockets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace nsldap {

enum class ReceiveStatus { data, closed, failed, timed_out };

class Transport {
 public:
  virtual ~Transport() = default;
  // False when the connection is lost.
  virtual bool send_all(const uint8_t* data, size_t size) = 0;
  // Waits at most timeout_ms (negative: without a limit) for some bytes.
  virtual ReceiveStatus receive(uint8_t* buffer, size_t capacity, int timeout_ms, size_t* received) = 0;
};

// Connects to host:port within timeout_ms; null when no address answers.
std::unique_ptr<Transport> tcp_connect(const std::string& host, int port, int timeout_ms);

}  // namespace nsldap
