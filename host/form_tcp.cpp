/*
 * Serves one connection at a time, either from a script or over a real socket to the local
 * machine. connect() opens it, read_line() cuts lines out of pending_, which fill() tops up from
 * either source, and send() logs the bytes before it judges or transmits them. close() drops the
 * connection and unread bytes but keeps the logs and script positions; reset() clears those too.
 */
#include "host/form_tcp.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>

TcpService::TcpService() : socket_(INVALID_SOCKET) {
  WSADATA data;
  winsock_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

TcpService::~TcpService() {
  // The socket has to go before WSACleanup ends the use of Winsock.
  close();
  if (winsock_) WSACleanup();
}

void TcpService::reset(const TcpScript& script) {
  close();
  script_ = script;
  line_ = 0;
  sends_used_ = 0;
  hosts.clear();
  sends.clear();
  send_mismatches = refused_overlaps = 0;
}

int TcpService::connect(unsigned port, const std::string& host) {
  hosts.push_back(host);
  if (connected_) {
    ++refused_overlaps;
    return 0;
  }
  pending_.clear();
  // line_ is not rewound here, so a second scripted connection goes on with the line after the
  // last one served.
  if (script_.scripted) {
    connected_ = script_.connect_result > 0;
    return script_.connect_result;
  }
  auto mapped = script_.port_map.find(port);
  if (mapped == script_.port_map.end() || !winsock_) return 0;
  SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return 0;
  // These limits make a stalled recv or send fail, so a silent server ends a read instead of
  // hanging it. They are in milliseconds.
  DWORD timeout = static_cast<DWORD>(script_.timeout_ms);
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
  setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(mapped->second));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    closesocket(s);
    return 0;
  }
  socket_ = s;
  connected_ = true;
  return 1;
}

bool TcpService::fill() {
  if (script_.scripted) {
    if (line_ >= script_.lines.size()) return false;
    pending_ += script_.lines[line_++];
    pending_ += "\r\n";
    return true;
  }
  char chunk[512];
  int got = recv(socket_, chunk, sizeof chunk, 0);
  if (got <= 0) return false;
  pending_.append(chunk, static_cast<size_t>(got));
  return true;
}

int TcpService::read_line(char* buffer, int size) {
  // A size of 1 has room for the terminator only; each piece would be empty and the line would
  // never get shorter.
  if (!connected_ || !buffer || size < 2) return 0;
  const size_t piece = static_cast<size_t>(size - 1);
  // Returns the length plus one, so an empty line gives 1 and 0 means no line. With size 4,
  // "abcde" and its line end come as "abc" (4), then "de" (3).
  auto give = [&](size_t length, size_t consumed) {
    pending_.copy(buffer, length);
    buffer[length] = 0;
    pending_.erase(0, consumed);
    return static_cast<int>(length) + 1;
  };
  for (;;) {
    size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      size_t length = end;
      if (length > 0 && pending_[length - 1] == '\r') --length;
      return length <= piece ? give(length, end + 1) : give(piece, piece);
    }
    // A line longer than the buffer comes in pieces; a CR at the cut may
    // still be the start of a line end whose LF has not arrived, but not
    // when more bytes follow it.
    if (pending_.size() > piece + 1 || (pending_.size() > piece && pending_[piece] != '\r')) return give(piece, piece);
    if (!fill()) {
      if (pending_.empty()) return 0;
      // Bytes left without a line end still count as a last line: "ab" and a CR give "ab", with
      // the CR consumed.
      size_t length = std::min(pending_.size(), piece);
      if (length == pending_.size() && pending_.back() == '\r') --length;
      return give(length, std::min(pending_.size(), piece));
    }
  }
}

int TcpService::send(const std::string& bytes) {
  sends.push_back(bytes);
  // The index advances without a connection too, so such a send uses up its scripted result and
  // expected text.
  const size_t index = sends_used_++;
  int result = index < script_.send_results.size() ? script_.send_results[index] : 1;
  if (script_.scripted) {
    if (index >= script_.expected_sends.size() || script_.expected_sends[index] != bytes) ++send_mismatches;
    return connected_ ? result : 0;
  }
  if (!connected_) return 0;
  // A scripted failure returns before any byte reaches the socket.
  if (result <= 0) return result;
  size_t done = 0;
  // One call may take only part of the bytes, so the rest is offered again until all are out.
  while (done < bytes.size()) {
    int put = ::send(socket_, bytes.data() + done, static_cast<int>(bytes.size() - done), 0);
    if (put <= 0) return 0;
    done += static_cast<size_t>(put);
  }
  return result;
}

void TcpService::close() {
  if (socket_ != INVALID_SOCKET) {
    closesocket(socket_);
    socket_ = INVALID_SOCKET;
  }
  connected_ = false;
  pending_.clear();
}
