// A loopback server of the tests: a Python script started with a port
// file and a log file, on 127.0.0.1 and a free high port. The script
// writes its port into the port file, logs what it receives and stops
// when the port file is gone (and after a time of its own in any case).
#pragma once

#include <string>
#include <vector>

class ScriptServer {
 public:
  // run_dir: a Unix folder for the two files.
  ScriptServer(std::string script, std::string run_dir);
  ~ScriptServer();  // removes the port file: the script's signal to stop
  ScriptServer(const ScriptServer&) = delete;
  ScriptServer& operator=(const ScriptServer&) = delete;

  bool start();  // false when no port appeared in time
  unsigned port() const { return port_; }
  std::vector<std::string> log_lines() const;

 private:
  std::string script_, port_file_, log_file_;  // Unix paths, which the script opens
  unsigned port_ = 0;
};
