// What Windows test programs share: files beside the test program and
// child processes. Exit codes are read inside Wine with GetExitCodeProcess,
// since the Unix status of wine keeps only their low 8 bits.
#pragma once

#include <windows.h>

#include <string>

// The running program's own path, and that of file beside it.
std::string program_path();
std::string bin_path(const char* file);

// A started child; its handles (and its output file) close with it, the
// child itself is left running.
class child_process {
 public:
  // With out_file, the child's standard output and error go to that file,
  // made anew, and its standard input is ours.
  explicit child_process(const std::string& command_line, const char* out_file = nullptr);
  // A command line in UTF-16, for words the ANSI code page lacks.
  explicit child_process(const std::wstring& command_line, const char* out_file = nullptr);
  ~child_process();
  child_process(const child_process&) = delete;
  child_process& operator=(const child_process&) = delete;

  // A Unix program started from Wine starts without a process handle, so
  // it cannot be waited for.
  bool started() const { return started_; }
  // Waits up to timeout_ms; true when the child ended. *exit_code is what
  // GetExitCodeProcess says either way (STILL_ACTIVE while it runs).
  bool wait(DWORD timeout_ms, DWORD* exit_code);

 private:
  bool started_ = false;
  HANDLE out_ = INVALID_HANDLE_VALUE;
  PROCESS_INFORMATION process_{};
};

// Runs command_line, waits up to timeout_ms and returns the exit code;
// 0xFFFFFFFF when it could not be started.
DWORD run_child(const std::string& command_line, DWORD timeout_ms, const char* out_file = nullptr);
DWORD run_child(const std::wstring& command_line, DWORD timeout_ms, const char* out_file = nullptr);

// An ANSI text (a path from the ANSI calls) in UTF-16.
std::wstring widen_ansi(const std::string& text);
