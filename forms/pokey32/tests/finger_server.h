// Starts the Python Finger server of the tests on loopback and reads what
// it received. The server stops when this object goes.
#pragma once

#include <string>
#include <vector>

class FingerServer {
 public:
  FingerServer();
  ~FingerServer();
  bool start();                        // false when no port appeared in time
  unsigned port() const { return port_; }
  std::vector<std::string> queries() const;  // each as Python's repr of the bytes

 private:
  std::string port_file_, log_file_;  // Unix paths, which the server opens
  unsigned port_ = 0;
};
