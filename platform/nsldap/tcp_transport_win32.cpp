// TCP over Winsock. Each connection holds its own WSAStartup reference, so
// the library needs no set-up when it is loaded.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <string>

#include "platform/nsldap/transport.h"

namespace nsldap {
namespace {

// Takes over the socket and one WSAStartup reference. The destructor closes the socket before it
// gives the reference back, because Winsock calls need the library still started.
class WinsockTransport final : public Transport {
 public:
  explicit WinsockTransport(SOCKET s) : s_(s) {}
  ~WinsockTransport() override {
    ::closesocket(s_);
    ::WSACleanup();
  }

  bool send_all(const uint8_t* data, size_t size) override {
    while (size > 0) {
      // Winsock takes the length as an int, so larger buffers go out in pieces of at most 65536
      // bytes: 150000 bytes become 65536, 65536 and 18928 if each piece is accepted whole.
      int chunk = size > 0x10000 ? 0x10000 : static_cast<int>(size);
      int n = ::send(s_, reinterpret_cast<const char*>(data), chunk, 0);
      if (n <= 0) {
        return false;
      }
      data += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }

  ReceiveStatus receive(uint8_t* buffer, size_t capacity, int timeout_ms, size_t* received) override {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s_, &readable);
    // Split into seconds and microseconds: 1500 ms gives 1 and 500000. For a negative time-out a
    // null pointer is passed instead, and select waits without a limit.
    timeval tv{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
    int ready = ::select(0, &readable, nullptr, nullptr, timeout_ms < 0 ? nullptr : &tv);
    if (ready == 0) {
      return ReceiveStatus::timed_out;
    }
    if (ready == SOCKET_ERROR) {
      return ReceiveStatus::failed;
    }
    // Capped at 1 MiB to fit an int; bytes beyond that stay in the socket for the next call.
    int chunk = capacity > 0x100000 ? 0x100000 : static_cast<int>(capacity);
    int n = ::recv(s_, reinterpret_cast<char*>(buffer), chunk, 0);
    if (n == 0) {
      return ReceiveStatus::closed;
    }
    if (n == SOCKET_ERROR) {
      return ReceiveStatus::failed;
    }
    *received = static_cast<size_t>(n);
    return ReceiveStatus::data;
  }

 private:
  SOCKET s_;
};

SOCKET connect_one(const addrinfo* a, int timeout_ms) {
  SOCKET s = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
  if (s == INVALID_SOCKET) {
    return s;
  }
  // In non-blocking mode connect returns at once with WSAEWOULDBLOCK, which lets select bound the
  // wait.
  u_long non_blocking = 1;
  ::ioctlsocket(s, FIONBIO, &non_blocking);
  bool connected = ::connect(s, a->ai_addr, static_cast<int>(a->ai_addrlen)) == 0;
  if (!connected && ::WSAGetLastError() == WSAEWOULDBLOCK) {
    // Winsock reports a failed connect through the exception set, not the writable one. Without
    // the second set, a refused connection would be noticed only when the time-out ran out.
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_SET(s, &writable);
    FD_ZERO(&failed);
    FD_SET(s, &failed);
    timeval tv{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
    connected = ::select(0, nullptr, &writable, &failed, &tv) == 1 && FD_ISSET(s, &writable);
  }
  if (!connected) {
    ::closesocket(s);
    return INVALID_SOCKET;
  }
  // Back to blocking, because send_all takes any send error, would-block included, as a failure.
  non_blocking = 0;
  ::ioctlsocket(s, FIONBIO, &non_blocking);
  BOOL one = TRUE;
  ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one), sizeof one);
  return s;
}

}  // namespace

std::unique_ptr<Transport> tcp_connect(const std::string& host, int port, int timeout_ms) {
  WSADATA wsa;
  // From here each way out must account for this reference: the failure path below calls
  // WSACleanup, and on success the transport's destructor does.
  if (::WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
    return nullptr;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* found = nullptr;
  SOCKET s = INVALID_SOCKET;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) == 0) {
    // Stops at the first address that connects; timeout_ms applies to each attempt anew.
    for (const addrinfo* a = found; a && s == INVALID_SOCKET; a = a->ai_next) {
      s = connect_one(a, timeout_ms);
    }
    ::freeaddrinfo(found);
  }
  if (s == INVALID_SOCKET) {
    ::WSACleanup();
    return nullptr;
  }
  return std::make_unique<WinsockTransport>(s);
}

}  // namespace nsldap
