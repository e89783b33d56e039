// TCP for the native build, where the tests run under the sanitizers.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/nsldap/transport.h"

namespace nsldap {
namespace {

// Owns the descriptor from construction on and closes it when destroyed.
class PosixTransport final : public Transport {
 public:
  explicit PosixTransport(int fd) : fd_(fd) {}
  ~PosixTransport() override { ::close(fd_); }

  bool send_all(const uint8_t* data, size_t size) override {
    while (size > 0) {
      // The kernel may take fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns a write
      // to a closed peer into an error return; otherwise SIGPIPE would by default end the process.
      ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0) {
        return false;
      }
      data += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }

  ReceiveStatus receive(uint8_t* buffer, size_t capacity, int timeout_ms, size_t* received) override {
    pollfd p{fd_, POLLIN, 0};
    int ready;
    do {
      // A negative timeout_ms makes poll wait without a limit, which is what the reader passes
      // when it has no deadline.
      ready = ::poll(&p, 1, timeout_ms);
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) {
      return ReceiveStatus::timed_out;
    }
    if (ready < 0) {
      return ReceiveStatus::failed;
    }
    ssize_t n;
    do {
      n = ::recv(fd_, buffer, capacity, 0);
    } while (n < 0 && errno == EINTR);
    // Zero bytes means the peer has closed its side. Callers must pass a capacity above 0, or an
    // empty read would look the same.
    if (n == 0) {
      return ReceiveStatus::closed;
    }
    if (n < 0) {
      return ReceiveStatus::failed;
    }
    *received = static_cast<size_t>(n);
    return ReceiveStatus::data;
  }

 private:
  int fd_;
};

// A non-blocking connect bounded by timeout_ms; the socket is blocking after.
int connect_one(const addrinfo* a, int timeout_ms) {
  int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
  if (fd < 0) {
    return -1;
  }
  // Kept so that the socket can be put back as it was; send_all counts a would-block error as a
  // failure and so needs a blocking socket.
  int flags = ::fcntl(fd, F_GETFL);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
  if (rc < 0 && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof error;
    // A refused connection also wakes poll, so its return of 1 proves nothing alone; SO_ERROR
    // tells whether the connect succeeded.
    if (::poll(&p, 1, timeout_ms) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
      rc = 0;
    }
  }
  if (rc != 0) {
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, flags);
  // Sends small requests at once instead of letting the stack hold them back to merge with later
  // data.
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

}  // namespace

std::unique_ptr<Transport> tcp_connect(const std::string& host, int port, int timeout_ms) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
    return nullptr;
  }
  int fd = -1;
  // Tries the addresses in the resolver's order until one connects. The limit is per address: with
  // 15000 ms and two silent addresses the loop can take 30 seconds.
  for (const addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = connect_one(a, timeout_ms);
  }
  ::freeaddrinfo(found);
  if (fd < 0) {
    return nullptr;
  }
  return std::make_unique<PosixTransport>(fd);
}

}  // namespace nsldap
