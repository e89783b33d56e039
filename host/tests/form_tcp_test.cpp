// The host's TCP services: line reading as the forms rely on it.
#include "host/form_tcp.h"

#include <winsock2.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

TEST(TcpService, ScriptedLinesComeWithoutLineEndsAndInPieces) {
  TcpService tcp;
  TcpScript script;
  script.scripted = true;
  script.lines = {"short", "", std::string(300, 'x'), "last"};
  script.expected_sends = {"query\r\n"};
  tcp.reset(script);
  char buffer[256];
  EXPECT_EQ(tcp.read_line(buffer, sizeof buffer), 0);  // not connected
  ASSERT_GT(tcp.connect(79, "host"), 0);
  EXPECT_EQ(tcp.connect(79, "again"), 0);  // one connection at a time
  EXPECT_EQ(tcp.refused_overlaps, 1);
  EXPECT_GT(tcp.send("query\r\n"), 0);
  EXPECT_GT(tcp.send("unexpected"), 0);
  EXPECT_EQ(tcp.send_mismatches, 1);

  std::string lines;
  for (int round = 0; round < 10; ++round) {
    int result = tcp.read_line(buffer, sizeof buffer);
    if (result <= 0) break;
    lines += std::to_string(std::string(buffer).size()) + ":" + std::string(buffer).substr(0, 5) + "|";
  }
  EXPECT_EQ(lines, "5:short|0:|255:xxxxx|45:xxxxx|4:last|");
}

// A loopback peer sending its bytes in awkward chunks.
class Peer {
 public:
  explicit Peer(std::vector<std::string> chunks) {
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    listen(listener_, 1);
    thread_ = std::thread([this, chunks] {
      SOCKET s = accept(listener_, nullptr, nullptr);
      if (s == INVALID_SOCKET) return;
      char request[64];
      received = std::string(request, static_cast<size_t>(std::max(0, recv(s, request, sizeof request, 0))));
      for (const std::string& chunk : chunks) {
        if (chunk.empty()) {  // waits (bounded) for the client's answer to what came so far
          DWORD timeout = 5000;
          setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
          answered = std::string(request, static_cast<size_t>(std::max(0, recv(s, request, sizeof request, 0))));
          continue;
        }
        ::send(s, chunk.data(), static_cast<int>(chunk.size()), 0);
        Sleep(20);
      }
      closesocket(s);
    });
  }
  ~Peer() {
    join();
    closesocket(listener_);
  }
  void join() {
    if (thread_.joinable()) thread_.join();
  }
  unsigned port = 0;
  std::string received;
  std::string answered;  // what the client sent at an empty chunk

 private:
  SOCKET listener_;
  std::thread thread_;
};

TEST(TcpService, WinsockLinesAcrossChunks) {
  TcpService tcp;  // starts Winsock for the peer too
  Peer peer({"one\r", "\ntwo\n\r\n", "thr", "ee"});
  TcpScript script;
  script.port_map[79] = peer.port;
  tcp.reset(script);
  EXPECT_EQ(tcp.connect(80, "unmapped"), 0);
  ASSERT_GT(tcp.connect(79, "localhost"), 0);
  EXPECT_GT(tcp.send("q\r\n"), 0);
  std::string lines;
  char buffer[256];
  for (int round = 0; round < 10; ++round) {
    if (tcp.read_line(buffer, sizeof buffer) <= 0) break;
    lines += std::string(buffer) + "|";
  }
  EXPECT_EQ(lines, "one|two||three|");  // the last line has no end: the stream's end closes it
  tcp.close();
}

TEST(TcpService, CarriageReturnAtTheCutDoesNotHoldBackAPiece) {
  TcpService tcp;
  // The long line's first 255 bytes are followed by a CR that is no line
  // end; the peer sends the rest only once the client has had the piece.
  Peer peer({std::string(255, 'a') + "\r" + std::string(10, 'b'), "", "\nnext\r\n"});
  TcpScript script;
  script.port_map[79] = peer.port;
  script.timeout_ms = 20000;  // longer than the peer waits
  tcp.reset(script);
  ASSERT_GT(tcp.connect(79, "localhost"), 0);
  EXPECT_GT(tcp.send("q\r\n"), 0);
  char buffer[256];
  ASSERT_GT(tcp.read_line(buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), std::string(255, 'a'));
  EXPECT_GT(tcp.send("more\r\n"), 0);
  ASSERT_GT(tcp.read_line(buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), "\r" + std::string(10, 'b'));  // the CR was data
  ASSERT_GT(tcp.read_line(buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), "next");
  tcp.close();
  peer.join();
  EXPECT_EQ(peer.answered, "more\r\n");
}

}  // namespace
