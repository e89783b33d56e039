// The host's TCP services for form extensions (WM_F_TCPCONNECT and its
// family). Scripted: canned lines and expected sends, no socket. Otherwise
// real Winsock to 127.0.0.1, the requested port looked up in a port map, so
// that tests never bind privileged ports.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TcpScript {
  bool scripted = false;
  int connect_result = 1;          // scripted connect
  std::vector<std::string> lines;  // scripted lines, served by read_line
  std::vector<std::string> expected_sends;
  std::vector<int> send_results;          // one per send, then 1 (both modes)
  std::map<unsigned, unsigned> port_map;  // form port -> loopback port
  int timeout_ms = 5000;
};

class TcpService {
 public:
  TcpService();
  ~TcpService();
  TcpService(const TcpService&) = delete;
  TcpService& operator=(const TcpService&) = delete;

  void reset(const TcpScript& script);  // closes, takes the script, clears the logs
  int connect(unsigned port, const std::string& host);
  int read_line(char* buffer, int size);
  int send(const std::string& bytes);
  void close();
  bool connected() const { return connected_; }

  std::vector<std::string> hosts;  // host names asked for
  std::vector<std::string> sends;  // every send, as given
  int send_mismatches = 0;         // scripted sends that differ from the expected ones
  int refused_overlaps = 0;        // connects while a connection was open

 private:
  bool fill();  // reads more bytes into pending_; false at end or failure

  TcpScript script_;
  bool connected_ = false;
  uintptr_t socket_;
  std::string pending_;
  size_t line_ = 0;
  size_t sends_used_ = 0;
  bool winsock_ = false;
};
