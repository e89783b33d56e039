#include "setup/kitset32/mail_handlers.h"

#include <shellapi.h>

#include <vector>

#include "setup/kitset32/install_text.h"
#include "setup/kitset32/shell_links.h"

namespace {

windows_major_fn major_hook = nullptr;

DWORD system_major() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExA(&info)) return 5;
#pragma GCC diagnostic pop
  return info.dwMajorVersion;
}

// The program by its full name and a command line whose every path is
// quoted: a blank in the directory must not start "C:\Program.exe".
bool start_keyfix(const std::string& dir, bool standalone) {
  const std::string program = join_dir(dir, "KEYFIX.EXE");
  std::string line = quoted(program) + (standalone ? " 1 " : " 0 ") + quoted(dir);
  std::vector<char> command(line.begin(), line.end());
  command.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &startup,
                      &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace

void set_windows_major(windows_major_fn fn) { major_hook = fn; }
DWORD windows_major() { return major_hook ? major_hook() : system_major(); }

bool open_mailpick(const std::string& dir, const char* argument) {
  const std::string program = join_dir(dir, "MAILPICK.EXE");
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI;  // a missing helper is no reason to stop the user
  info.lpVerb = "open";
  info.lpFile = program.c_str();
  info.lpParameters = argument;
  info.lpDirectory = dir.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ShellExecuteExA(&info);
}

void install_mail_handlers(const mail_handler_request& request, install_log& log) {
  const bool modern = windows_major() >= 5;
  if (!request.mailto) {
    if (modern) open_mailpick(request.program_dir, "/Install");
    return;
  }
  if (modern) open_mailpick(request.program_dir, "/Reinstall");
  else start_keyfix(request.program_dir, request.standalone);
  if (request.sendto_dir.empty()) return;
  const std::string link = join_dir(request.sendto_dir, "Velmora Mail.LNK");
  if (create_shell_link(link, join_dir(request.program_dir, "Shipper.exe"), "", "Send a file via Velmora Mail"))
    log.add('F', link);
}
