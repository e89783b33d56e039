#include "platform/httpcli/http_client.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <memory>

#include "platform/httpcli/http_response.h"

namespace httpcli {
namespace {

constexpr size_t kMaxHead = 64 * 1024;
constexpr int kMaxRelocations = 5;
const char kTimedOut[] = "Connection timed out";

struct Failure {
  std::string reason;
};

class Winsock {
 public:
  Winsock() {
    WSADATA data;
    ok_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }
  ~Winsock() {
    if (ok_) WSACleanup();
  }
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

class Socket {
 public:
  ~Socket() {
    if (s_ != INVALID_SOCKET) closesocket(s_);
  }
  void Connect(const std::string& host, const std::string& port, int timeout_s) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
      throw Failure{"Host name lookup failed"};
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> keep(found, freeaddrinfo);
    s_ = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
    if (s_ == INVALID_SOCKET) throw Failure{"No socket"};
    u_long nonblocking = 1;
    ioctlsocket(s_, FIONBIO, &nonblocking);
    if (connect(s_, found->ai_addr, static_cast<int>(found->ai_addrlen)) != 0 && WSAGetLastError() != WSAEWOULDBLOCK)
      throw Failure{"Connection refused"};
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(s_, &writable);
    FD_SET(s_, &failed);
    timeval wait{timeout_s, 0};
    const int ready = select(0, nullptr, &writable, &failed, &wait);
    if (ready == 0) throw Failure{kTimedOut};
    if (ready < 0 || FD_ISSET(s_, &failed)) throw Failure{"Connection refused"};
    timeout_ = timeout_s;
  }
  void SendAll(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      Wait(false);
      const int n = send(s_, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
      if (n == SOCKET_ERROR) {
        if (WSAGetLastError() == WSAEWOULDBLOCK) continue;
        throw Failure{"Connection aborted"};
      }
      sent += static_cast<size_t>(n);
    }
  }
  // Some bytes, or none at the end of the stream.
  std::string Receive() {
    char buffer[16384];
    for (;;) {
      Wait(true);
      const int n = recv(s_, buffer, sizeof buffer, 0);
      if (n >= 0) return std::string(buffer, static_cast<size_t>(n));
      if (WSAGetLastError() != WSAEWOULDBLOCK) throw Failure{"Connection aborted"};
    }
  }

 private:
  void Wait(bool for_reading) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s_, &set);
    timeval wait{timeout_, 0};
    const int ready = for_reading ? select(0, &set, nullptr, nullptr, &wait) : select(0, nullptr, &set, nullptr, &wait);
    if (ready == 0) throw Failure{kTimedOut};
    if (ready < 0) throw Failure{"Connection aborted"};
  }
  SOCKET s_ = INVALID_SOCKET;
  int timeout_ = 30;
};

struct Target {
  std::string host;
  std::string port;
  std::string path;  // with the query
};

Target split_url(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos || url.compare(0, scheme, "http") != 0) throw Failure{"Unsupported protocol"};
  const size_t start = scheme + 3;
  const size_t path = url.find_first_of("/?", start);
  std::string authority = url.substr(start, path == std::string::npos ? std::string::npos : path - start);
  const size_t at = authority.rfind('@');
  if (at != std::string::npos) authority.erase(0, at + 1);
  Target t;
  const size_t colon = authority.rfind(':');
  t.host = authority.substr(0, colon);
  t.port = colon == std::string::npos ? "80" : authority.substr(colon + 1);
  if (t.host.empty() || t.port.empty()) throw Failure{"Bad URL"};
  t.path = path == std::string::npos ? "/" : url.substr(path);
  if (t.path.front() == '?') t.path.insert(0, "/");
  return t;
}

bool is_relocation(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

void THttpCli::Get() {
  status_ = 0;
  reason_.clear();
  content_type_.clear();
  received_ = 0;
  Winsock winsock;
  try {
    if (!winsock.ok()) throw Failure{"No network"};
    std::string url = URL;
    for (int hop = 0;; ++hop) {
      std::string location;
      GetOnce(url, location);
      if (!FollowRelocation || !is_relocation(status_) || location.empty() || hop == kMaxRelocations) break;
      url = ResolveLocation(url, location);
    }
  } catch (const Failure& failure) {
    status_ = 0;
    reason_ = failure.reason;
    throw EHttpException(0, reason_);
  }
  if (status_ >= 400) throw EHttpException(status_, reason_);
}

void THttpCli::GetOnce(const std::string& url, std::string& location) {
  const Target target = split_url(url);
  const bool proxied = !Proxy.empty();
  Socket socket;
  socket.Connect(proxied ? Proxy : target.host, proxied ? (ProxyPort.empty() ? "80" : ProxyPort) : target.port,
                 Timeout > 0 ? Timeout : 1);

  std::string request = "GET " + (proxied ? url : target.path) + " HTTP/1.1\r\n";
  request += "Host: " + target.host + (target.port == "80" ? "" : ":" + target.port) + "\r\n";
  if (!Accept.empty()) request += "Accept: " + Accept + "\r\n";
  if (proxied && !ProxyUsername.empty())
    request += "Proxy-Authorization: Basic " + Base64(ProxyUsername + ":" + ProxyPassword) + "\r\n";
  request += "User-Agent: Mozilla/4.0 (compatible; ICS)\r\nConnection: close\r\n\r\n";
  socket.SendAll(request);

  std::string head;
  size_t head_end = std::string::npos;
  while ((head_end = head.find("\r\n\r\n")) == std::string::npos) {
    if (head.size() > kMaxHead) throw Failure{"Response header too large"};
    const std::string part = socket.Receive();
    if (part.empty()) throw Failure{"Connection closed"};
    head += part;
  }
  std::string body = head.substr(head_end + 4);
  head.resize(head_end + 2);
  ResponseHead parsed;
  if (!ParseResponseHead(head, parsed)) throw Failure{"Bad response"};
  status_ = parsed.status;
  reason_ = parsed.reason;
  content_type_ = parsed.Field("Content-Type");
  location = parsed.Field("Location");
  // The body of a relocation that is followed is not the picture.
  const bool keep = !(FollowRelocation && is_relocation(status_) && !location.empty());

  const bool chunked = parsed.Field("Transfer-Encoding").find("chunked") != std::string::npos;
  // The stated length only bounds what is read: the bytes are passed on as
  // they come, so a false length cannot make this client allocate it.
  int64_t remaining = -1;
  if (!chunked && parsed.HasField("Content-Length")) {
    try {
      remaining = std::stoll(parsed.Field("Content-Length"));
    } catch (...) {
      throw Failure{"Bad response"};
    }
    if (remaining < 0) throw Failure{"Bad response"};
  }
  ChunkedDecoder decoder;
  auto deliver = [&](const std::string& bytes) {
    if (!keep || bytes.empty()) return;
    if (RcvdStream && RcvdStream->Write(bytes.data(), bytes.size()) != bytes.size())
      throw Failure{"Cannot write the received data"};
    received_ += static_cast<int64_t>(bytes.size());
  };
  for (;;) {
    if (chunked) {
      std::string decoded;
      if (!decoder.Feed(body, decoded)) throw Failure{"Bad chunked body"};
      deliver(decoded);
      if (decoder.Done()) return;
    } else if (remaining >= 0) {
      if (static_cast<int64_t>(body.size()) > remaining) body.resize(static_cast<size_t>(remaining));
      deliver(body);
      remaining -= static_cast<int64_t>(body.size());
      if (remaining == 0) return;
    } else {
      deliver(body);
    }
    body = socket.Receive();
    if (body.empty()) {
      if (chunked || remaining > 0) throw Failure{"Connection closed"};
      return;
    }
  }
}

}  // namespace httpcli
