#include "host/testing/script_server.h"

#include <windows.h>

#include <cstdio>
#include <fstream>

#include "host/testing/test_process.h"

namespace {
// Wine reaches the Unix file system through drive Z:.
std::string wine_path(const std::string& unix_path) { return "Z:" + unix_path; }
}  // namespace

ScriptServer::ScriptServer(std::string script, std::string run_dir) : script_(std::move(script)) {
  static int serial = 0;
  char name[64];
  std::snprintf(name, sizeof name, "/server-%lu-%d", GetCurrentProcessId(), ++serial);
  port_file_ = run_dir + name + ".port";
  log_file_ = run_dir + name + ".log";
}

ScriptServer::~ScriptServer() {
  DeleteFileA(wine_path(port_file_).c_str());
  DeleteFileA(wine_path(log_file_).c_str());
}

bool ScriptServer::start() {
  // A Unix program started from Wine gives no process handle: the port
  // file is the only sign of life.
  const std::string command = "/usr/bin/python3 " + script_ + " " + port_file_ + " " + log_file_;
  if (!child_process(command).started()) return false;
  for (int round = 0; round < 200 && port_ == 0; ++round) {
    std::ifstream in(wine_path(port_file_));
    if (!(in >> port_)) {
      port_ = 0;
      Sleep(50);
    }
  }
  return port_ != 0;
}

std::vector<std::string> ScriptServer::log_lines() const {
  std::vector<std::string> lines;
  std::ifstream in(wine_path(log_file_));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
