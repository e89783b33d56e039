#include "host/testing/test_process.h"

#include "base/code_page_text.h"

std::string program_path() {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  return self;
}

std::string bin_path(const char* file) {
  std::string self = program_path();
  return self.substr(0, self.find_last_of("\\/") + 1) + file;
}

std::wstring widen_ansi(const std::string& text) { return to_wide_text(text); }

child_process::child_process(const std::string& command_line, const char* out_file)
    : child_process(widen_ansi(command_line), out_file) {}

child_process::child_process(const std::wstring& command_line, const char* out_file) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (out_file) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // Shared for writing: a helper process of Wine's that inherited the
    // last child's handle may hold it yet, and the next child's file must
    // still be made anew rather than the old one read back.
    out_ = CreateFileA(out_file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       CREATE_ALWAYS, 0, nullptr);
    if (out_ == INVALID_HANDLE_VALUE) return;  // not started: no output would be seen
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = out_;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  }
  std::wstring command = command_line;  // CreateProcessW may write into it
  started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, out_file ? TRUE : FALSE, 0, nullptr, nullptr,
                            &si, &process_) != 0;
  // A Unix program started from Wine has no process here, and what Wine
  // leaves in the record is stack garbage: closing it once closed the
  // test's own standard output. Only a record that names itself is kept.
  if (started_ &&
      (!process_.hProcess || process_.dwProcessId == 0 || GetProcessId(process_.hProcess) != process_.dwProcessId))
    process_ = {};
}

child_process::~child_process() {
  if (process_.hThread) CloseHandle(process_.hThread);
  if (process_.hProcess) CloseHandle(process_.hProcess);
  if (out_ != INVALID_HANDLE_VALUE) CloseHandle(out_);
}

bool child_process::wait(DWORD timeout_ms, DWORD* exit_code) {
  bool ended = WaitForSingleObject(process_.hProcess, timeout_ms) == WAIT_OBJECT_0;
  GetExitCodeProcess(process_.hProcess, exit_code);
  return ended;
}

DWORD run_child(const std::string& command_line, DWORD timeout_ms, const char* out_file) {
  return run_child(widen_ansi(command_line), timeout_ms, out_file);
}

DWORD run_child(const std::wstring& command_line, DWORD timeout_ms, const char* out_file) {
  child_process child(command_line, out_file);
  DWORD code = 0xFFFFFFFF;
  if (child.started()) child.wait(timeout_ms, &code);
  return code;
}
